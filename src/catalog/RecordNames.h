#pragma once
// How windows, listings, statistics and the command-line tool name and measure records. With
// Catalog::longNames off they show the records' own fields, exactly what the catalog has always
// shown: DOS names, sizes capped at 2147483647, 12-character labels. With it on they show the
// real names, sizes and labels the catalog keeps beside those records that have them
// (RecordExtensions), and the fields for every other record.
//
// Names are views: into the record's field or into the catalog's text store, valid until the
// catalog changes. They are bytes as stored; callers that print them pass them through
// ShownText.

#include "catalog/Catalog.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace shelfmap {

// The name a record shows with long names on, whatever the catalog's setting: its real name where
// it has one, else its name field.
inline std::string_view RecordLongName(const Catalog& catalog, const FileRecord& record) {
    if (record.Extended()) {
        const std::string_view real = catalog.Extensions().StoredName(record);
        if (!real.empty()) return real;
    }
    return FieldView(record.name);
}

inline std::string_view RecordName(const Catalog& catalog, const FileRecord& record) {
    return catalog.longNames ? RecordLongName(catalog, record) : FieldView(record.name);
}

inline int64_t RecordSize(const Catalog& catalog, const FileRecord& record) {
    if (catalog.longNames && record.Extended()) return catalog.Extensions().RealSize(record);
    return record.size;
}

// The extension part of a shown name: with long names behind its last dot ("backup.tar.gz"
// gives "gz", as a Linux user reads it); otherwise behind the first dot, as DOS splits its
// names. Empty without a dot.
std::string_view RecordExtension(const Catalog& catalog, const FileRecord& record);

// The longest path text the windows and listing lines show: a DOS path stays within
// kMaxPathText; real names make longer paths, bounded by what Linux allows for a path. A longer
// one is cut and ends in "…", so that nobody takes it for the whole path.
constexpr size_t kMaxLongPathText = 4095;
// The paths the windows and listing lines show, from the shown names: "\DIR\SUB" (empty at the
// root) and "\DIR\SUB\NAME.EXT" as DOS writes them, or with long names "/docs/2019" and
// "/docs/2019/Report 2019.pdf" as Linux writes them below the volume's root.
std::string RecordDirectoryPath(const Catalog& catalog, const FileRecord& record);
std::string RecordFullPath(const Catalog& catalog, const FileRecord& record);
// The paths the drive layer takes ("\DIR\Real Name.txt", to go behind "a:"): the shown names
// joined with "\", as every DOS path is, whatever the listings show, whole at any depth. The
// file operations reach the real file through them.
std::string RecordDriveDirectory(const Catalog& catalog, const FileRecord& record);
std::string RecordDrivePath(const Catalog& catalog, const FileRecord& record);
// The directory path of the machine output (`--format json|csv`) in either form: the shown names
// joined with "/", relative to the volume's root ("docs/2019", "DOCS/Y2019"; empty at the root),
// whole at any depth.
std::string RecordRelativeDirectory(const Catalog& catalog, const FileRecord& record);

std::string VolumeLabel(const Catalog& catalog, const VolumeRecord& volume);
// The comment shown: in full with long names, else what its record holds; empty without one.
std::string VolumeComment(const Catalog& catalog, const VolumeRecord& volume);
int64_t VolumeDiskSize(const Catalog& catalog, const VolumeRecord& volume);
int64_t VolumeFreeSpace(const Catalog& catalog, const VolumeRecord& volume);
// The label of the volume bearing the number, padded to 12 (Catalog::VolumeLabelPadded) or,
// when the shown label is longer, whole; 12 blanks when no volume bears it.
std::string VolumeLabelPadded(const Catalog& catalog, uint16_t number);

} // namespace shelfmap
