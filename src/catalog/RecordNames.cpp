#include "catalog/RecordNames.h"

#include "common/ListingLine.h"

#include <string_view>
#include <vector>

namespace shelfmap {

std::string_view RecordExtension(const Catalog& catalog, const FileRecord& record) {
    const std::string_view name = RecordName(catalog, record);
    const size_t dot = catalog.longNames ? name.rfind('.') : name.find('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

namespace {

constexpr size_t kWhole = std::string::npos;
// What ends a path that was cut to its limit: the reader sees that something is missing.
constexpr std::string_view kCutMarker = "\u2026";

// Paths of real names are written as Linux writes them, with "/" between the names and one before
// the first ("/docs/2019"); DOS paths keep their "\". `separator` and `leading` serve the machine
// output, which writes "docs/2019" in either form. A path longer than limit bytes is cut there (at
// a character's start) and ends in the marker; kWhole keeps it whole, however deep.
std::string JoinShownPath(const Catalog& catalog, const FileRecord& record, bool withRecord, char separator,
                          bool leading, size_t limit) {
    if (!catalog.longNames && separator == '\\' && leading && limit != kWhole)
        return withRecord ? FullPath(record) : DirectoryPath(record);
    // Every level, however many: a parent always stands before its records in the list, so the
    // chain ends; the bound only guards a list that was damaged in memory.
    std::vector<const FileRecord*> chain;
    for (const FileRecord* p = record.parentId != 0 ? record.parent : nullptr;
         p != nullptr && chain.size() <= catalog.fileCount; p = p->parentId != 0 ? p->parent : nullptr)
        chain.push_back(p);
    std::string path;
    for (size_t i = chain.size(); i-- > 0 && path.size() <= limit;) {
        if (leading || !path.empty()) path += separator;
        path += RecordName(catalog, *chain[i]);
    }
    if (withRecord && path.size() <= limit) {
        if (leading || !path.empty()) path += separator;
        path += RecordName(catalog, record);
    }
    if (path.size() > limit) {
        size_t keep = limit - kCutMarker.size();
        while (keep > 0 && (static_cast<unsigned char>(path[keep]) & 0xC0) == 0x80)
            --keep;
        path.resize(keep);
        path += kCutMarker;
    }
    return path;
}
} // namespace

std::string RecordDirectoryPath(const Catalog& catalog, const FileRecord& record) {
    return JoinShownPath(catalog, record, false, catalog.longNames ? '/' : '\\', true, kMaxLongPathText);
}

std::string RecordFullPath(const Catalog& catalog, const FileRecord& record) {
    return JoinShownPath(catalog, record, true, catalog.longNames ? '/' : '\\', true, kMaxLongPathText);
}

std::string RecordDriveDirectory(const Catalog& catalog, const FileRecord& record) {
    return JoinShownPath(catalog, record, false, '\\', true, kWhole);
}

std::string RecordDrivePath(const Catalog& catalog, const FileRecord& record) {
    return JoinShownPath(catalog, record, true, '\\', true, kWhole);
}

std::string RecordRelativeDirectory(const Catalog& catalog, const FileRecord& record) {
    return JoinShownPath(catalog, record, false, '/', false, kWhole);
}

std::string VolumeLabel(const Catalog& catalog, const VolumeRecord& volume) {
    return catalog.longNames ? catalog.Extensions().RealLabel(volume) : FieldText(volume.label);
}

std::string VolumeComment(const Catalog& catalog, const VolumeRecord& volume) {
    if (catalog.longNames) return catalog.Extensions().RealComment(volume);
    return volume.comment != nullptr ? FieldText(volume.comment->text) : std::string();
}

int64_t VolumeDiskSize(const Catalog& catalog, const VolumeRecord& volume) {
    return catalog.longNames ? catalog.Extensions().RealDiskSize(volume) : volume.diskSize;
}

int64_t VolumeFreeSpace(const Catalog& catalog, const VolumeRecord& volume) {
    return catalog.longNames ? catalog.Extensions().RealFreeSpace(volume) : volume.freeSpace;
}

std::string VolumeLabelPadded(const Catalog& catalog, uint16_t number) {
    if (!catalog.longNames) return catalog.VolumeLabelPadded(number);
    const VolumeRecord* volume = catalog.FindVolume(number);
    std::string label = volume != nullptr ? catalog.Extensions().RealLabel(*volume) : std::string();
    const size_t columns = DisplayWidth(label);
    if (columns < 12) label.append(12 - columns, ' ');
    return label;
}

} // namespace shelfmap
