#pragma once
// The cells of a catalog window row in each display style.

#include "common/RowCells.h"
#include "views/CatalogLines.h"

#include <vector>

namespace shelfmap {

class Catalog;
struct VolumeRecord;

// DiskData: number (6), DISK720, label (13), SIZE, disk size right-aligned in 10 (cell 12), FREE,
// free space likewise, DATE, DateText (11), TIME, TimeText (9), the wide DRIVE bitmap, drive (3).
// DiskComments: number, DISK720, label, and when the volume has a comment QMARK and the comment
// (32).
std::vector<RowCell> CatalogRowCells(const Catalog& catalog, const VolumeRecord& volume, DisplayStyle style,
                                     int dateOrder);

} // namespace shelfmap
