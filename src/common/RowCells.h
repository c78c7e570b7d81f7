#pragma once
// The cells of a row of the owner-drawn lists (catalog, disk and search windows), apart from the
// drawing itself: a row is a sequence of text cells of a given width in characters and bitmap
// cells, drawn from left to right with one running x (common/gui/RowCellPainter.h).

#include <cstddef>
#include <string>
#include <vector>

namespace shelfmap {

inline constexpr int kCellPadMax = 32; // the most blanks a text cell appends
// The disk and search windows draw at most this many rows; records found beyond it are counted
// (and go into the statistics) but get no row, which bounds the list whatever the catalog holds.
inline constexpr size_t kDisplayLimit = 3000;
inline constexpr size_t kCellTextMax = 101; // the longest padded cell text

// The text of a cell: the text with blanks appended up to width columns (common/ListingLine.h
// DisplayWidth: a wide character counts two, a combining mark none), at most kCellPadMax of them
// and the whole at most kCellTextMax bytes. A text of width columns or more is not cut. A whole
// cell (a real name, whose column is as wide as its longest name) is padded to its full width and
// never cut.
std::string PadCellText(const std::string& text, int width, bool whole = false);

enum class CellKind {
    Text,     // a text of `width` characters
    Icon,     // a 14 x 14 list bitmap; advances x by 16 pixels
    WideIcon, // a 27 x 14 list bitmap (DRIVE); advances x by 30 pixels
};

struct RowCell {
    CellKind kind = CellKind::Text;
    std::string text;   // Text: the content
    int width = 0;      // Text: the cell's width in columns
    std::string bitmap; // Icon, WideIcon: the list bitmap's name (FOLDER, DATE, DRIVE, ...)
    bool grey = false;  // Text: drawn in the grey-text colour (the name of an archive member)
    bool whole = false; // Text: padded in full and never cut (PadCellText)
};

inline RowCell TextCell(std::string text, int width) {
    return {CellKind::Text, std::move(text), width, {}};
}
inline RowCell GreyTextCell(std::string text, int width) {
    return {CellKind::Text, std::move(text), width, {}, true};
}
// A text cell padded in full: the columns of real names.
inline RowCell WholeTextCell(std::string text, int width, bool grey = false) {
    return {CellKind::Text, std::move(text), width, {}, grey, true};
}
inline RowCell IconCell(std::string bitmap) {
    return {CellKind::Icon, {}, 0, std::move(bitmap)};
}
inline RowCell WideIconCell(std::string bitmap) {
    return {CellKind::WideIcon, {}, 0, std::move(bitmap)};
}

// The row as plain text: each text cell padded (a grey one inside "~...~"), each bitmap cell as
// "[NAME]". For tests and for
// the accessible text of a row.
std::string RowCellsText(const std::vector<RowCell>& cells);

} // namespace shelfmap
