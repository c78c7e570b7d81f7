#include "fileops/OperationPaths.h"

#include "catalog/Catalog.h"

#include <string_view>

namespace shelfmap {
namespace {

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

} // namespace

bool IsPlainRecordPath(const FileRecord& record) {
    size_t depth = 0;
    for (const FileRecord* r = &record; r != nullptr; r = r->parentId != 0 ? r->parent : nullptr) {
        if (!IsPlainName(FieldText(r->name)) || ++depth > kMaxPathText) return false;
    }
    return true;
}

std::string SourcePath(const std::string& drive, const FileRecord& record) { return drive + FullPath(record); }

std::string PathInDirectory(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '\\') return directory + name;
    return directory + "\\" + name;
}

std::string DirectoryOfPath(const std::string& path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool CheckNewFileName(const std::string& typed, std::string& upper) {
    upper = typed;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Split as DOS splits a path: the directory part up to the last "\" or ":", then at most
    // eight characters of name and a dot with at most three of extension. A typed name that does
    // not come back whole from that split was not a plain 8.3 name.
    const size_t lastSeparator = upper.find_last_of("\\:");
    const std::string directory = lastSeparator == std::string::npos ? "" : upper.substr(0, lastSeparator + 1);
    const std::string rest = upper.substr(directory.size());
    const size_t dot = rest.find('.');
    const std::string name = rest.substr(0, dot).substr(0, 8);
    const std::string extension = dot == std::string::npos ? "" : rest.substr(dot).substr(0, 4);
    return name + extension == upper && IsPlainName(upper);
}

} // namespace shelfmap
