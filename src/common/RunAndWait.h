#pragma once
// Starting a helper program (the labelling batch, the virus scanner, an extractor) and waiting
// for it, with the one message box a failed start gets. The start and the wait themselves are the
// platform's (platform/ProgramStart.h); telling the user belongs up here, where the texts are.

#include "platform/CommandLine.h"

#include <string>

namespace shelfmap {

// Starts the command and waits for it. A failed start shows "Utility execution failed code "
// followed by the code, " for command ", the command line and what the code means
// (StartFailureCause; caption "Error", exclamation icon, task-modal, no owner) and returns false;
// otherwise true once the wait has ended (also when it ended because the user asked to quit). The
// exit code is not read.
bool RunAndWait(const CommandLine& command);

// What a start failure code (platform/ProgramStart.h) means, as the user can act on it.
std::string StartFailureCause(int code);
bool RunAndWait(const std::string& commandLine);

} // namespace shelfmap
