// shelfmap: the command-line tool over the catalog core (see cli/CommandLineTool.h).
#include "cli/CommandLineTool.h"
#include "platform/OpenFileLimit.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    shelfmap::RaiseOpenFileLimit();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = shelfmap::RunCommandLineTool(args, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "shelfmap: could not write the output\n";
        return shelfmap::kToolFailure;
    }
    return status;
}
