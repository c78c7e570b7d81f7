#include "views/CatalogRowCells.h"

#include "catalog/Catalog.h"
#include "common/ListingLine.h"
#include "common/TimeText.h"

#include <cstdio>

namespace shelfmap {
namespace {

std::string RightAligned10(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%10ld", static_cast<long>(value));
    return text;
}

} // namespace

std::vector<RowCell> CatalogRowCells(const Catalog& catalog, const VolumeRecord& volume, DisplayStyle style,
                                     int dateOrder) {
    std::vector<RowCell> cells{
        TextCell(catalog.VolumeNumberText(volume.number), 6),
        IconCell("DISK720"),
        TextCell(ShownText(FieldText(volume.label)), 13),
    };
    if (style == DisplayStyle::DiskData) {
        cells.push_back(IconCell("SIZE"));
        cells.push_back(TextCell(RightAligned10(volume.diskSize), 12));
        cells.push_back(IconCell("FREE"));
        cells.push_back(TextCell(RightAligned10(volume.freeSpace), 12));
        cells.push_back(IconCell("DATE"));
        cells.push_back(TextCell(DateText(volume.catalogued, dateOrder), 11));
        cells.push_back(IconCell("TIME"));
        cells.push_back(TextCell(TimeText(volume.catalogued), 9));
        cells.push_back(WideIconCell("DRIVE"));
        cells.push_back(TextCell(FieldText(volume.drive), 3));
    } else if (volume.comment != nullptr) {
        cells.push_back(IconCell("QMARK"));
        cells.push_back(TextCell(ShownText(FieldText(volume.comment->text)), 32));
    }
    return cells;
}

} // namespace shelfmap
