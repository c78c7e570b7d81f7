// The frame's status bar: the active window's row count, the selected file's size, date and time
// (the real size with Long Names on, the DOS size off), the catalog's name with its modified mark,
// kept current as windows are activated, the selection moves, Long Names is switched and the
// catalog is saved.
#include "frame/gui/FrameStatusBar.h"

#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "frame/gui/MainFrame.h"
#include "search/ComplexSearch.h"
#include "search/gui/SearchWindow.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/DiskWindow.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

DiskWindow* OpenDisk(FrameFixture& f, int row) {
    CatalogWindow& catalog = f.frame->GetCatalogWindow();
    f.frame->Area().setActiveSubWindow(catalog.SubWindow());
    catalog.List().SetSelected(row);
    catalog.setFocus();
    f.frame->SendCommand(c::VolumeContents);
    return qobject_cast<DiskWindow*>(f.frame->Area().activeSubWindow()->widget());
}

void SetLongNames(FrameFixture& f, bool on) {
    if (f.frame->GetCatalog().longNames != on) f.frame->SendCommand(c::LongNames);
}

} // namespace

class FrameStatusBarTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SearchWindow::SetProgressDelay(std::chrono::milliseconds(60000)); }

    void followsTheActiveWindowAndItsSelection_data() {
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<QString>("bigSize");
        QTest::newRow("long names") << true << QStringLiteral("6000000000 bytes");
        QTest::newRow("DOS names") << false << QStringLiteral("2147483647 bytes");
    }
    void followsTheActiveWindowAndItsSelection() {
        QFETCH(bool, longNames);
        QFETCH(QString, bigSize);
        FrameFixture f;
        SetLongNames(f, longNames);
        FrameStatusBar& status = f.frame->Status();
        QCOMPARE(status.RowsText(), QStringLiteral("0 rows"));
        QCOMPARE(status.SelectionText(), QString());
        QCOMPARE(status.CatalogText(), QStringLiteral("New Catalog"));

        Catalog& cat = f.frame->GetCatalog();
        f.AddVolume("ONE");
        f.AddVolume("TWO");
        // A disk added shows in the count of the catalog window's rows and marks the catalog.
        QCOMPARE(status.RowsText(), QStringLiteral("2 rows"));
        QCOMPARE(status.CatalogText(), QStringLiteral("New Catalog (modified)"));
        AddStampedFile(cat, 1, "A.TXT", nullptr, 5, PackStamp(1993, 3, 7, 9, 5, 0));
        FileRecord* big =
            AddStampedFile(cat, 1, "BIG~1.MP4", nullptr, 2147483647, PackStamp(2024, 12, 24, 18, 30, 2));
        cat.Extensions().SetRealName(*big, "big film.mp4");
        cat.Extensions().SetRealSize(*big, 6'000'000'000);
        AddStampedFile(cat, 2, "ONLY.TXT", nullptr, 1, PackStamp(1993, 3, 7, 9, 5, 0));

        DiskWindow* disk = OpenDisk(f, 0);
        QVERIFY(disk != nullptr);
        QCOMPARE(status.RowsText(), QStringLiteral("2 rows"));
        QCOMPARE(status.SelectionText(), QStringLiteral("5 bytes  03/07/1993  09:05:00")); // the first row
        QTest::keyClick(&disk->List(), Qt::Key_Down);
        QCOMPARE(status.SelectionText(), bigSize + QStringLiteral("  12/24/2024  18:30:02"));

        // Switching Long Names shows the other size of the same selection.
        f.frame->SendCommand(c::LongNames);
        QCOMPARE(status.SelectionText(),
                 (longNames ? QStringLiteral("2147483647 bytes") : QStringLiteral("6000000000 bytes")) +
                     QStringLiteral("  12/24/2024  18:30:02"));

        // The other disk's window, then the catalog window again: their rows, no file selected.
        OpenDisk(f, 1);
        QCOMPARE(status.RowsText(), QStringLiteral("1 row"));
        f.frame->Area().setActiveSubWindow(f.frame->GetCatalogWindow().SubWindow());
        QCOMPARE(status.RowsText(), QStringLiteral("2 rows"));
        QCOMPARE(status.SelectionText(), QString());
        f.frame->Area().setActiveSubWindow(disk->SubWindow());
        QCOMPARE(status.RowsText(), QStringLiteral("2 rows"));
        QVERIFY(status.SelectionText().endsWith(QStringLiteral("  12/24/2024  18:30:02")));

        // A search window counts its own rows.
        SearchCriteria criteria;
        SetField(criteria.pattern, "*.TXT");
        auto* search = new SearchWindow(*f.frame, QStringLiteral("SIMPLE: *.TXT"), criteria);
        f.frame->AddChild(search);
        f.frame->Area().setActiveSubWindow(search->SubWindow());
        QCOMPARE(status.RowsText(), QStringLiteral("2 rows"));
        QCOMPARE(status.SelectionText(), QStringLiteral("5 bytes  03/07/1993  09:05:00"));

        // Records deleted under the active window leave its count at once.
        cat.DeleteFileRecord(const_cast<FileRecord*>(search->Record(0)));
        QCOMPARE(status.RowsText(), QStringLiteral("1 row"));
    }

    // Saving clears the mark, and the bar shows the file's name without its folders.
    void savedCatalogLosesItsModifiedMark() {
        FrameFixture f;
        f.AddVolume("ONE"); // the row first, then the mark, as Add Disk does
        QCOMPARE(f.frame->Status().RowsText(), QStringLiteral("1 row"));
        QTRY_COMPARE(f.frame->Status().CatalogText(), QStringLiteral("New Catalog (modified)"));
        f.dialogs.AnswerSaveAs(f.home.File("shelf.cat"));
        QVERIFY(f.frame->SendCommand(c::SaveCatalogAs));
        QVERIFY(!f.frame->GetCatalog().modified);
        QCOMPARE(f.frame->Status().CatalogText(), QStringLiteral("shelf.cat"));
    }

    // The bar is the frame's own, and its texts are in it.
    void textsAreInTheFramesStatusBar() {
        FrameFixture f;
        f.AddVolume("ONE");
        QCoreApplication::processEvents();
        QStringList shown;
        for (const QLabel* label : f.frame->statusBar()->findChildren<QLabel*>())
            shown << label->text();
        QVERIFY(shown.contains(QStringLiteral("1 row")));
        QVERIFY(shown.contains(QStringLiteral("New Catalog (modified)")));
    }
};

QTEST_MAIN(FrameStatusBarTest)
#include "FrameStatusBar_test.moc"
