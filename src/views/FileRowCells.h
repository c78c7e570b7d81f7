#pragma once
// The cells of a row of the disk and search windows, apart from the drawing: the file's icon, its
// name (grey for an archive member), for a search row the volume's number and label, then size,
// date, time, drive and the path of the directories and archives above the record.

#include "common/RowCells.h"

#include <vector>

namespace shelfmap {

class Catalog;
struct FileRecord;

// The widths of the columns whose texts long names make longer: the name and, in a search row,
// the volume's label. Every row of a window uses the same widths so that the columns behind them
// line up.
struct FileRowWidths {
    int name = 13;
    int label = 13;
};
// The widths that hold the shown names and labels of all rows, never below the DOS widths.
FileRowWidths RowWidthsFor(const Catalog& catalog, const std::vector<const FileRecord*>& rows);

// Icon, name (13), SIZE, size right-aligned in 9 (cell 12), DATE, DateText (11), TIME,
// TimeText (9), the wide DRIVE bitmap, the volume's drive (3), then for each directory or archive
// above the record from the top down FOLDER or ZIP and its name at its own length.
std::vector<RowCell> DiskRowCells(const Catalog& catalog, const FileRecord& record, int dateOrder,
                                  FileRowWidths widths = {});

// As a disk row, with the volume's number text (6), DISK720 and its padded label (13) after the
// name. Names, sizes, labels and the path are the shown ones (catalog/RecordNames.h).
std::vector<RowCell> SearchRowCells(const Catalog& catalog, const FileRecord& record, int dateOrder,
                                    FileRowWidths widths = {});

} // namespace shelfmap
