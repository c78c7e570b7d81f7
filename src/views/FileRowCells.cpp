/*
 * Builds the cells of a file's row as plain data, leaving the painting to others. Both row
 * builders start with the same icon and name cells and end with the same size, date, time, drive
 * and path cells; the search row puts the volume's number and label between the two groups. The
 * widths of name and label come from the caller, who gets them from RowWidthsFor over all the rows
 * of a window. The path comes last because its length differs from row to row and nothing behind
 * it has to line up.
 */
#include "views/FileRowCells.h"

#include "catalog/Catalog.h"
#include "catalog/FileColumns.h"
#include "catalog/RecordNames.h"
#include "common/ListingLine.h"
#include "common/TimeText.h"
#include "views/FileIcon.h"

#include <algorithm>
#include <cstdio>

namespace shelfmap {
namespace {

// Other leaves the switch to share the last return, which also serves a value outside the
// enumeration.
const char* IconBitmap(FileIcon icon) {
    switch (icon) {
    case FileIcon::Folder:
        return "FOLDER";
    case FileIcon::Program:
        return "EXEFILE";
    case FileIcon::Picture:
        return "PICTURE";
    case FileIcon::Archive:
        return "ZIP";
    case FileIcon::Other:
        break;
    }
    return "OTHER";
}

// The two naming modes use different kinds of cell: with long names the grey of an archive member
// is an argument of the one call, otherwise it selects another function.
void AddNameCells(std::vector<RowCell>& cells, const Catalog& catalog, const FileRecord& record, int width) {
    cells.push_back(IconCell(IconBitmap(ClassifyFile(record))));
    std::string name = ShownText(RecordName(catalog, record));
    if (catalog.longNames)
        cells.push_back(WholeTextCell(std::move(name), width, IsArchiveMember(record)));
    else
        cells.push_back(IsArchiveMember(record) ? GreyTextCell(std::move(name), width)
                                                : TextCell(std::move(name), width));
}

void AddFileCells(std::vector<RowCell>& cells, const Catalog& catalog, const FileRecord& record,
                  int dateOrder) {
    // The buffer holds the longest 64-bit number, 20 characters with its sign, and the terminator.
    // The 9 is a least width: 1234 gets five blanks in front, while a number of ten digits is
    // written in full.
    char size[24];
    std::snprintf(size, sizeof size, "%9lld", static_cast<long long>(RecordSize(catalog, record)));
    cells.push_back(IconCell("SIZE"));
    cells.push_back(TextCell(size, 12));
    cells.push_back(IconCell("DATE"));
    cells.push_back(TextCell(DateText(record.stamp, dateOrder), 11));
    cells.push_back(IconCell("TIME"));
    cells.push_back(TextCell(TimeText(record.stamp), 9));
    cells.push_back(WideIconCell("DRIVE"));
    // A volume that is not found still gets its cell, with an empty text, so the path cells keep
    // their position in the row.
    const VolumeRecord* volume = catalog.FindVolume(record.volume);
    cells.push_back(TextCell(volume != nullptr ? FieldText(volume->drive) : std::string(), 3));

    // The ancestors from the top down; the chain is bounded as the path texts bound it, so a
    // damaged chain of parents cannot make a row endless.
    std::vector<const FileRecord*> above;
    // The parent pointer is followed only where parentId is not 0; 0 marks the top. For a file in
    // B inside A the vector receives B, then A, which is why it is read backwards below.
    for (const FileRecord* p = record.parentId != 0 ? record.parent : nullptr;
         p != nullptr && above.size() < kMaxPathText; p = p->parentId != 0 ? p->parent : nullptr)
        above.push_back(p);
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        cells.push_back(IconCell((*it)->kind == FileKind::Directory ? "FOLDER" : "ZIP"));
        std::string name = ShownText(RecordName(catalog, **it));
        // The width is measured before the name is moved into its cell; afterwards the string no
        // longer holds it.
        const int width = static_cast<int>(DisplayWidth(name));
        cells.push_back(catalog.longNames ? WholeTextCell(std::move(name), width)
                                          : TextCell(std::move(name), width));
    }
}

} // namespace

FileRowWidths RowWidthsFor(const Catalog& catalog, const std::vector<const FileRecord*>& rows) {
    // The columns of the Copy lines, and one blank more: a cell holds its text and a blank.
    const FileColumns columns = FileColumnsOf(catalog, rows);
    // A longest name of 12 characters gives a cell of 13, the default in FileRowWidths.
    return {static_cast<int>(columns.name) + 1, static_cast<int>(columns.label) + 1};
}

std::vector<RowCell> DiskRowCells(const Catalog& catalog, const FileRecord& record, int dateOrder,
                                  FileRowWidths widths) {
    std::vector<RowCell> cells;
    // Ten cells are fixed and each step of the path adds two, so three steps fit before the vector
    // has to grow. The search row has thirteen fixed cells and reserves 20 for the same depth.
    cells.reserve(16);
    AddNameCells(cells, catalog, record, widths.name);
    AddFileCells(cells, catalog, record, dateOrder);
    return cells;
}

std::vector<RowCell> SearchRowCells(const Catalog& catalog, const FileRecord& record, int dateOrder,
                                    FileRowWidths widths) {
    std::vector<RowCell> cells;
    cells.reserve(20);
    AddNameCells(cells, catalog, record, widths.name);
    cells.push_back(TextCell(catalog.VolumeNumberText(record.volume), 6));
    cells.push_back(IconCell("DISK720"));
    std::string label = ShownText(VolumeLabelPadded(catalog, record.volume));
    cells.push_back(catalog.longNames ? WholeTextCell(std::move(label), widths.label)
                                      : TextCell(std::move(label), widths.label));
    AddFileCells(cells, catalog, record, dateOrder);
    return cells;
}

} // namespace shelfmap
