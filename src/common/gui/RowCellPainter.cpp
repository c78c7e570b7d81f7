#include "common/gui/RowCellPainter.h"

#include "common/gui/DisplayText.h"

#include <QFontMetrics>
#include <QPainter>

namespace shelfmap {

void DrawTextCell(QPainter& painter, int& x, int y, const std::string& text, int width, bool whole) {
    const QString padded = DisplayText(PadCellText(text, width, whole));
    const QFontMetrics metrics(painter.font());
    painter.drawText(QPoint(x, y + metrics.ascent()), padded);
    x += metrics.horizontalAdvance(padded);
}

void DrawIconCell(QPainter& painter, const QPixmap& bitmap, int& x, int y) {
    painter.drawPixmap(x + 1, y + 1, bitmap);
    x += 16;
}

void DrawWideIconCell(QPainter& painter, const QPixmap& bitmap, int& x, int y) {
    painter.drawPixmap(x + 1, y + 1, bitmap);
    x += 30;
}

QColor SetRowColours(QPainter& painter, const QPalette& palette, bool selected) {
    painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    return palette.color(selected ? QPalette::Highlight : QPalette::Base);
}

int DrawRowCells(QPainter& painter, const std::vector<RowCell>& cells, int x, int textY, int iconY,
                 const std::function<const QPixmap&(const std::string&)>& bitmapOf, const QColor& greyText) {
    for (const RowCell& cell : cells) {
        switch (cell.kind) {
        case CellKind::Text:
            if (cell.grey) {
                const QPen pen = painter.pen();
                painter.setPen(greyText);
                DrawTextCell(painter, x, textY, cell.text, cell.width, cell.whole);
                painter.setPen(pen);
            } else {
                DrawTextCell(painter, x, textY, cell.text, cell.width, cell.whole);
            }
            break;
        case CellKind::Icon: DrawIconCell(painter, bitmapOf(cell.bitmap), x, iconY); break;
        case CellKind::WideIcon: DrawWideIconCell(painter, bitmapOf(cell.bitmap), x, iconY); break;
        }
    }
    return x;
}

} // namespace shelfmap
