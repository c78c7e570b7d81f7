#pragma once
// The paths the file operations work on, built from a catalog record and the texts the dialog
// shows: the source on its drive, the file in the target directory, and a new name typed for
// Rename. A catalog can come from anywhere, so a record whose name or whose directories' names
// could reach outside its place (a "/", "\", ":" or control character, "." or "..", an empty name)
// is refused before any path is built from it.

#include <string>

namespace shelfmap {

struct FileRecord;

// True when the record and every directory or archive above it bear plain names, so that the
// path built from them stays where the catalog says the file is.
bool IsPlainRecordPath(const FileRecord& record);

// The drive text ("a:") followed by the record's full path: a:\DIR\FILE.TXT.
std::string SourcePath(const std::string& drive, const FileRecord& record);

// A name in a directory: the directory, "\" unless it already ends with one, and the name.
std::string PathInDirectory(const std::string& directory, const std::string& name);

// The directory part of a path, up to and including its last "\" (empty without one).
std::string DirectoryOfPath(const std::string& path);

// A new name typed for Rename, in upper case (a to z); false unless it is a plain 8.3 name: no
// drive or directory, at most eight characters before the first dot and three after it, and no
// control character.
bool CheckNewFileName(const std::string& typed, std::string& upper);

} // namespace shelfmap
