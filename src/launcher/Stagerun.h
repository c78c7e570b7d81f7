#pragma once

namespace shelfmap {

// The whole run of the stagerun launcher: find the companion file beside the launcher, expand it
// into a temporary program, start that with the launcher's own arguments, wait for it to end and
// delete it. Errors of the expansion are reported to the user; the result is always 0.
int RunStagerun(int argc, char** argv);

} // namespace shelfmap
