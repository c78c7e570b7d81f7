// Windows the program sizes itself stay inside the available area of their screen. The test runs
// at a scale factor of 2, so that the offscreen screen of 800 x 800 pixels is 400 x 400 and sizes
// that fit a desktop do not: a plain window asked too large, a template dialog whose template is
// larger than the screen or placed beyond its edge, and the file dialogs, which open wide enough
// for their detail view's columns where the screen allows it.
#include "common/gui/ScreenFit.h"

#include "common/gui/FileDialogs.h"
#include "common/gui/TemplateDialog.h"
#include "support/gui/QtTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <algorithm>

using namespace shelfmap;
using namespace shelfmap::test;

namespace {

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(Available().size(), QSize(400, 400)); }

    void fitInsideCutsAndMovesAsLittleAsNeeded_data() {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("fitted");
        const QRect area(10, 20, 400, 300);
        QTest::newRow("inside: unchanged") << QRect(50, 60, 100, 80) << area << QRect(50, 60, 100, 80);
        QTest::newRow("beyond the right and bottom: moved back")
            << QRect(380, 300, 100, 80) << area << QRect(310, 240, 100, 80);
        QTest::newRow("above and left: moved in")
            << QRect(-50, -5, 100, 80) << area << QRect(10, 20, 100, 80);
        QTest::newRow("too wide: cut to the area's width")
            << QRect(100, 30, 900, 80) << area << QRect(10, 30, 400, 80);
        QTest::newRow("too tall and wide: the whole area")
            << QRect(0, 0, 1440, 1040) << area << QRect(10, 20, 400, 300);
        QTest::newRow("no area: unchanged") << QRect(0, 0, 1440, 1040) << QRect() << QRect(0, 0, 1440, 1040);
    }
    void fitInsideCutsAndMovesAsLittleAsNeeded() {
        QFETCH(QRect, wanted);
        QFETCH(QRect, area);
        QFETCH(QRect, fitted);
        QCOMPARE(FitInside(wanted, area), fitted);
    }

    // The room leaves space for a window manager's frame, and is part of the available area.
    void roomLiesInsideTheAvailableArea() {
        QWidget window;
        const QRect room = WindowRoom(window);
        QVERIFY(!room.isEmpty());
        QVERIFY(Available().contains(room));
        QVERIFY(room.height() < Available().height());
    }

    void windowAskedLargerEndsInsideTheScreen() {
        QWidget window;
        ResizeWithinScreen(window, QSize(720, 520)); // the help window's size
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(Available().contains(window.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                              .arg(window.x())
                                                                              .arg(window.y())
                                                                              .arg(window.width())
                                                                              .arg(window.height())));
        // A size that fits is kept.
        QWidget small;
        ResizeWithinScreen(small, QSize(120, 90));
        QCOMPARE(small.size(), QSize(120, 90));
    }

    void placedWindowIsMovedIn() {
        QWidget window;
        PlaceWithinScreen(window, QPoint(350, 250), QSize(200, 100), false);
        QCOMPARE(window.size(), QSize(200, 100));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(Available().contains(window.geometry()));
        // Where it fits it stays where it was asked to be.
        QWidget fits;
        PlaceWithinScreen(fits, QPoint(30, 40), QSize(100, 50), false);
        QCOMPARE(fits.pos(), QPoint(30, 40));
    }

    // A template larger than the screen keeps a fixed size, the screen's; one placed beyond the
    // edge of the screen comes back onto it.
    void templateDialogStaysOnTheScreen() {
        TemplateDialog large(test::ParsedTemplate("dialog BIG 0 0 600 400 \"Big\" caption\n"
                                                  "control 1 defbutton 10 10 40 14 \"OK\"\n"),
                             nullptr);
        QVERIFY(large.width() <= Available().width());
        QVERIFY(large.height() < Available().height());
        QCOMPARE(large.minimumSize(), large.maximumSize());
        large.show();
        QVERIFY(QTest::qWaitForWindowExposed(&large));
        QVERIFY(Available().contains(large.frameGeometry()));

        TemplateDialog far(test::ParsedTemplate("dialog FAR 500 400 40 30 \"Far\" caption\n"), nullptr);
        const QSize templateSize = far.size();
        far.show();
        QVERIFY(QTest::qWaitForWindowExposed(&far));
        QVERIFY(Available().contains(far.frameGeometry()));
        QCOMPARE(far.size(), templateSize); // it fitted: only moved
    }

    // File Open is the Qt dialog here: it opens as large as its room allows (at most what its
    // detail view needs), and its Size, Type and Date Modified columns are as wide as what they
    // show, not cut off.
    void fileDialogOpensWideButInsideTheScreen() {
        QTemporaryDir folder;
        QFile catalog(folder.filePath(QStringLiteral("c.cat")));
        QVERIFY(catalog.open(QIODevice::WriteOnly));
        catalog.write(QByteArray(768923, 'x'));
        catalog.close();
        const QString before = QDir::currentPath();
        QDir::setCurrent(folder.path());
        QRect geometry;
        bool listed = false;
        QList<int> shortOf; // for each of columns 1 to 3, how much narrower than its contents
        WhenModalShows([&](QWidget* dialog) {
            geometry = dialog->frameGeometry();
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (view != nullptr) {
                listed = QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; });
                QCoreApplication::processEvents();
                // A cell's text needs its width and the margins of the cell beside it.
                const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
                for (int column = 1; column <= 3; ++column) {
                    int widest = 0;
                    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                        const QModelIndex cell = view->model()->index(row, column, view->rootIndex());
                        widest =
                            std::max(widest, view->fontMetrics().horizontalAdvance(cell.data().toString()));
                    }
                    shortOf << widest + margins - view->header()->sectionSize(column);
                }
            }
            qobject_cast<QDialog*>(dialog)->reject();
        });
        const std::optional<QString> chosen = ChooseFileToOpen(nullptr, QStringLiteral("*.cat"));
        QDir::setCurrent(before);
        QVERIFY(!chosen);
        QVERIFY(Available().contains(geometry));
        // On this small screen it takes nearly all of the room there is.
        QVERIFY(geometry.width() >= Available().width() * 9 / 10);
        QVERIFY(listed);
        QCOMPARE(shortOf.size(), 3);
        for (int lack : shortOf)
            QVERIFY2(lack <= 0, qPrintable(QStringLiteral("a column %1 pixels too narrow").arg(lack)));
    }
};

int main(int argc, char** argv) {
    // The screen at twice the scale: 400 x 400 device-independent pixels.
    qputenv("QT_SCALE_FACTOR", "2");
    // The file dialog keeps its column widths in the user's settings (QtProject.conf): the test
    // starts from none and leaves the user's alone.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication application(argc, argv);
    ScreenFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScreenFit_test.moc"
