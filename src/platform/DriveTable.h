#pragma once
// The drive table: which Linux directory each drive letter a: to z: stands for.
//
// The user sets drives up in the section [Drives] of SHELFMAP.INI:
//
//     [Drives]
//     a=/media/me/STICK
//     d=~/Floppies/disk12
//     dLabel=DISK12
//
// A key is a drive letter (with or without its colon) and its value an absolute directory ("~"
// stands for the home directory); a key made of a letter and "Label" gives that drive's volume
// label. Without any usable entry the drives are the machine's mounted file systems: "/" as c:,
// the mounts under /media, /run/media and /mnt as a:, b:, then d: onward, in the order of their
// mount points; virtual file systems (proc, sysfs, tmpfs, ...) are left out.
//
// The entry "Mounted=1" offers the mounted file systems next to the entries, on the letters the
// entries leave free. Add Disk writes it with the first folder it sets up as a drive, so that the
// drives the user saw before stay in the list.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shelfmap {

struct Drive {
    char letter = 0;            // 'a' to 'z'
    std::filesystem::path root; // the directory the drive stands for (it may be missing)
    std::string label;          // the label the user gave, as written; empty: the file system's label
    // A drive made from a mounted file system shows that file system only, as a DOS drive shows
    // one disk: directories where another file system is mounted are left out.
    bool oneFileSystem = false;
};

// Sorted by letter, at most one drive per letter.
using DriveTable = std::vector<Drive>;

inline constexpr const char* kDrivesSection = "Drives";

// The drives of the user's [Drives] entries (key/value pairs in file order). home replaces a
// leading "~". Entries with an unknown key or a relative directory are ignored; a later entry for
// the same letter replaces an earlier one.
DriveTable DrivesFromEntries(const std::vector<std::pair<std::string, std::string>>& entries,
                             const std::filesystem::path& home);

// The drives offered without entries, from a mount table text (/proc/self/mounts format), on the
// letters not in taken: "/" on c: (the first free letter when c: is taken), the others on the
// free letters from a: on.
DriveTable DrivesFromMountTable(std::string_view mountTableText, std::string_view taken = {});

inline constexpr const char* kMountedKey = "Mounted";
// True when the entries ask for the mounted file systems next to them ("Mounted=1").
bool OffersMountedDrives(const std::vector<std::pair<std::string, std::string>>& entries);
// The entries' drives and the mounted file systems on the letters the entries leave free.
DriveTable WithMountedDrives(DriveTable entryDrives, std::string_view mountTableText);

// The table as the program uses it: the [Drives] entries of SHELFMAP.INI when there are any (with
// the mounted file systems when they ask for them), otherwise the mounted file systems.
DriveTable ReadDriveTable();

// Setting up a folder as a drive in [Drives] of SHELFMAP.INI.
struct FolderDrive {
    enum class Outcome {
        Added,     // written on the first letter no drive of the table has
        Existing,  // the folder is already the root of a drive: nothing written
        NoLetter,  // every letter a: to z: is in use: nothing written
        NotWritten // not an absolute path of a directory, or the file could not be written
    };
    Outcome outcome = Outcome::NotWritten;
    char letter = 0; // the drive's letter (Added, Existing)
};
// Sets the folder up as a drive next to the drives of table (the table in use). The first drive
// written into an empty [Drives] comes with "Mounted=1", so that the mounted file systems stay.
// The caller reads the table again afterwards (ReloadDrives).
FolderDrive AddFolderAsDrive(const std::filesystem::path& folder, const DriveTable& table);

// The drive lists of the dialogs: "[-a-] /media/me/STICK", one entry per drive.
std::vector<std::string> DriveListEntries(const DriveTable& drives);
// The drive text ("a:") of a drive list entry; empty when the entry is not a drive entry.
std::string DriveTextOfListEntry(std::string_view entry);

} // namespace shelfmap
