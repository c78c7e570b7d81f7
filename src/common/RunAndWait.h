#pragma once
// Starting a helper program (the labelling batch, the virus scanner, an extractor) and waiting
// for it, with the one message a failed start gets. The start and the wait themselves are the
// platform's (platform/ProgramStart.h); the words of the message belong up here, where the texts
// are, and showing it to the caller, who has the window.

#include "common/Outcome.h"
#include "platform/CommandLine.h"

#include <string>

namespace shelfmap {

// Starts the command and waits for it. A failed start fails with "Utility execution failed code "
// followed by the code, " for command ", the command line and what the code means
// (StartFailureCause; caption "Error", warning tone, no beep, task-modal: the desktop shows it
// over no window); otherwise it is done once the wait has ended (also when it ended because the user asked
// to quit). The exit code is not read.
Outcome RunAndWait(const CommandLine& command);

// What a start failure code (platform/ProgramStart.h) means, as the user can act on it.
std::string StartFailureCause(int code);
Outcome RunAndWait(const std::string& commandLine);

} // namespace shelfmap
