/*
 * Counts catalog records while a scan appends them and words the totals for display. ScanTally
 * keeps a pointer to the first uncounted record, so repeated calls to Count cost only the new
 * ones. The text functions hold no state; the folder comes from the drive layer's current
 * directory at the moment of the call.
 */
#include "scan/ScanProgress.h"

#include "catalog/Catalog.h"
#include "common/ListingLine.h"
#include "platform/DosDrives.h"
#include "platform/DosErrors.h"

#include <cinttypes>
#include <cstdio>

namespace shelfmap {

// Counts the rest of the former catalog before switching, and the totals carry on. The records
// next_ points to must therefore still exist at this call.
void ScanTally::Follow(const Catalog& catalog) {
    Count();
    next_ = catalog.FileTail();
}

void ScanTally::Count() {
    // The records filled since the last count; the blank tail has no successor yet.
    for (; next_ != nullptr && next_->next != nullptr; next_ = next_->next) {
        const FileRecord& record = *next_;
        if (record.kind == FileKind::Directory) continue;
        if (record.parentId != 0 && record.parent != nullptr && IsArchiveKind(record.parent->kind)) continue;
        ++files_;
        bytes_ += record.size;
    }
}

namespace {

std::string SizeText(int64_t bytes) {
    // 999999 stays in bytes; 2340000000 becomes 2340 MB, then 2.3 GB.
    if (bytes < 1000000) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    static constexpr const char* kUnits[] = {"MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1e6;
    size_t unit = 0;
    while (value >= 1000.0 && unit + 1 < std::size(kUnits)) {
        value /= 1000.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    return text;
}

} // namespace

std::string ScanProgressText(int64_t files, int64_t bytes, double filesPerSecond, const std::string& folder) {
    std::string text = std::to_string(files) + (files == 1 ? " file, " : " files, ") + SizeText(bytes);
    if (filesPerSecond >= 0) {
        char rate[48];
        std::snprintf(rate, sizeof rate, ", %.0f files/s", filesPerSecond);
        text += rate;
    }
    if (!folder.empty()) text += ", " + ShownText(folder);
    return text;
}

std::string CurrentScanFolder(bool realPath) {
    std::string directory;
    if (DosGetCurrentDirectory(0, directory, true) != kDosOk) return {};
    if (!realPath) return directory;
    const Drive* drive = FindDrive(DosGetCurrentDrive());
    if (drive == nullptr || directory.size() < 3) return directory;
    std::string path = drive->root.string();
    // Starts behind "a:", at the first "\". A bare "a:\" adds nothing to the drive's directory,
    // and a directory ending in "/" gets no second one.
    for (size_t i = 2; i < directory.size(); ++i) {
        // Between the names: "\" of the drive layer becomes the "/" of the file system.
        if (directory[i] == '\\') {
            if (i + 1 < directory.size() && (path.empty() || path.back() != '/')) path += '/';
        } else {
            path += directory[i];
        }
    }
    return path;
}

} // namespace shelfmap
