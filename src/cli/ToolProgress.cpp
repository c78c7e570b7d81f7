/*
 * Keeps one terminal line current while a scan runs. A ShowStatus call that comes late enough
 * recounts through tally_, builds the text with ProgressLine and writes it over the old line.
 * shown_ holds that line's length, which the next write and Clear need to blank it.
 */
#include "cli/ToolProgress.h"

#include "catalog/Catalog.h"

#include <sys/ioctl.h>

namespace shelfmap {

TerminalScanStatus::TerminalScanStatus(const Catalog& catalog, std::ostream& err, int width,
                                       Directory directory, Now now)
    : err_(err), width_(width > 1 ? static_cast<size_t>(width) : 80), directory_(std::move(directory)),
      now_(std::move(now)) {
    quiet = false; // the walker and the readers report only to a status that is not quiet
    tally_.Follow(catalog);
    start_ = now_();
}

void TerminalScanStatus::RecordsGoInto(const Catalog& catalog) {
    tally_.Follow(catalog);
}

void TerminalScanStatus::ShowStatus(const std::string&) {
    const auto now = now_();
    // everShown_ lets the first call through whatever the clock says, as last_ holds no real time
    // yet.
    if (everShown_ && now - last_ < kProgressInterval) return;
    everShown_ = true;
    last_ = now;
    tally_.Count();
    const double seconds = std::chrono::duration<double>(now - start_).count();
    // No time elapsed gives -1, meaning no rate, instead of a division by zero.
    const double rate = seconds > 0 ? static_cast<double>(tally_.Files()) / seconds : -1;
    const std::string line =
        ProgressLine(tally_.Files(), tally_.Bytes(), rate, directory_ ? directory_() : std::string(), width_);
    std::string text = "\r" + line;
    // Spaces cover the old line's tail: 34 characters after 40 get 6 spaces.
    if (line.size() < shown_) text.append(shown_ - line.size(), ' ');
    shown_ = line.size();
    err_ << text;
    err_.flush();
}

void TerminalScanStatus::Clear() {
    if (shown_ == 0) return;
    err_ << '\r' << std::string(shown_, ' ') << '\r';
    err_.flush();
    shown_ = 0;
}

std::string ProgressLine(int64_t files, int64_t bytes, double filesPerSecond, const std::string& directory,
                         size_t width) {
    std::string line = "shelfmap: " + ScanProgressText(files, bytes, filesPerSecond, directory);
    // Width 80 leaves at most 79 bytes.
    if (width > 1 && line.size() > width - 1) line.resize(width - 1);
    return line;
}

int TerminalWidth(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

} // namespace shelfmap
