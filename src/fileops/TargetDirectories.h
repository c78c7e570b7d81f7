#pragma once
// The two lists of the file operation dialog, apart from the dialog: the drive list ("[-a-] /media
// /STICK") and the target list, which chooses a directory on disk: the subdirectories of the
// target directory by their real Linux names ("[My Documents]"), "[..]" below the root, then the
// drives. Choosing an entry moves there: it becomes the current directory, which the dialog shows
// as the target directory with real names (c:\home\me\My Documents).

#include <string>
#include <vector>

namespace shelfmap {

struct TargetListing {
    std::string directory;            // the target directory, real names: "c:\home\me"
    std::vector<std::string> entries; // "[..]", "[DIR]" sorted, then "[-a-] /path" per drive
};

// Moves to a place and lists it: a drive path ("c:\home\me\", a: for a drive's current directory),
// or what TargetPlaceOfEntry gives for an entry (a subdirectory by its real name, ".."). Answers
// the DOS error of the move (nothing listed then).
int MoveToTarget(const std::string& place, TargetListing& listing);

// The place an entry of the target list or the drive list stands for: "[SUB]" gives "SUB", "[..]"
// gives "..", "[-a-] /media/x" gives "a:"; empty for anything else.
std::string TargetPlaceOfEntry(const std::string& entry);

// The drive path of a Linux directory, by the drive whose root holds it most closely
// ("/home/me/.config/shelfmap" with c: at "/" gives "c:\home\me\.config\shelfmap"); empty when no
// drive holds it.
std::string DrivePathOfLinuxPath(const std::string& linuxPath);

// Where the target list starts: the target path when it can be moved to, else the program
// directory, else the current drive's root. The target path gains a trailing "\" (when it has
// room for one).
int OpenTargetList(std::string& targetPath, TargetListing& listing);

} // namespace shelfmap
