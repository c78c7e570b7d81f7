#include "fileops/OperationPaths.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "platform/DosDrives.h"
#include "platform/DosNames.h"

#include <string_view>

namespace shelfmap {
namespace {

// A name that stands for one entry, and no more: besides what no Linux name may hold, a "\"
// or ":" would give a DOS path more components or a drive.
bool IsPlainName(std::string_view name) {
    return IsUsableEntryName(name) && name.find_first_of("\\:\x7F") == std::string_view::npos;
}

// A real name: ":" is an ordinary character of a Linux name and stays inside its component.
bool IsPlainRealName(std::string_view name) {
    return IsUsableEntryName(name) && name.find_first_of("\\\x7F") == std::string_view::npos;
}

std::string WithName(std::string directory, const std::string& name) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory + name;
}

} // namespace

bool IsPlainRecordPath(const Catalog& catalog, const FileRecord& record) {
    if (!catalog.longNames) return IsPlainRecordPath(record);
    size_t depth = 0;
    size_t length = 0;
    for (const FileRecord* r = &record; r != nullptr; r = r->parentId != 0 ? r->parent : nullptr) {
        const std::string_view name = RecordName(catalog, *r);
        length += name.size() + 1;
        // A path cut to its longest text would name another file: refused instead.
        if (!IsPlainRealName(name) || ++depth > kMaxPathText || length >= kMaxLongPathText) return false;
    }
    return true;
}

bool IsPlainRecordPath(const FileRecord& record) {
    size_t depth = 0;
    for (const FileRecord* r = &record; r != nullptr; r = r->parentId != 0 ? r->parent : nullptr) {
        if (!IsPlainName(FieldText(r->name)) || ++depth > kMaxPathText) return false;
    }
    return true;
}

std::string SourcePath(const std::string& drive, const FileRecord& record) {
    return drive + FullPath(record);
}

std::string SourcePath(const Catalog& catalog, const std::string& drive, const FileRecord& record) {
    return drive + RecordDrivePath(catalog, record);
}

bool HasExactName(const Catalog& catalog, const FileRecord& record) {
    return catalog.longNames && record.Extended() && !catalog.Extensions().StoredName(record).empty();
}

std::string ExactLinuxPath(const std::string& drivePath) {
    const size_t slash = drivePath.rfind('\\');
    if (slash == std::string::npos) return {};
    std::string directory;
    if (DosPathToLinuxPath(drivePath.substr(0, slash + 1), directory) != 0) return {};
    return WithName(directory, drivePath.substr(slash + 1));
}

std::string FoundLinuxPath(const std::string& drivePath) {
    std::string linuxPath;
    return DosPathToLinuxPath(drivePath, linuxPath) == 0 ? linuxPath : std::string();
}

std::string NamedLinuxPath(const Catalog& catalog, const FileRecord& record, const std::string& drivePath) {
    return HasExactName(catalog, record) ? ExactLinuxPath(drivePath) : FoundLinuxPath(drivePath);
}

std::string RecordLinuxPath(const Catalog& catalog, const std::string& drive, const FileRecord& record) {
    return NamedLinuxPath(catalog, record, SourcePath(catalog, drive, record));
}

std::string PathInDirectory(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '\\') return directory + name;
    return directory + "\\" + name;
}

std::string DirectoryOfPath(const std::string& path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool CheckNewFileName(const std::string& typed, std::string& upper) {
    upper = DosUpper(typed);
    // Split as DOS splits a path: the directory part up to the last "\" or ":", then at most
    // eight characters of name and a dot with at most three of extension. A typed name that does
    // not come back whole from that split was not a plain 8.3 name.
    const size_t lastSeparator = upper.find_last_of("\\:");
    const std::string directory =
        lastSeparator == std::string::npos ? "" : upper.substr(0, lastSeparator + 1);
    const std::string rest = upper.substr(directory.size());
    const size_t dot = rest.find('.');
    const std::string name = rest.substr(0, dot).substr(0, 8);
    const std::string extension = dot == std::string::npos ? "" : rest.substr(dot).substr(0, 4);
    return name + extension == upper && IsPlainName(upper);
}

bool CheckNewRealName(const std::string& typed) {
    return IsPlainRealName(typed);
}

} // namespace shelfmap
