#pragma once
// The records of the listing commands as tables of typed fields for CSV and JSON. They hold the
// rows the listing lines are made of (the same volumes, files and search hits in the same order,
// the same statistics figures); only the form differs. Names, labels and comments go out as
// stored, control characters included: CSV quoting and JSON escaping keep them in their field.
// Dates are the stamp as ISO 8601 local time, "1993-03-07T09:05:00". Names, sizes and labels are
// the shown ones (catalog/RecordNames.h). A directory is the path below the volume's root with "/"
// between the names and none before the first ("docs/2019", empty at the root), with long names
// on or off (RecordRelativeDirectory): a program reading the output splits it one way.

#include "cli/ToolValue.h"

#include <vector>

namespace shelfmap {

class Catalog;
struct CatalogStatistics;
struct FileRecord;
struct VolumeRecord;

// number (the volume's number in its own catalog file), shown (the number as the listing shows
// it, "3", or "B3" in a merged view), label, diskSize, freeSpace (bytes, -1 when the drive could
// not be measured), catalogued, drive, comment (null when the volume has none); with long names
// also source (the folder or mount point it was read from) and sourceKind ("folder" for a folder
// of a larger file system, "filesystem" for a whole one), both null when the catalog does not know.
ToolTable VolumesTable(const Catalog& catalog, const std::vector<const VolumeRecord*>& rows);

// name, size, date, directory, kind (file, zip, arj, lzh, arc or pak), inArchive (a member of an
// archive).
ToolTable FilesTable(const Catalog& catalog, const std::vector<const FileRecord*>& rows);

// name, volume, label, size, date, directory, kind, inArchive.
ToolTable SearchTable(const Catalog& catalog, const std::vector<const FileRecord*>& rows);

// One row: volumes, totalSpace, usedSpace, freeSpace, files, residency (percent, rounded to two
// decimals as the statistics show it).
ToolTable StatisticsTable(const CatalogStatistics& figures);

// The kind of a record as the tables name it: directory, file, zip, arj, lzh, arc, pak.
const char* FileKindName(const FileRecord& record);

} // namespace shelfmap
