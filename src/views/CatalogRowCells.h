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
// The widths of the columns that real labels and sizes make longer; every row of the window uses
// the same, so that the columns behind them line up.
struct CatalogColumnWidths {
    int label = 13;      // characters of the label's cell
    int sizeDigits = 10; // digits of the disk size and free space (cells two wider)
};
// The DOS widths, or with long names what holds the longest shown label and size of the catalog.
CatalogColumnWidths CatalogColumnWidthsFor(const Catalog& catalog);
// Labels, disk sizes and free space are the shown ones (catalog/RecordNames.h).
std::vector<RowCell> CatalogRowCells(const Catalog& catalog, const VolumeRecord& volume, DisplayStyle style,
                                     int dateOrder, CatalogColumnWidths widths = {});

} // namespace shelfmap
