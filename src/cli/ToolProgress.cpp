#include "cli/ToolProgress.h"

#include "catalog/Catalog.h"
#include "common/ListingLine.h"

#include <sys/ioctl.h>

namespace shelfmap {

TerminalScanStatus::TerminalScanStatus(const Catalog& catalog, std::ostream& err, int width, Directory directory,
                                       Now now)
    : err_(err), width_(width > 1 ? static_cast<size_t>(width) : 80), directory_(std::move(directory)),
      now_(std::move(now)), next_(catalog.FileTail()) {
    quiet = false; // the walker and the readers report only to a status that is not quiet
}

void TerminalScanStatus::RecordsGoInto(const Catalog& catalog) {
    CountNewRecords();
    next_ = catalog.FileTail();
}

void TerminalScanStatus::CountNewRecords() {
    // The records filled since the last count; the blank tail has no successor yet.
    for (; next_->next != nullptr; next_ = next_->next) {
        const FileRecord& record = *next_;
        if (record.kind == FileKind::Directory) continue;
        // Members are inside an archive already counted with its own size.
        if (record.parentId != 0 && record.parent != nullptr && IsArchiveKind(record.parent->kind)) continue;
        ++files_;
        bytes_ += record.size;
    }
}

void TerminalScanStatus::ShowStatus(const std::string&) {
    const auto now = now_();
    if (everShown_ && now - last_ < kProgressInterval) return;
    everShown_ = true;
    last_ = now;
    CountNewRecords();
    const std::string line = ProgressLine(files_, bytes_, directory_ ? directory_() : std::string(), width_);
    std::string text = "\r" + line;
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

std::string ProgressLine(int64_t files, int64_t bytes, const std::string& directory, size_t width) {
    std::string line = "shelfmap: " + std::to_string(files) + (files == 1 ? " file, " : " files, ") +
                       std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    if (!directory.empty()) line += ", " + ShownText(directory);
    if (width > 1 && line.size() > width - 1) line.resize(width - 1);
    return line;
}

int TerminalWidth(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

} // namespace shelfmap
