#pragma once
// The disk window's rows apart from their drawing: which records of a volume it lists, the five
// sort orders, the Copy line of a row (also what `shelfmap files` prints) and the figures of
// the Disk Statistics. Names, sizes and labels are the shown ones (catalog/RecordNames.h): with
// long names on, the real ones where the catalog knows them; sizes are then written in full,
// in the same columns, and the lines of a list line up on its widest name and size (FileColumns).

#include "catalog/FileColumns.h"
#include "catalog/FileLines.h"
#include "catalog/StatisticsFigures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shelfmap {

class Catalog;
struct FileRecord;

enum class DiskSortOrder { ByName = 0, BySize = 1, ByDate = 2, ByExtension = 3, ByDirectory = 4 };

// -1 puts a first, 1 puts b first, 0 when the order does not tell them apart:
// ByName the names byte by byte (equal names 0); BySize the smaller size first, equal sizes by
// name; ByDate the smaller stamp first (signed; equal 0); ByExtension the extension parts byte by
// byte, equal ones by name; ByDirectory the directory paths byte by byte (equal 0). "By name" as a
// tie-break puts a first only when its name is smaller.
int CompareDiskRows(const Catalog& catalog, const FileRecord& a, const FileRecord& b, DiskSortOrder order);

// The records the window lists for a volume, in catalog order: every record of that volume that
// is not a directory (files, archives, archive members). No display limit.
std::vector<const FileRecord*> DiskRecords(const Catalog& catalog, uint16_t volume);

// The same with a limit: appends the first `limit` of those records to rows and answers how many
// there are in all.
size_t CollectDiskRecords(const Catalog& catalog, uint16_t volume, size_t limit,
                          std::vector<const FileRecord*>& rows);

// Sorts rows by the order; rows the order calls equal keep their order.
void SortDiskRows(const Catalog& catalog, std::vector<const FileRecord*>& rows, DiskSortOrder order);

// The Copy line of a row, without its line end: the name padded to 12, the size right-aligned
// in 8, DateText, TimeText and the directory path (empty at the root), one blank between each.
// The lines of a list pad to the widths of its rows (catalog/FileColumns.h) instead.
std::string DiskCopyLine(const Catalog& catalog, const FileRecord& record, int dateOrder,
                         const FileColumns& columns = {});

// Writes the Copy lines of many rows straight into a buffer, making the path of each directory
// once. Lives for one Copy: it keeps references to the records whose paths it has made.
class DiskCopyLines {
public:
    DiskCopyLines(const Catalog& catalog, int dateOrder, const FileColumns& columns = {});
    // Appends the row's line, without its line end.
    void Append(std::string& out, const FileRecord& record);

private:
    FileLineWriter line_;
};

// With long names a row wider than the page goes on in lines indented under the size, past the
// name's column (print/ListingPrint.h wrapIndent).
inline constexpr int kDiskListingWrapIndent = 13;

// "Shelfmap Disk Listing - Disk " and at most 59 characters of the window's title, as ShownText shows it.
std::string DiskListingTitleLine(const std::string& windowTitle);
// "FileName" left-aligned in 13, "FileSize" right-aligned in 8, a blank, "Date" in 11, "Time" in
// 9, "Drive\" in 6, "Directory" in 9.
std::string DiskListingHeading();
// The name left-aligned in 13, the size as an unsigned decimal right-aligned in 8, a blank,
// DateText in 11, TimeText in 9, the drive in 2, then the directory path (a file at the root
// shows only the drive). Longer texts are written whole.
std::string DiskListingRow(const Catalog& catalog, const FileRecord& record, const std::string& drive,
                           int dateOrder);
// "End of Report".
std::string ListingEndLine();

// The Disk Statistics of a volume: its sizes, and over its records that CountsAsFile (of kind
// File with long names off) the count, the smallest and largest size; average = used space /
// count with long names off, the sum of the counted sizes / count with them on; residency = used
// / total * 100. With long names, a volume read from a folder of a larger file system has as
// used space the bytes of its files that TakesDiskSpace (usedIsFiles). Figures without counted
// records (or a total of 0) are 0. A number no volume bears gives the figures of an empty volume
// with an empty label.
DiskStatistics ComputeDiskStatistics(const Catalog& catalog, uint16_t volume, int dateOrder);

} // namespace shelfmap
