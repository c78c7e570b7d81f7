#pragma once
// Drives as the DOS services show them: the drive table in use, the current drive and each
// drive's current directory, changing directory, disk space and volume labels.
//
// The current drive and directories are kept here, never in the process's working directory.
// A path that begins with a drive letter and a colon is a DOS path on that drive: "a:\DIR\FILE"
// from the root, "a:FILE" from drive a's current directory. Every failure comes back as a DOS
// error code (DosErrors.h). All of it runs on one thread.

#include "platform/DriveTable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace shelfmap {

// True when a path begins with a drive letter and a colon (a DOS path on a drive); any other
// path is a path of the Linux file system.
bool IsDrivePath(std::string_view path);

// The drive table in use, read (ReadDriveTable) the first time it is needed.
const DriveTable& Drives();
// Replaces the table (after the user changed the drives, or in tests) and starts afresh: every
// drive at its root, the current drive c: when there is one, else the first drive.
void UseDriveTable(DriveTable table);
// Reads the table again from SHELFMAP.INI or the mount table (UseDriveTable(ReadDriveTable())).
void ReloadDrives();
// Adds a drive to the table in use for this session only (nothing is written), on its letter,
// which no drive may have yet; the other drives keep their current directories. False, nothing
// changed, when the letter is taken or is not 'a'..'z'.
bool AddSessionDrive(Drive drive);
// The drive of a letter ('a'..'z' or 'A'..'Z'), or nullptr.
const Drive* FindDrive(char letter);

// The current drive's letter ('a'..'z'), 0 when there are no drives.
char DosGetCurrentDrive();
// Makes a drive current; 15 when there is no such drive.
int DosSetCurrentDrive(char letter);

// DOS chdir: "SUB", "..", "\", "\DIR\SUB", "a:\DIR", "a:SUB". A path with a drive letter changes
// that drive's current directory and leaves the current drive as it is. ".." at the root stays
// at the root. 3 when a directory is missing, 15 for an unknown drive.
int DosChangeDirectory(const std::string& path);
// DosChangeDirectory, and makes the path's drive the current drive (what choosing a directory in
// a dialog does).
int DosChangeDriveAndDirectory(const std::string& path);

// The current directory of a drive (0: the current drive) as a full path: "a:\DIR\SUB", "a:\" at
// the root. In DOS names, or with realNames in the real names (what lists that only choose a
// place on disk show; such a path resolves as well).
int DosGetCurrentDirectory(char letter, std::string& path, bool realNames = false);

struct DiskSpace {
    uint32_t bytesPerSector = 0;
    uint32_t sectorsPerCluster = 0;
    uint32_t totalClusters = 0;
    uint32_t freeClusters = 0; // available to this program
    // Their products as the catalog stores them: 32-bit signed, 2147483647 when larger.
    int32_t TotalBytes() const;
    int32_t FreeBytes() const;
    // The same in full: the figures above cap at 2147483647 bytes, today's disks are larger.
    int64_t realTotalBytes = 0;
    int64_t realFreeBytes = 0;
};
// The disk space of a drive (0: the current drive).
int DosGetDiskFree(char letter, DiskSpace& space);

// The volume label of a drive (0: the current drive) in the form DOS returns it (DosLabelForm):
// the drive table's label, else the label of the file system mounted exactly at the drive's root.
// 18 when there is none, 3 when the drive's root is missing.
int DosGetVolumeLabel(char letter, std::string& label);
// The same label as the drive table or the file system has it, before it is cut to the DOS form
// ("holiday photos 2023" rather than "HOLIDAY PHOT"); the same answers otherwise.
int DosGetRealVolumeLabel(char letter, std::string& label);

// The real Linux path a DOS path stands for. Every directory on the way must exist; the last
// component is the existing entry it names, or taken as written when there is none (a file about
// to be created). A drive alone ("a:") is its current directory.
int DosPathToLinuxPath(const std::string& path, std::string& linuxPath);

// Remembers the current drive with its directory (and, when given, another drive's directory)
// and makes them current again when it goes, however the work in between moved them.
class KeepCurrentPlace {
public:
    explicit KeepCurrentPlace(char otherDrive = 0);
    ~KeepCurrentPlace();
    KeepCurrentPlace(const KeepCurrentPlace&) = delete;
    KeepCurrentPlace& operator=(const KeepCurrentPlace&) = delete;

private:
    std::string directory_;
    std::string otherDirectory_;
};

// The system's critical-error box. Linux has none: errors always come back as codes, so this
// only keeps the value. Returns the previous mode.
unsigned SetErrorMode(unsigned mode);

} // namespace shelfmap
