// shelfmap: the command-line tool over the catalog core (see cli/CommandLineTool.h).
#include "cli/CommandLineTool.h"
#include "platform/OpenFileLimit.h"

#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv) {
    shelfmap::RaiseOpenFileLimit();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A question is asked only of a person: standard input and error both on a terminal.
    const bool person = isatty(STDIN_FILENO) != 0 && isatty(STDERR_FILENO) != 0;
    const int status = shelfmap::RunCommandLineTool(args, std::cout, std::cerr, isatty(STDERR_FILENO) != 0,
                                                    person ? &std::cin : nullptr);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "shelfmap: could not write the output\n";
        return shelfmap::kToolFailure;
    }
    return status;
}
