#pragma once
// DOS file services: open, create, read, write, seek, close, rename, delete, attributes, and
// the file-exists test.
//
// A path that begins with a drive letter and a colon is a DOS path on that drive (DosDrives.h):
// "a:\DIR\FILE.TXT", or "a:FILE.TXT" in drive a's current directory; each component is found by
// its real name or its DOS name. Any other path is a path of the Linux file system (a catalog
// file, the settings file). Every failure comes back as a DOS error code (DosErrors.h).
//
// Only regular files are opened; a symbolic link on a drive is never followed (it cannot be
// opened: 5). A file whose read-only attribute is set cannot be opened for writing, created over
// or deleted (5), as on DOS, whoever runs the program.

#include "platform/UniqueFd.h"

#include <cstdint>
#include <string>

namespace shelfmap {

// Access modes of DosFile::Open (the low bits of the DOS open mode; sharing bits are ignored).
constexpr int kOpenRead = 0;
constexpr int kOpenWrite = 1;
constexpr int kOpenReadWrite = 2;

// Origins of DosFile::Seek.
constexpr int kSeekFromStart = 0;
constexpr int kSeekFromCurrent = 1;
constexpr int kSeekFromEnd = 2;

class DosFile {
public:
    DosFile() = default;
    DosFile(DosFile&&) noexcept = default;
    DosFile& operator=(DosFile&&) noexcept = default;
    ~DosFile() = default; // closes

    // Opens an existing regular file.
    int Open(const std::string& path, int mode);
    // Opens for reading a file that a find of the current directory of a drive (0: the current
    // drive) has just given, by its real name (DosFindData::realName) through the directory's
    // open handle: no path is resolved and no name can be misread, whatever it holds. A size
    // above 0 in the find shows a regular file, whose type is then not asked again; for an
    // entry of size 0 (which may be a link or a device) pass sizeShown false.
    int OpenFound(char drive, const std::string& realName, bool sizeShown);
    // Creates a file, or empties an existing one, and opens it for reading and writing.
    int Create(const std::string& path);
    // Reads up to count bytes; done is less than count only at the end of the file.
    int Read(void* buffer, uint32_t count, uint32_t& done);
    // Writes count bytes. A full disk is no error: done is then less than count, as on DOS.
    // Writing 0 bytes cuts the file at the current position.
    int Write(const void* buffer, uint32_t count, uint32_t& done);
    // Moves the position; position is the new one from the start.
    int Seek(int32_t offset, int origin, uint32_t& position);
    int Close();
    bool IsOpen() const { return fd_.Valid(); }

private:
    UniqueFd fd_;
};

// Renames (or moves within one drive) a file or directory. The new name must not exist yet: 5
// when it does, 17 when the two paths are on different drives.
int DosRename(const std::string& from, const std::string& to);
// Deletes a file (not a directory).
int DosDelete(const std::string& path);
// The DOS attributes of an entry (DosFind.h gives the bits).
int DosGetAttributes(const std::string& path, uint8_t& attributes);
// Sets the read-only bit (by taking away or giving back write permission); hidden, system and
// archive cannot be changed on Linux and are ignored; the directory and volume bits give 5.
int DosSetAttributes(const std::string& path, uint8_t attributes);

// True when path is not empty and the file can be opened for reading and writing (the
// program's normal open mode) and closed again; a read-only file counts as missing. FileExists
// (common/FileExists.h) hands drive paths to this.
bool DosFileExists(const std::string& path);

} // namespace shelfmap
