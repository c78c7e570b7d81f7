/*
 * Paints one list row from left to right. DrawRowCells passes a running x by reference to the
 * function for each cell's kind, which draws there and moves x to where the next cell starts, so
 * the order of the cells decides their places. Text cells that are not grey use the pen already in
 * the painter, so SetRowColours has to run first.
 */
#include "common/gui/RowCellPainter.h"

#include "common/ListingLine.h"
#include "common/gui/DisplayText.h"

#include <QFontMetrics>
#include <QPainter>

namespace shelfmap {

void DrawTextCell(QPainter& painter, int& x, int y, const std::string& text, int width, bool whole) {
    const std::string padded = PadCellText(text, width, whole);
    const QFontMetrics metrics(painter.font());
    // y is the top of the text line, but drawText takes the baseline, hence the added ascent.
    painter.drawText(QPoint(x, y + metrics.ascent()), DisplayText(padded));
    // The list's font has a fixed pitch: the cell ends after its columns of that pitch, whatever
    // the glyphs of a fallback font (a Chinese name, say) measure, so the next cells line up.
    x += metrics.horizontalAdvance(QString(static_cast<qsizetype>(DisplayWidth(padded)), QLatin1Char(' ')));
}

void DrawIconCell(QPainter& painter, const QPixmap& bitmap, int& x, int y) {
    painter.drawPixmap(x + 1, y + 1, bitmap);
    x += 16;
}

void DrawWideIconCell(QPainter& painter, const QPixmap& bitmap, int& x, int y) {
    painter.drawPixmap(x + 1, y + 1, bitmap);
    // One pixel of offset, 27 of bitmap and 2 of gap make 30.
    x += 30;
}

QColor SetRowColours(QPainter& painter, const QPalette& palette, bool selected) {
    painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    return palette.color(selected ? QPalette::Highlight : QPalette::Base);
}

int DrawRowCells(QPainter& painter, const std::vector<RowCell>& cells, int x, int textY, int iconY,
                 const std::function<const QPixmap&(const std::string&)>& bitmapOf, const QColor& greyText) {
    // From x = 0, an icon and then a wide icon are drawn at 1 and 17 and leave x at 46.
    for (const RowCell& cell : cells) {
        switch (cell.kind) {
        case CellKind::Text:
            if (cell.grey) {
                // The row's pen is kept and put back, or the text cells after a grey one would be
                // grey too.
                const QPen pen = painter.pen();
                painter.setPen(greyText);
                DrawTextCell(painter, x, textY, cell.text, cell.width, cell.whole);
                painter.setPen(pen);
            } else {
                DrawTextCell(painter, x, textY, cell.text, cell.width, cell.whole);
            }
            break;
        case CellKind::Icon:
            DrawIconCell(painter, bitmapOf(cell.bitmap), x, iconY);
            break;
        case CellKind::WideIcon:
            DrawWideIconCell(painter, bitmapOf(cell.bitmap), x, iconY);
            break;
        }
    }
    return x;
}

} // namespace shelfmap
