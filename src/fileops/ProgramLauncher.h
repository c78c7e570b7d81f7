#pragma once
// How the external commands start programs: without waiting (the program runs on its own) or
// waiting for it (an extractor). The program installs nothing and gets WinExec and RunAndWait;
// tests install a launcher that records the words each command would be started with.

#include "common/Outcome.h"
#include "platform/CommandLine.h"

namespace shelfmap {

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // WinExec's result: a start failure code below 32, or 32 and more for a started program.
    virtual int Start(const CommandLine& command) = 0;
    // RunAndWait: failed, with the message for the user, when the program could not be started.
    virtual Outcome StartAndWait(const CommandLine& command) = 0;
};

ProgramLauncher& Launcher();
// Installs a launcher (nullptr: the real one again); returns the previous one.
ProgramLauncher* SetProgramLauncher(ProgramLauncher* launcher);

} // namespace shelfmap
