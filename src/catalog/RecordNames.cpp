#include "catalog/RecordNames.h"

#include "common/ListingLine.h"

namespace shelfmap {

std::string_view RecordExtension(const Catalog& catalog, const FileRecord& record) {
    const std::string_view name = RecordName(catalog, record);
    const size_t dot = catalog.longNames ? name.rfind('.') : name.find('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

namespace {
// Paths of real names are written as Linux writes them, with "/" between the names and one before
// the first ("/docs/2019"); DOS paths keep their "\". `separator` and `leading` serve the machine
// output, which writes "docs/2019" in either form.
std::string JoinShownPath(const Catalog& catalog, const FileRecord& record, bool withRecord, char separator,
                          bool leading) {
    if (!catalog.longNames && separator == '\\' && leading)
        return withRecord ? FullPath(record) : DirectoryPath(record);
    const FileRecord* chain[kMaxPathText];
    size_t n = 0;
    // A real chain of directories has one record per level, and even a path of one-character
    // names stays within kMaxPathText levels; the bound also stops a loop of a damaged list.
    for (const FileRecord* p = record.parentId != 0 ? record.parent : nullptr; p != nullptr && n < kMaxPathText;
         p = p->parentId != 0 ? p->parent : nullptr)
        chain[n++] = p;
    std::string path;
    for (size_t i = n; i-- > 0 && path.size() < kMaxLongPathText;) {
        if (leading || !path.empty()) path += separator;
        path += RecordName(catalog, *chain[i]);
    }
    if (withRecord && path.size() < kMaxLongPathText) {
        if (leading || !path.empty()) path += separator;
        path += RecordName(catalog, record);
    }
    if (path.size() > kMaxLongPathText) path.resize(kMaxLongPathText);
    return path;
}
} // namespace

std::string RecordDirectoryPath(const Catalog& catalog, const FileRecord& record) {
    return JoinShownPath(catalog, record, false, catalog.longNames ? '/' : '\\', true);
}

std::string RecordFullPath(const Catalog& catalog, const FileRecord& record) {
    return JoinShownPath(catalog, record, true, catalog.longNames ? '/' : '\\', true);
}

std::string RecordDriveDirectory(const Catalog& catalog, const FileRecord& record) {
    return JoinShownPath(catalog, record, false, '\\', true);
}

std::string RecordDrivePath(const Catalog& catalog, const FileRecord& record) {
    return JoinShownPath(catalog, record, true, '\\', true);
}

std::string RecordRelativeDirectory(const Catalog& catalog, const FileRecord& record) {
    return JoinShownPath(catalog, record, false, '/', false);
}

std::string VolumeLabel(const Catalog& catalog, const VolumeRecord& volume) {
    return catalog.longNames ? catalog.Extensions().RealLabel(volume) : FieldText(volume.label);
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
