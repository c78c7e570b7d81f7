#pragma once
// Whether a file exists in the sense the program needs before it writes one: it can be opened
// for reading and writing.

#include <filesystem>

namespace shelfmap {

// True when the path names a regular file that opens for reading and writing. A file that
// exists but is read-only (no write permission bit at all, the DOS read-only attribute) or
// cannot be opened counts as missing; an empty path, a directory or a device is never a file.
// Reports nothing. A path that begins with a drive letter and a colon is a path on that drive
// (platform/DosFile.h); any other path is one of the Linux file system.
bool FileExists(const std::filesystem::path& path);

} // namespace shelfmap
