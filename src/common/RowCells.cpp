#include "common/RowCells.h"

#include "common/ListingLine.h"

#include <algorithm>

namespace shelfmap {

std::string PadCellText(const std::string& text, int width, bool whole) {
    // Blanks go up to the cell's width in columns (DisplayWidth), so that a wide or composed
    // character does not move the cells behind it.
    if (whole) {
        std::string padded = text;
        const size_t columns = DisplayWidth(padded);
        if (width > static_cast<int>(columns)) padded.append(size_t(width) - columns, ' ');
        return padded;
    }
    std::string padded = text.substr(0, kCellTextMax);
    const size_t columns = DisplayWidth(padded);
    if (width > static_cast<int>(columns)) {
        const size_t blanks = std::min<size_t>(size_t(width) - columns, kCellPadMax);
        if (padded.size() < kCellTextMax) padded.append(std::min(blanks, kCellTextMax - padded.size()), ' ');
    }
    return padded;
}

std::string RowCellsText(const std::vector<RowCell>& cells) {
    std::string text;
    for (const RowCell& cell : cells) {
        if (cell.kind == CellKind::Text && cell.grey)
            text += "~" + PadCellText(cell.text, cell.width, cell.whole) + "~";
        else if (cell.kind == CellKind::Text)
            text += PadCellText(cell.text, cell.width, cell.whole);
        else
            text += "[" + cell.bitmap + "]";
    }
    return text;
}

} // namespace shelfmap
