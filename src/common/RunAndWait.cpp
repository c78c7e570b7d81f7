#include "common/RunAndWait.h"

#include "common/Texts.h"
#include "platform/ProgramStart.h"

namespace shelfmap {

namespace {} // namespace

std::string StartFailureCause(int code) {
    switch (code) {
    case kExecFileNotFound:
        return "the program was not found (looked for in PATH, beside Shelfmap and in the program directory)";
    case kExecPathNotFound:
        return "the path to the program does not exist";
    case kExecAccessDenied:
        return "the program may not be run (Permission denied)";
    case kExecNotExecutable:
        return "the file is not a program";
    default:
        return "out of memory";
    }
}

Outcome RunAndWait(const CommandLine& command) {
    const int result = StartAndWait(command);
    if (result >= kExecFirstHandle) return Outcome::Success();
    // The code and the command, each with its blank, then what the code means, so that the
    // message says what to do about it.
    Outcome failed =
        Outcome::Failure(LoadText(TextId::UtilityFailed) + std::to_string(result) + " " +
                             LoadText(TextId::ForCommand) + command.Text() + ": " + StartFailureCause(result),
                         LoadText(TextId::ErrorCaption), OutcomeTone::Warning);
    failed.taskModal = true;
    return failed;
}

Outcome RunAndWait(const std::string& commandLine) {
    return RunAndWait(CommandLine(commandLine));
}

} // namespace shelfmap
