/*
 * Hands out the object that starts external programs: an installed replacement if there is one,
 * otherwise the launcher that forwards to WinExec and RunAndWait.
 */
#include "fileops/ProgramLauncher.h"

#include "common/RunAndWait.h"
#include "platform/ProgramStart.h"

namespace shelfmap {
namespace {

class SystemLauncher final : public ProgramLauncher {
public:
    int Start(const CommandLine& command) override { return WinExec(command); }
    Outcome StartAndWait(const CommandLine& command) override { return RunAndWait(command); }
};

SystemLauncher& System() {
    static SystemLauncher launcher;
    return launcher;
}

// Returns a reference to the pointer itself, so that SetProgramLauncher can assign through it. The
// pointer is not owned: an installed launcher must outlive its use, and the caller puts the
// previous one back.
ProgramLauncher*& Installed() {
    static ProgramLauncher* launcher = nullptr;
    return launcher;
}

} // namespace

ProgramLauncher& Launcher() {
    return Installed() != nullptr ? *Installed() : System();
}

ProgramLauncher* SetProgramLauncher(ProgramLauncher* launcher) {
    ProgramLauncher* previous = Installed();
    Installed() = launcher;
    return previous;
}

} // namespace shelfmap
