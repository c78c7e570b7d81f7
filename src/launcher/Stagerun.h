#pragma once

namespace shelfmap {

// The launcher's exit status when it could not run the program at all: the companion could not
// be expanded or the expanded program could not be started. 127, as a shell gives for a command
// it could not run; the message on standard error tells it from a program's own 127.
inline constexpr int kStagerunFailedStatus = 127;

// The whole run of the stagerun launcher: find the companion file beside the launcher, expand it
// into a temporary program, start that with the launcher's own arguments, wait for it to end and
// delete it. Returns the program's exit status (128 + the signal number when a signal killed
// it), so that a script calling the launcher sees what the program reported. When the program
// could not be run the error is reported to the user and the result is kStagerunFailedStatus.
int RunStagerun(int argc, char** argv);

} // namespace shelfmap
