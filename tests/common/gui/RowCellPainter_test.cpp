// The owner-drawn rows advance by their cells' columns of the fixed-pitch font, so that a wide or
// composed name leaves the cells behind it where an ASCII name of as many columns leaves them.
#include "common/gui/RowCellPainter.h"

#include "support/gui/QtTestSupport.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace shelfmap;
using namespace shelfmap::test;

class RowCellPainterTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseQtTestFailureHook(); }

    void cellsEndAfterTheirColumns() {
        QImage image(2000, 40, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        const QPixmap bitmap(14, 14);
        const auto bitmapOf = [&bitmap](const std::string&) -> const QPixmap& { return bitmap; };
        const int columns = QFontMetrics(painter.font()).horizontalAdvance(QString(25, QLatin1Char(' ')));
        const std::string names[] = {
            "Ubersicht 2024.txt",
            "\xC3\x9C"
            "bersicht 2024.txt", // Ü composed
            "U\xCC\x88"
            "bersicht 2024.txt",                                          // Ü decomposed
            "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97s 2024.txt", // four wide ideographs
        };
        for (const std::string& name : names)
            for (const bool whole : {false, true}) {
                const RowCell cell = whole ? WholeTextCell(name, 25) : TextCell(name, 25);
                const int end = DrawRowCells(painter, {cell, IconCell("SIZE")}, 10, 0, 0, bitmapOf);
                QCOMPARE(end, 10 + columns + 16);
            }
    }
};

QTEST_MAIN(RowCellPainterTest)
#include "RowCellPainter_test.moc"
