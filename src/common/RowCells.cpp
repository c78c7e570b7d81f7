#include "common/RowCells.h"

#include <algorithm>

namespace shelfmap {

std::string PadCellText(const std::string& text, int width, bool whole) {
    if (whole) {
        std::string padded = text;
        if (width > static_cast<int>(padded.size())) padded.append(size_t(width) - padded.size(), ' ');
        return padded;
    }
    std::string padded = text.substr(0, kCellTextMax);
    if (width > static_cast<int>(padded.size())) {
        const size_t blanks = std::min<size_t>(size_t(width) - padded.size(), kCellPadMax);
        padded.append(std::min(blanks, kCellTextMax - padded.size()), ' ');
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
