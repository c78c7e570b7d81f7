#pragma once
// The paths the file operations work on, built from a catalog record and the texts the dialog
// shows: the source on its drive, the file in the target directory, and a new name typed for
// Rename. A catalog can come from anywhere, so a record whose name or whose directories' names
// could reach outside its place (a "/", "\", ":" or control character, "." or "..", an empty name)
// is refused before any path is built from it.

#include <string>

namespace shelfmap {

class Catalog;
struct FileRecord;

// True when the record and every directory or archive above it bear plain names, so that the
// path built from them stays where the catalog says the file is.
bool IsPlainRecordPath(const FileRecord& record);

// The same for the names the catalog shows (RecordNames.h): with Long Names off exactly the
// rule above; with it on the real names, which may hold what Linux names may (a ":" too), but no
// "\", which would split the path, and no path longer than Linux takes.
bool IsPlainRecordPath(const Catalog& catalog, const FileRecord& record);

// The drive text ("a:") followed by the record's full path: a:\DIR\FILE.TXT.
std::string SourcePath(const std::string& drive, const FileRecord& record);
// The same from the names the catalog shows: with Long Names on, a:\My Documents\Long Name.txt.
std::string SourcePath(const Catalog& catalog, const std::string& drive, const FileRecord& record);

// True when the file bears a real name of its own in the catalog and Long Names is on: its path
// then names it exactly, as Linux does, and is never taken for a DOS name of another file.
bool HasExactName(const Catalog& catalog, const FileRecord& record);

// The Linux path of a drive path whose last name is taken exactly as written: the directories
// on the way are found as every drive path finds them, but "readme.txt" is never README.TXT.
// Empty when the directory cannot be found.
std::string ExactLinuxPath(const std::string& drivePath);
// The Linux path of a drive path, the last name found as DOS finds it (its real name first, then
// its DOS name); empty when the directory cannot be found.
std::string FoundLinuxPath(const std::string& drivePath);
// The Linux path of a drive path ending in the record's name (where it is, or where a member
// was extracted to): exact for a file with a real name of its own (HasExactName), otherwise
// found as DOS finds it, so that a DOS name finds its file in any case.
std::string NamedLinuxPath(const Catalog& catalog, const FileRecord& record, const std::string& drivePath);
// The Linux path of the record's file on a drive, by NamedLinuxPath.
std::string RecordLinuxPath(const Catalog& catalog, const std::string& drive, const FileRecord& record);

// A name in a directory: the directory, "\" unless it already ends with one, and the name.
std::string PathInDirectory(const std::string& directory, const std::string& name);

// The directory part of a path, up to and including its last "\" (empty without one).
std::string DirectoryOfPath(const std::string& path);

// A new name typed for Rename, in upper case (a to z); false unless it is a plain 8.3 name: no
// drive or directory, at most eight characters before the first dot and three after it, and no
// control character.
bool CheckNewFileName(const std::string& typed, std::string& upper);

// A new name typed for Rename with Long Names on: kept as typed, any name one Linux directory
// entry can bear (at most 255 bytes, no "/", "\", control character, "." or "..").
bool CheckNewRealName(const std::string& typed);

} // namespace shelfmap
