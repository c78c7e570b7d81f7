#pragma once
#include <string>
#include <vector>

namespace shelfmap {

// How a started program ended.
struct ProgramEnd {
    // 0 when the program ran, else the DOS code of why it could not be started (2 not found,
    // 5 access denied, 11 not an executable, ...) or of why its end could not be learned.
    int dosError = 0;
    // The program's exit status, or 128 + the number of the signal that killed it, as a shell
    // reports it. Meaningful only when dosError is 0.
    int exitStatus = 0;
};

// Starts `program` directly (execv, never through a shell) with `arguments` as its arguments,
// each passed on unchanged as one argument, and argv[0] set to `program`. Then blocks in waitpid
// until it has ended (the launcher sleeps, it does not poll). While it waits, terminal interrupts
// (SIGINT, SIGQUIT) are left to the started program; a SIGTERM still ends the launcher at once.
ProgramEnd StartAndWait(const std::string& program, const std::vector<std::string>& arguments);

// The full path of the program `name` in one of the absolute directories of $PATH, or empty.
// Relative entries ("" or ".") are skipped: the launcher runs in its own directory, and what lies
// there is not to be started by accident.
std::string FindInPath(const std::string& name);

} // namespace shelfmap
