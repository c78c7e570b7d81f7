#pragma once
// Where a volume was read from, and the drive that reaches it again. Every new volume records
// its source (RecordExtensions::SetSource): the folder or mount point its walk began at, and
// the mount point of the file system holding it, which tells a whole file system from a folder
// of a larger one. The file operations and `shelfmap update` find the volume's files from it,
// whatever drive letter the volume had when it was read (a folder given to the command line is
// a drive for one run only).

#include "catalog/RecordExtensions.h"

#include <string>

namespace shelfmap {

class Catalog;
struct VolumeRecord;

// The mount point of the file system that holds the directory (a real path): the directory
// itself when it is "/" or the root of a mounted file system, else the highest directory above
// it on the same device. Empty when the directory cannot be read.
std::string FileSystemRootOf(const std::string& directory);

// The source of the volume on a drive: the drive's root as a real path, and the mount point of
// its file system. Not Known() when there is no such drive or its root cannot be read.
VolumeSource SourceOfDrive(char letter);

// The letter of the drive that stands for a directory (a real path): a drive of the table whose
// root it is, else a drive set up for this session on the first free letter, labelled `label`
// (empty: the label of the file system mounted there, if any). 0 with the problem when every
// letter is taken.
char DriveForDirectory(const std::string& directory, const std::string& label, std::string& problem);

// The drive text ("a:") where a volume's files are found now. With long names off, and for a
// volume catalogued before sources were kept, the drive it was catalogued from, as always.
// Otherwise the drive standing for its source (DriveForDirectory); a folder's drive bears the
// volume's label, as a folder has none of its own. Empty, with the problem (SourceGoneText), when
// the source is not there any more or no letter is free.
std::string VolumeDriveNow(const Catalog& catalog, const VolumeRecord& volume, std::string& problem);

// "The folder /home/me/photos this volume was read from is not there ..." for a missing source.
std::string SourceGoneText(const VolumeSource& source);

} // namespace shelfmap
