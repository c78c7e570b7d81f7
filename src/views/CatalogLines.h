#pragma once
// The catalog window's rows apart from their drawing (labels and sizes the shown ones,
// catalog/RecordNames.h): the four sort orders with their tie-breaks, and the text line of a row as Copy puts
// it on the clipboard (also what the command-line tool prints for `shelfmap volumes`).

#include <string>
#include <vector>

namespace shelfmap {

class Catalog;
struct VolumeRecord;

enum class CatalogSortOrder { ByNumber = 0, ByFreeSpace = 1, ByLabel = 2, ByCatalogued = 3 };
enum class DisplayStyle { DiskComments = 0, DiskData = 1 };

// -1 puts a first, 1 puts b first. ByNumber never answers 0; the other orders fall back on it
// when their own fields are equal, so no order answers 0 for two different volumes.
int CompareCatalogRows(const Catalog& catalog, const VolumeRecord& a, const VolumeRecord& b,
                       CatalogSortOrder order);

// Every volume of the catalog, sorted as the catalog window lists them.
std::vector<const VolumeRecord*> CatalogRows(const Catalog& catalog, CatalogSortOrder order);

// The Copy line of a row, without its line end:
// - DiskData: number text, label padded to 12, disk size and free space right-aligned in 10,
//   DateText of the catalogued stamp and the drive, one blank between each; with long names,
//   and when the catalog knows it, the folder or mount point the volume was read from behind;
// - DiskComments: number text, label padded to 12, a blank, and when the volume has a comment
//   "  =  " with the comment padded to 32.
std::string CatalogCopyLine(const Catalog& catalog, const VolumeRecord& volume, DisplayStyle style,
                            int dateOrder);

} // namespace shelfmap
