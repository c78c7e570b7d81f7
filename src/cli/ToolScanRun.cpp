#include "cli/ToolScanRun.h"

#include "cli/ToolProgress.h"
#include "scan/ScanProgress.h"

#include <memory>
#include <string>

#include <unistd.h>

namespace shelfmap {
namespace {

// Nothing is reported while a command-line scan runs into a pipe or a file.
class QuietScanStatus final : public ScanStatus {
public:
    QuietScanStatus() { quiet = true; }
    void ShowStatus(const std::string&) override {}
};

} // namespace

void RunToolScan(ToolContext& context, const Catalog& catalog, const std::function<void(ScanStatus&)>& scan) {
    QuietScanStatus quietStatus;
    std::unique_ptr<TerminalScanStatus> progress;
    if (context.errIsTerminal)
        progress = std::make_unique<TerminalScanStatus>(catalog, context.err, TerminalWidth(STDERR_FILENO),
                                                        [&context] {
                                                            // The real path with long names
                                                            // ("/media/me/STICK/photos"), else the drive's
                                                            // path.
                                                            return CurrentScanFolder(context.longNames);
                                                        });
    if (progress) context.messages.SetBeforeMessage([&progress] { progress->Clear(); });
    scan(progress ? static_cast<ScanStatus&>(*progress) : quietStatus);
    if (progress) progress->Clear();
    context.messages.SetBeforeMessage({});
}

} // namespace shelfmap
