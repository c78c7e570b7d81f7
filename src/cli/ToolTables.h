#pragma once
// The records of the listing commands as tables of typed fields for CSV and JSON. They hold the
// rows the listing lines are made of (the same volumes, files and search hits in the same order,
// the same statistics figures); only the form differs. Names, labels and comments go out as
// stored, control characters included: CSV quoting and JSON escaping keep them in their field.
// Dates are the stamp as ISO 8601 local time, "1993-03-07T09:05:00". Names, sizes and labels are
// the shown ones (catalog/RecordNames.h). A directory is the path below the volume's root with "/"
// between the names and none before the first ("docs/2019", empty at the root), with long names
// on or off (RecordRelativeDirectory): a program reading the output splits it one way.

#include "catalog/RecordTextCache.h"
#include "cli/ToolValue.h"

#include <string>
#include <unordered_map>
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

// The rows of the files table (withVolume false) or the search table (true) made one at a time,
// for a listing of a million rows that must not hold them all: each row is written into the
// caller's values, whose texts keep their memory from row to row, and the directory path of each
// parent is made once. Lives for one listing.
class FileTableRows {
public:
    FileTableRows(const Catalog& catalog, bool withVolume);
    FileTableRows(const FileTableRows&) = delete;
    FileTableRows& operator=(const FileTableRows&) = delete;

    const std::vector<const char*>& Fields() const { return fields_; }
    void Fill(const FileRecord& record, std::vector<ToolValue>& row);

private:
    const Catalog& catalog_;
    bool withVolume_;
    std::vector<const char*> fields_;
    std::unordered_map<uint16_t, std::string> labels_;
    RecordTextCache directories_; // parent -> RecordRelativeDirectory
};

// One row: volumes, totalSpace, usedSpace, freeSpace, files, residency (percent, rounded to two
// decimals as the statistics show it).
ToolTable StatisticsTable(const CatalogStatistics& figures);

// The kind of a record as the tables name it: directory, file, zip, arj, lzh, arc, pak.
const char* FileKindName(const FileRecord& record);

} // namespace shelfmap
