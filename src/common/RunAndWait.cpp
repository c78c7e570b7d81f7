#include "common/RunAndWait.h"

#include "common/MessageBox.h"
#include "common/Texts.h"
#include "platform/ProgramStart.h"

namespace shelfmap {

namespace {
constexpr int kStartFailedText = 1706;  // "Utility execution failed code "
constexpr int kForCommandText = 1707;   // "for command "
} // namespace

bool RunAndWait(const CommandLine& command) {
    const int result = StartAndWait(command);
    if (result >= kExecFirstHandle) return true;
    // The code runs straight into the next words, with no blank: the text has always read so.
    Messages().ShowMessage(nullptr,
                           LoadText(kStartFailedText) + std::to_string(result) + LoadText(kForCommandText) +
                               command.Text(),
                           LoadText(kErrorCaption), MB_TASKMODAL | MB_ICONEXCLAMATION);
    return false;
}

bool RunAndWait(const std::string& commandLine) {
    return RunAndWait(CommandLine(commandLine));
}

} // namespace shelfmap
