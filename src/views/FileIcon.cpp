#include "views/FileIcon.h"

#include "common/FileNames.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace shelfmap {
namespace {

constexpr std::array<std::string_view, 3> kProgramExtensions{"EXE", "COM", "BAT"};
constexpr std::array<std::string_view, 6> kPictureExtensions{"PCX", "BMP", "TIF", "GIF", "PIC", "RLE"};

template <size_t N> bool IsOneOf(const std::string& extension, const std::array<std::string_view, N>& list) {
    return std::find(list.begin(), list.end(), extension) != list.end();
}

} // namespace

FileIcon ClassifyFile(const FileRecord& record) {
    std::string namePart, extension;
    SplitFileName(FieldText(record.name), namePart, extension);
    FileIcon icon = FileIcon::Other;
    if (IsOneOf(extension, kProgramExtensions)) icon = FileIcon::Program;
    if (IsArchiveKind(record.kind)) icon = FileIcon::Archive;
    if (IsOneOf(extension, kPictureExtensions)) icon = FileIcon::Picture;
    return icon;
}

bool IsArchiveMember(const FileRecord& record) {
    // The catalog resolves every parentId to its record on append (or sets parentId to 0 when
    // the parent is missing), so a record with a parent id has a parent pointer.
    if (record.parentId == 0 || record.parent == nullptr) return false;
    return IsArchiveKind(record.parent->kind);
}

} // namespace shelfmap
