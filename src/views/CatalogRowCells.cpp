/*
 * Measures the columns of the catalog window and turns a volume into the cells of its row. The
 * measuring walks the whole catalog, so it is meant to run once for a list and its result to be
 * handed to each CatalogRowCells call; rows built with different widths would not line up.
 */
#include "views/CatalogRowCells.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/ListingLine.h"
#include "common/TimeText.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace shelfmap {
namespace {

// Width is a minimum, and a longer number is written whole. A 64-bit value takes at most 20
// characters, and so do the widths measured below, so 32 bytes hold the text and its end.
std::string RightAligned(int64_t value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%*lld", width, static_cast<long long>(value));
    return text;
}

} // namespace

CatalogColumnWidths CatalogColumnWidthsFor(const Catalog& catalog) {
    CatalogColumnWidths widths;
    if (!catalog.longNames) return widths;
    const auto digits = [](int64_t value) { return static_cast<int>(std::to_string(value).size()); };
    for (const VolumeRecord& volume : catalog.Volumes()) {
        // The 1 added keeps a blank behind the widest label: 20 columns give a cell of 21, while
        // one of 12 or fewer leaves the 13 as it is.
        widths.label =
            std::max(widths.label, static_cast<int>(DisplayWidth(VolumeLabel(catalog, volume))) + 1);
        widths.sizeDigits = std::max({widths.sizeDigits, digits(VolumeDiskSize(catalog, volume)),
                                      digits(VolumeFreeSpace(catalog, volume))});
    }
    return widths;
}

std::vector<RowCell> CatalogRowCells(const Catalog& catalog, const VolumeRecord& volume, DisplayStyle style,
                                     int dateOrder, CatalogColumnWidths widths) {
    std::string label = ShownText(VolumeLabel(catalog, volume));
    // Only the chosen side of the conditional runs, so label is moved from once; it is empty or
    // unspecified afterwards and must not be read below.
    std::vector<RowCell> cells{
        TextCell(catalog.VolumeNumberText(volume.number), 6),
        IconCell("DISK720"),
        catalog.longNames ? WholeTextCell(std::move(label), widths.label)
                          : TextCell(std::move(label), widths.label),
    };
    if (style == DisplayStyle::DiskData) {
        const int digits = widths.sizeDigits;
        cells.push_back(IconCell("SIZE"));
        // The number is filled to the digits and the cell is two wider: with 10 digits, 720
        // becomes seven blanks and "720" in a cell of 12.
        cells.push_back(TextCell(RightAligned(VolumeDiskSize(catalog, volume), digits), digits + 2));
        cells.push_back(IconCell("FREE"));
        cells.push_back(TextCell(RightAligned(VolumeFreeSpace(catalog, volume), digits), digits + 2));
        cells.push_back(IconCell("DATE"));
        cells.push_back(TextCell(DateText(volume.catalogued, dateOrder), 11));
        cells.push_back(IconCell("TIME"));
        cells.push_back(TextCell(TimeText(volume.catalogued), 9));
        cells.push_back(WideIconCell("DRIVE"));
        cells.push_back(TextCell(FieldText(volume.drive), 3));
    } else if (volume.comment != nullptr) {
        cells.push_back(IconCell("QMARK"));
        cells.push_back(TextCell(ShownText(VolumeComment(catalog, volume)), 32));
    }
    return cells;
}

} // namespace shelfmap
