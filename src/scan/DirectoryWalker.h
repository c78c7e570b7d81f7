#pragma once
// Reading one volume into the catalog: its VolumeRecord, then one FileRecord for every directory
// and file of the whole tree, in pre-order (each directory's entries in the order the drive
// layer gives them, a directory's contents right behind its own record), and behind each archive
// of an enabled kind the members its reader records.
//
// Everything goes through the drive layer: the walk lists the current directory of the current
// drive with find first/next, changes into each directory it finds and back to "..", so the
// current directory moves down and up the tree and ends where it began. Names, sizes, dates and
// attributes are the layer's (DOS names, sizes above 2147483647 stored as 2147483647). Where the
// real name or size differs, it is kept beside the record (Catalog::Extensions), and so are the
// volume's full disk size, free space and label.
//
// Choices of our own:
// - A directory record holds size 0 and, as stamp, the date and time the drive layer gives for
//   the directory entry (its last change). Size 0 keeps the statistics of a volume the sum of
//   its files; the date is shown in the disk window like a file's.
// - A directory that cannot be entered (removed meanwhile) keeps its record and gets no
//   contents; the walk goes on with the next entry. A directory whose walk cannot get back to its parent (the
//   tree was changed under the walk) is left by an absolute change from where the walk began down to the
//   parent; when even that fails the parent's walk ends too. The walk never continues from a place it is not
//   sure of, so no directory is walked twice, and it always ends where it began (when that still exists).
//   Symbolic links are never followed (the layer shows them as files of size 0).
// - A directory is entered by its real name when that name can be given to the layer as a
//   plain path component (no "\", no control character, not looking like "x:..."), since the
//   real name finds exactly the entry listed; otherwise by its DOS name. An archive is opened by
//   its real name through the current directory's open handle, whatever the name holds.
//
// The walk reports no errors; it counts the places it could not read to their end
// (VolumeScan::readFailures) for a caller that must not keep an incomplete record. It runs on the calling
// thread without pumping messages, shows the busy cursor (CatalogVolume) and writes each file's name to the
// status line unless quiet.

#include "archives/ArchiveReaders.h"
#include "archives/ScanStatus.h"
#include "catalog/Catalog.h"
#include "common/Settings.h"
#include "platform/DosDrives.h"
#include "scan/VolumeListSink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shelfmap {

// What one scan works with, set up by the dialog that starts it (Add Disk, Update Disk).
struct VolumeScan {
    Catalog& catalog;
    ScanStatus& status;         // the status line and quiet, set before the scan
    std::string drive;          // the drive text ("a:"): stored in the new volume
    const OptionBlock& options; // AnalyseZIP .. AnalysePAK as last read back from the dialog
    VolumeListSink* volumeList; // the catalog window's volume list; may be nullptr
    // Places the walk could not read to their end (a directory that could not be entered or
    // listed, whose listing broke off, or that vanished under the walk; the way back lost): the
    // record of the volume is then incomplete. Counted, never reported by the walk itself.
    int readFailures = 0;
    // The first of those places (kMostUnreadPlaces), each as its path below the volume root with
    // "/" between the real names and the reason: "/Private (Access denied)".
    std::vector<std::string> unreadPlaces = {};
    // The volume's root itself could not be listed: nothing of the disk was read.
    bool rootUnread = false;
};

inline constexpr size_t kMostUnreadPlaces = 10;

// What the user is told of the places a scan could not read: "N places could not be read:" and
// the first of them, one a line (more are counted, not listed). Empty when every place was read.
std::string UnreadPlacesText(const VolumeScan& scan);

// Catalogues the disk in the current drive, whose root the caller has made the current
// directory: fills and appends a VolumeRecord (label cut to 12 characters; disk size and free
// space from the drive layer, -1 when it cannot tell; catalogued now; number, or the next free
// number when 0, see Catalog::RecomputeNextVolumeNumber; its source, scan/VolumeSource.h), lists
// it in scan.volumeList, and walks
// the tree from the current directory with parent id 0. Returns the volume number used; 0, with
// nothing changed, when no number was given and every number is taken.
uint16_t CatalogVolume(VolumeScan& scan, const std::string& label, uint16_t number);

// Keeps the current drive's full disk size and free space (space; nullptr when it could not be
// measured) and its label in full beside the volume record, where they differ from its fields.
// The label only when the volume bears the disk's label in its DOS form.
void RecordRealVolumeData(Catalog& catalog, VolumeRecord& volume, const DiskSpace* space);

// Walks the current directory of the current drive and everything below it, appending records
// of volume `volume`; parentId is the id of the record that stands for the current directory (0
// at the root).
void WalkDirectory(VolumeScan& scan, uint16_t volume, uint32_t parentId);

// The reader of an archive extension ("ZIP", "ARC", "ARJ", "LZH", "PAK", compared exactly) when
// its analysis is switched on; nullptr for any other extension or a switch that is off.
ArchiveReader ReaderForExtension(const std::string& extension, const OptionBlock& options);

} // namespace shelfmap
