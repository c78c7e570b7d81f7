#pragma once
// Drawing the rows of the owner-drawn lists of the catalog, disk and search windows. A row is
// drawn from left to right with one running x: text cells in the painter's current font and pen,
// padded with blanks to their width in columns and advancing x by those columns of the fixed-pitch
// font (common/ListingLine.h DisplayWidth);
// bitmap cells drawn one pixel right of and below (x, y), advancing x by 16 (27-pixel bitmaps: 30).

#include "common/RowCells.h"

#include <QColor>
#include <QPalette>
#include <QPixmap>

#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace shelfmap {

void DrawTextCell(QPainter& painter, int& x, int y, const std::string& text, int width, bool whole = false);
void DrawIconCell(QPainter& painter, const QPixmap& bitmap, int& x, int y);
void DrawWideIconCell(QPainter& painter, const QPixmap& bitmap, int& x, int y);

// The colours of a row: highlight text on highlight for a selected row, window text on window
// otherwise. Sets the pen and answers the background colour the row is to be filled with.
QColor SetRowColours(QPainter& painter, const QPalette& palette, bool selected);

// Draws the cells of a row starting at (x, textY) for text and (x, iconY) for the bitmaps and
// answers the right end x of the row. bitmapOf gives the list bitmap of a name; grey text cells
// are drawn in greyText.
int DrawRowCells(QPainter& painter, const std::vector<RowCell>& cells, int x, int textY, int iconY,
                 const std::function<const QPixmap&(const std::string&)>& bitmapOf,
                 const QColor& greyText = QColor(Qt::gray));

} // namespace shelfmap
