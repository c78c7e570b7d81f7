// The catalog window: the four sort orders with their tie-breaks, both display styles, the row
// cells, Copy, Statistics, the horizontal extent that only grows, rebuilding, and the double-click
// that asks for the volume's contents.
#include "views/gui/CatalogWindow.h"

#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "common/Settings.h"
#include "frame/gui/MainFrame.h"
#include "platform/ProgramDirectory.h"
#include "print/FakePrinter.h"
#include "support/gui/QtTestSupport.h"
#include "views/gui/StatisticsDialogs.h"
#include "views/gui/WindowResources.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <fstream>
#include <memory>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

// Packs a stamp with the date in the high 16 bits and the time in the low 16, so comparing two
// stamps as plain numbers compares them in time. 1994-06-30 13:45 gives 14 << 9 | 6 << 5 | 30 =
// 7390 above 13 << 11 | 45 << 5 = 28064. The seconds stay 0, and the year must be 1980 or later
// because the subtraction is unsigned.
constexpr uint32_t Stamp(unsigned year, unsigned month, unsigned day, unsigned hour = 0,
                         unsigned minute = 0) {
    return ((year - 1980u) << 9 | month << 5 | day) << 16 | (hour << 11 | minute << 5);
}

// Four volumes with equal free space, labels and stamps among them, so that every order needs
// its tie-break.
void FillCatalog(MainFrame& frame) {
    Catalog& cat = frame.GetCatalog();
    struct Spec {
        uint16_t number;
        const char* label;
        int32_t free;
        uint32_t stamp;
    };
    // Volume 4 is added before volume 1 although they share label, free space and stamp, so an
    // order that merely kept insertion order for equals would fail the tests.
    const Spec specs[] = {{4, "BRAVO", 100, Stamp(1993, 1, 1)},
                          {1, "BRAVO", 100, Stamp(1993, 1, 1)},
                          {3, "ALPHA", 50, Stamp(1994, 6, 30, 13, 45)},
                          {2, "CHARLIE", 100, Stamp(1992, 5, 5)}};
    for (const Spec& s : specs) {
        VolumeRecord* v = AddVolume(cat, s.number, s.label);
        v->freeSpace = s.free;
        v->catalogued = s.stamp;
    }
    // The records went straight into the catalog, which does not put rows in the window's list;
    // without this call the list would stay empty.
    frame.GetCatalogWindow().Rebuild();
}

// Reads the volume numbers from the list's items in row order, top to bottom. The cast is
// unchecked, so it holds only while the items are volume records.
QList<int> Numbers(const CatalogWindow& window) {
    QList<int> numbers;
    for (int i = 0; i < window.List().Count(); ++i)
        numbers << static_cast<const VolumeRecord*>(window.List().Item(i))->number;
    return numbers;
}

// Paints the list once, as the screen would.
void Paint(CatalogWindow& window) {
    QCoreApplication::processEvents(); // the rows are laid out once control is back in the event loop
    (void)window.List().viewport()->grab();
    QCoreApplication::processEvents();
}

// A disk window of the volume numbered volume (0: of none).
class DiskStandIn : public ChildWindow {
public:
    DiskStandIn(MainFrame& frame, const QString& title, uint16_t volume = 0)
        : ChildWindow(frame, WindowKind::Disk), volume_(volume) {
        SetTitle(title);
    }
    // The test against 0 keeps a window of no volume from matching, even when it is asked about
    // volume 0.
    bool ShowsVolume(uint16_t volume) const override { return volume_ != 0 && volume == volume_; }

private:
    uint16_t volume_;
};

} // namespace

// Qt Test calls init and cleanup around each test function, and around each data row of a
// data-driven one, so every run gets its own FrameTestScope and builds its own MainFrame inside
// it.
class CatalogWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FrameTestScope> scope;

private slots:
    void initTestCase() {
        UseQtTestFailureHook();
        InitWindowResources();
    }
    void init() { scope = std::make_unique<FrameTestScope>(); }
    // By now the test function has returned and its local MainFrame is destroyed, so the scope
    // outlives the frame.
    void cleanup() { scope.reset(); }

    // The column names and types must match the QFETCH lines of the test. Of the four volumes only
    // number 3 has 50 free, so it leads by free space and 1, 2, 4 follow by number; by label the
    // two BRAVOs come as 1, 4 between ALPHA and CHARLIE.
    void sortOrdersWithTheirTieBreaks_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("Disk Number") << c::CatalogByNumber << QList<int>{1, 2, 3, 4};
        QTest::newRow("Disk Free Space, equal by number") << c::CatalogByFreeSpace << QList<int>{3, 1, 2, 4};
        QTest::newRow("Disk Name, equal by number") << c::CatalogByLabel << QList<int>{3, 1, 4, 2};
        QTest::newRow("Catalog Date, equal by number") << c::CatalogByCatalogued << QList<int>{2, 1, 4, 3};
    }
    void sortOrdersWithTheirTieBreaks() {
        QFETCH(int, command);
        QFETCH(QList<int>, numbers);
        MainFrame frame;
        frame.show();
        FillCatalog(frame);
        frame.SendCommand(command);
        QCOMPARE(Numbers(frame.GetCatalogWindow()), numbers);
        // A volume added afterwards is placed by the same comparison.
        VolumeRecord* added = AddVolume(frame.GetCatalog(), 5, "ALPHA");
        added->freeSpace = 50;
        added->catalogued = Stamp(1994, 6, 30, 13, 45);
        frame.GetCatalogWindow().AddVolumeRow(added);
        // Taken before Rebuild, so that the place found for a single added row is compared with a
        // full sort; read later, both sides would come from the sort.
        const QList<int> after = Numbers(frame.GetCatalogWindow());
        frame.GetCatalogWindow().Rebuild();
        QCOMPARE(after, Numbers(frame.GetCatalogWindow()));
    }

    void rowsInBothDisplayStyles() {
        MainFrame frame;
        frame.show();
        FillCatalog(frame);
        VolumeRecord* alpha = frame.GetCatalog().FindVolume(3);
        alpha->diskSize = 1457664;
        SetField(alpha->drive, "b:");
        AddComment(frame.GetCatalog(), alpha, "Letters 1994");
        // By label ALPHA comes first, which makes volume 3, the one given a drive and a comment,
        // row 0 in the checks below.
        frame.SendCommand(c::CatalogByLabel);
        CatalogWindow& window = frame.GetCatalogWindow();
        QCOMPARE(
            window.RowText(0),
            QStringLiteral("    3 [DISK720]ALPHA        [SIZE]   1457664  [FREE]        50  [DATE]06/30/1994 "
                           "[TIME]13:45:00 [DRIVE]b: "));
        frame.SendCommand(c::StyleDiskComments);
        // The comment is padded to 32 columns: the 12 characters of "Letters 1994" and 20 spaces.
        QCOMPARE(window.RowText(0),
                 QStringLiteral("    3 [DISK720]ALPHA        [QMARK]Letters 1994") + QString(20, ' '));
        QCOMPARE(window.RowText(1), QStringLiteral("    1 [DISK720]BRAVO        ")); // no comment: no QMARK
        // Order 2 writes the year first. The style goes back to disk data before the check because
        // the comment style shows no date.
        Options().dateOrder = 2;
        frame.SendCommand(c::StyleDiskData);
        QVERIFY(window.RowText(0).contains(QLatin1String("[DATE]1994/06/30 ")));
    }

    void copyPutsTheRowsOnTheClipboard() {
        MainFrame frame;
        frame.show();
        QClipboard* clipboard = QGuiApplication::clipboard();
        // A known text tells a Copy that leaves the clipboard alone from one that clears it.
        clipboard->setText(QStringLiteral("unchanged"));
        frame.GetCatalogWindow().Copy(); // an empty list copies nothing
        QCOMPARE(clipboard->text(), QStringLiteral("unchanged"));

        FillCatalog(frame);
        AddComment(frame.GetCatalog(), frame.GetCatalog().FindVolume(2), "Spare");
        frame.SendCommand(c::CatalogByFreeSpace);
        frame.SendCommand(c::Copy);
        // All rows are copied in the order of the list, not just a selected one, and each ends in
        // a carriage return and a line feed, the last one too.
        QCOMPARE(clipboard->text(),
                 QStringLiteral("    3 ALPHA           1457664         50 06/30/1994 a:\r\n"
                                "    1 BRAVO           1457664        100 01/01/1993 a:\r\n"
                                "    2 CHARLIE         1457664        100 05/05/1992 a:\r\n"
                                "    4 BRAVO           1457664        100 01/01/1993 a:\r\n"));
        frame.SendCommand(c::StyleDiskComments);
        frame.SendCommand(c::Copy);
        QCOMPARE(clipboard->text(),
                 QStringLiteral("    3 ALPHA        \r\n"
                                "    1 BRAVO        \r\n"
                                "    2 CHARLIE        =  Spare                           \r\n"
                                "    4 BRAVO        \r\n"));
    }

    void horizontalExtentOnlyGrows() {
        MainFrame frame;
        frame.resize(300, 300);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        FillCatalog(frame);
        CatalogWindow& window = frame.GetCatalogWindow();
        // Makes the view narrower than a data row, so there is something to scroll horizontally.
        window.SubWindow()->resize(250, 200);
        // Row widths are measured while painting, so the maximum is still 0 though the list
        // already has its rows.
        QCOMPARE(window.MaxRowWidth(), 0);
        Paint(window);
        const int wide = window.MaxRowWidth();
        QVERIFY2(wide > 250, qPrintable(QString::number(wide)));
        // The extent is the widest painted row plus a margin of 8 pixels.
        QCOMPARE(window.List().HorizontalExtent(), wide + 8);
        // The scroll bar's range may follow only after further events, hence the retrying compare.
        // Its maximum is the part that does not fit: a row of 400 pixels in a viewport of 240
        // gives 408 - 240 = 168.
        QTRY_COMPARE(window.List().horizontalScrollBar()->maximum(),
                     wide + 8 - window.List().viewport()->width());

        frame.SendCommand(c::StyleDiskComments); // narrower rows
        Paint(window);
        QCOMPARE(window.MaxRowWidth(), wide);
        QCOMPARE(window.List().HorizontalExtent(), wide + 8);
        // Refreshing the list keeps the extent as well, even though only the narrower rows are
        // painted afterwards.
        frame.SendCommand(c::CatalogRefresh);
        Paint(window);
        QCOMPARE(window.List().HorizontalExtent(), wide + 8);
    }

    void printTheCatalogListing() {
        FakeDrivers printers;
        printers.metrics = {10, 1000, 1000}; // one page holds the whole listing
        // The stream is a temporary, closed at the end of this statement, so the printer entry is
        // on disk before the frame exists and prints.
        std::ofstream(WinIniPath()) << "[windows]\nDevice=Laser,FAKE,LPT1:\n";
        MainFrame frame;
        frame.show();
        frame.SendCommand(c::Print); // an empty list prints nothing
        QVERIFY(printers.log->calls.empty());
        FillCatalog(frame);
        AddComment(frame.GetCatalog(), frame.GetCatalog().FindVolume(3), "Letters");
        // The window's title is printed in the second line of the listing, after ":-".
        frame.GetCatalogWindow().SetTitle(QStringLiteral("/home/me/floppies.cat"));
        frame.SendCommand(c::CatalogByLabel);
        frame.SendCommand(c::StyleDiskComments);
        frame.SendCommand(c::Print);
        const std::vector<std::string> printed = PrintedTexts(*printers.log);
        // The rows follow the window's sort order and style: 3, 1, 4, 2 by label, with a comment
        // column only where the volume has a comment.
        const std::vector<std::string> expected = {
            "StartDoc Shelfmap Catalog Listing",
            "Shelfmap Catalog Listing :- /home/me/floppies.cat",
            "",
            "Volnum  Volume Name  ",
            "",
            "    3   ALPHA          =  Letters                         ",
            "    1   BRAVO        ",
            "    4   BRAVO        ",
            "    2   CHARLIE      ",
            "",
            "End of Report",
            "NewFrame",
            "EndDoc",
        };
        QCOMPARE(printed, expected);
    }

    void statisticsOfTheCatalog() {
        MainFrame frame;
        frame.show();
        FillCatalog(frame);
        Catalog& cat = frame.GetCatalog();
        FileRecord* zip = AddFile(cat, 1, "GAMES.ZIP", nullptr, FileKind::ZipArchive, 5000);
        AddFile(cat, 1, "DOOM.EXE", zip, FileKind::File,
                3000); // members count; their archive only with long names
        AddFile(cat, 1, "DOS", nullptr, FileKind::Directory);
        AddFile(cat, 2, "README", nullptr, FileKind::File, 10);
        QMap<int, QString> fields;
        QString caption;
        // Set up before the command is sent, because the modal dialog holds SendCommand until it
        // is closed; the callback reads the fields and then closes it.
        WhenModalShows([&](QWidget* dialog) {
            auto* stats = qobject_cast<StatisticsDialog*>(dialog);
            QVERIFY(stats != nullptr);
            caption = stats->windowTitle();
            for (int id = 101; id <= 109; ++id)
                fields[id] = stats->FieldText(id);
            dialog->close();
        });
        frame.SendCommand(c::Statistics);
        QCOMPARE(caption, QStringLiteral("Catalog Statistics"));
        QCOMPARE(fields[101], QStringLiteral("4"));
        QCOMPARE(fields[102], QStringLiteral("5830656")); // 4 x 1457664
        // 50 + 3 x 100 free bytes; the next field is the size less these, 5830656 - 350.
        QCOMPARE(fields[104], QStringLiteral("350"));
        QCOMPARE(fields[103], QStringLiteral("5830306"));
        QVERIFY(cat.longNames);
        // GAMES.ZIP, its member DOOM.EXE and README; the directory DOS is not counted.
        QCOMPARE(fields[105], QStringLiteral("3"));
        // 5830306 of 5830656 bytes are used, which is 99.994 percent.
        QCOMPARE(fields[106], QStringLiteral("99.99%"));
        // A megabyte is a million bytes here: 5830656 and 5830306 both round to 5.83, while
        // dividing by 1048576 would give 5.56. The 350 free bytes round to 0.00.
        QCOMPARE(fields[107], QStringLiteral("  5.83Mb"));
        QCOMPARE(fields[108], QStringLiteral("  5.83Mb"));
        QCOMPARE(fields[109], QStringLiteral("  0.00Mb"));
        // Long names off: the archive whose members were recorded is not a file of its own.
        frame.SendCommand(c::LongNames);
        WhenModalShows([&](QWidget* dialog) {
            fields[105] = qobject_cast<StatisticsDialog*>(dialog)->FieldText(105);
            dialog->close();
        });
        frame.SendCommand(c::Statistics);
        // DOOM.EXE and README are left once GAMES.ZIP drops out.
        QCOMPARE(fields[105], QStringLiteral("2"));
        frame.SendCommand(c::LongNames);
    }

    void statisticsOfVolumesWithoutSize() {
        MainFrame frame;
        frame.show();
        for (uint16_t n : {1, 2}) {
            VolumeRecord* v = AddVolume(frame.GetCatalog(), n, "EMPTY");
            // With both sizes 0 the used share would be 0 / 0; the dialog must show 0.00% instead.
            v->diskSize = 0;
            v->freeSpace = 0;
        }
        frame.GetCatalogWindow().Rebuild();
        QString residency;
        WhenModalShows([&](QWidget* dialog) {
            residency = qobject_cast<StatisticsDialog*>(dialog)->FieldText(106);
            dialog->close();
        });
        frame.SendCommand(c::Statistics);
        QCOMPARE(residency, QStringLiteral("0.00%"));
    }

    void doubleClickOpensTheVolumeOnceAndBringsItForward() {
        MainFrame frame;
        frame.resize(600, 400);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        FillCatalog(frame);
        int made = 0;
        // Stands in for the real disk window and counts how often the frame asks for a new one.
        // The volume's number is passed on so that ShowsVolume can recognise the window when the
        // volume is opened again.
        frame.SetDiskWindowOpener([&](const VolumeRecord& volume, const QString& title) {
            ++made;
            return new DiskStandIn(frame, title, volume.number);
        });
        CatalogWindow& window = frame.GetCatalogWindow();
        // The list's own geometry gives the place to click, in the viewport coordinates the mouse
        // events need.
        const QRect row = window.List().visualRect(window.List().model()->index(0, 0));
        QTest::mouseClick(window.List().viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(window.List().viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(made, 1);
        // The catalog window is child 0, so the new disk window is child 1.
        QCOMPARE(frame.Children().size(), size_t(2));
        QCOMPARE(frame.Children()[1]->Title(), QStringLiteral("    1 BRAVO"));

        // The catalog window is made active again so that the command acts on its selected volume,
        // and the disk window is minimized so that bringing it forward must also restore it.
        frame.Area().setActiveSubWindow(window.SubWindow());
        frame.Children()[1]->SubWindow()->showMinimized();
        frame.SendCommand(c::VolumeContents); // the same volume again: brought forward, not made
        QCOMPARE(made, 1);
        QCOMPARE(frame.Area().activeSubWindow(), frame.Children()[1]->SubWindow());
        QVERIFY(!frame.Children()[1]->SubWindow()->isMinimized());
    }

    void activationRebuildsAListOutOfDate() {
        MainFrame frame;
        frame.show();
        FillCatalog(frame);
        auto* disk = new DiskStandIn(frame, QStringLiteral("D"));
        frame.AddChild(disk);
        // Another window has to be active first, otherwise activating the catalog window below
        // would change nothing and trigger no rebuild.
        frame.Area().setActiveSubWindow(disk->SubWindow());
        AddVolume(frame.GetCatalog(), 9, "NEW");
        frame.GetCatalog().listOutOfDate = true;
        // Neither the new record nor the flag touches the list by itself: it keeps its 4 rows
        // until the window is activated, then shows 5 and the flag is cleared.
        QCOMPARE(frame.GetCatalogWindow().List().Count(), 4);
        frame.Area().setActiveSubWindow(frame.GetCatalogWindow().SubWindow());
        QCOMPARE(frame.GetCatalogWindow().List().Count(), 5);
        QVERIFY(!frame.GetCatalog().listOutOfDate);
    }
};

// Supplies main with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(CatalogWindowTest)
#include "CatalogWindow_test.moc"
