#pragma once
// The two small classifications of catalogued files that the list windows use: the icon drawn at
// the left of a file's row (and for each step of a path), and whether a record is a member of an
// archive rather than an entry of the disk.

#include "catalog/Catalog.h"

namespace shelfmap {

// Each icon is a 14 by 14 bitmap resource of the same name in capitals (Folder is "FOLDER",
// Program "EXEFILE", Picture "PICTURE", Archive "ZIP", Other "OTHER").
enum class FileIcon {
    Folder,  // a directory in a path
    Program, // EXE, COM, BAT
    Picture, // PCX, BMP, TIF, GIF, PIC, RLE
    Archive, // an archive whose members are recorded
    Other,
};

// The icon of a file's row, from its name and kind. The extension is the text after the first
// dot, compared exactly (case-sensitive): disk names are upper case, while archive members keep
// the case they were stored in, so "setup.exe" inside a ZIP draws Other. Later rules win:
// Program, then Archive (by kind, that is only when members were recorded), then Picture.
FileIcon ClassifyFile(const FileRecord& record);

// True when the record sits inside an archive: it has a parent, and that parent is neither a
// directory nor a plain file (so it is an archive whose members were recorded).
bool IsArchiveMember(const FileRecord& record);

} // namespace shelfmap
