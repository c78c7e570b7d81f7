// The search window: the display limit, a cancelled pass, the statistics, archive mode, the seven
// sort orders with their ties, Copy, the printed listing, records deleted while it is open, and a
// catalog kept from changes while the pass runs.
#include "search/gui/SearchWindow.h"

#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "common/MessageBox.h"
#include "common/Settings.h"
#include "frame/gui/MainFrame.h"
#include "platform/ProgramDirectory.h"
#include "print/FakePrinter.h"
#include "search/ComplexSearch.h"
#include "search/SearchPass.h"
#include "support/ScriptedProgress.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/StatisticsDialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <cstdio>
#include <fstream>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

const uint32_t kStamp = PackStamp(1993, 3, 7, 9, 5, 0);

SearchWindow* Search(FrameFixture& f, const char* pattern) {
    SearchCriteria criteria;
    SetField(criteria.pattern, pattern);
    auto* window = new SearchWindow(*f.frame, QString("SIMPLE: ") + pattern, criteria);
    f.frame->AddChild(window);
    return window;
}

QStringList Names(const SearchWindow& window) {
    QStringList names;
    for (int row = 0; row < window.List().Count(); ++row)
        names << QString::fromLatin1(window.Record(row)->name);
    return names;
}

std::vector<SearchWindow*> SearchWindows(const MainFrame& frame) {
    std::vector<SearchWindow*> windows;
    for (ChildWindow* child : frame.Children())
        if (auto* window = qobject_cast<SearchWindow*>(child)) windows.push_back(window);
    return windows;
}

// Two volumes with equal labels and a third, files with equal names, sizes, stamps and paths,
// so that every order needs its tie-break or shows that it has none.
void FillForSorting(FrameFixture& f) {
    Catalog& cat = f.frame->GetCatalog();
    f.AddVolume("SAME");  // 1
    f.AddVolume("ALPHA"); // 2
    f.AddVolume("SAME");  // 3
    // Each volume's records lie together, parents before children, as cataloguing writes them.
    FileRecord* bin1 = AddFile(cat, 1, "BIN", nullptr, FileKind::Directory);
    AddStampedFile(cat, 1, "C.DOC", bin1, 10, kStamp);
    AddStampedFile(cat, 1, "D.BAT", nullptr, 5, PackStamp(1990, 1, 1, 0, 0, 0));
    AddStampedFile(cat, 2, "A.TXT", nullptr, 20, kStamp);
    FileRecord* docs3 = AddFile(cat, 3, "DOCS", nullptr, FileKind::Directory);
    AddStampedFile(cat, 3, "B.TXT", docs3, 20, PackStamp(1994, 1, 1, 0, 0, 0));
}

} // namespace

class SearchWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The tests script the progress dialog: it is to show from the first record on.
    void initTestCase() { SearchWindow::SetProgressDelay(std::chrono::milliseconds(0)); }

    // With the program's delay, a pass that ends at once shows no progress dialog at all.
    void quickPassShowsNoProgressDialog() {
        FrameFixture f;
        f.AddVolume("ONE");
        AddFile(f.frame->GetCatalog(), 1, "A.TXT", nullptr);
        const auto previous = SearchWindow::SetProgressDelay(std::chrono::milliseconds(60000));
        ScriptedProgress progress;
        SearchWindow* window = Search(f, "*.TXT");
        SearchWindow::SetProgressDelay(previous);
        QVERIFY(progress.Opened().empty());
        QCOMPARE(window->List().Count(), 1);
        QVERIFY(!window->Cancelled());
    }

    // The rows re-sorted from the order by name, and (fresh) a window filled in that order from the
    // catalog's order C, D, A, B: rows the order calls equal keep the order they came in.
    void sortOrdersWithTheirTieBreaks_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("fresh");
        const QStringList byName{"A.TXT", "B.TXT", "C.DOC", "D.BAT"};
        const QStringList bySize{"D.BAT", "C.DOC", "A.TXT", "B.TXT"};
        QTest::newRow("name") << c::SearchByName << byName << byName;
        QTest::newRow("size, equal by name") << c::SearchBySize << bySize << bySize;
        QTest::newRow("extension, equal by name") << c::SearchByExtension << bySize << bySize;
        QTest::newRow("date, equal stamps as they came")
            << c::SearchByDate << QStringList{"D.BAT", "A.TXT", "C.DOC", "B.TXT"}
            << QStringList{"D.BAT", "C.DOC", "A.TXT", "B.TXT"};
        const QStringList byVolume{"C.DOC", "D.BAT", "A.TXT", "B.TXT"};
        QTest::newRow("volume number") << c::SearchByVolumeNumber << byVolume << byVolume;
        // The two volumes labelled SAME interleave by file name.
        QTest::newRow("volume label, equal by name") << c::SearchByVolumeLabel << byName << byName;
        QTest::newRow("directory, equal paths as they came")
            << c::SearchByDirectory << QStringList{"A.TXT", "D.BAT", "C.DOC", "B.TXT"}
            << QStringList{"D.BAT", "A.TXT", "C.DOC", "B.TXT"};
    }
    void sortOrdersWithTheirTieBreaks() {
        QFETCH(int, command);
        QFETCH(QStringList, names);
        QFETCH(QStringList, fresh);
        FrameFixture f;
        FillForSorting(f);
        SearchWindow* window = Search(f, "*.*");
        QCOMPARE(Names(*window), (QStringList{"A.TXT", "B.TXT", "C.DOC", "D.BAT"}));
        f.frame->Area().setActiveSubWindow(window->SubWindow());
        window->setFocus();
        f.frame->SendCommand(command); // the order's SearchRefresh reaches the focused window
        QCOMPARE(Names(*window), names);
        QCOMPARE(Names(*Search(f, "?.*")), fresh);
    }

    void exactlyTheDisplayLimitAndOneMore() {
        FrameFixture f;
        f.AddVolume("BIG");
        Catalog& cat = f.frame->GetCatalog();
        char name[13];
        for (int i = 0; i < 3000; ++i) {
            std::snprintf(name, sizeof name, "F%04d.TXT", i);
            AddFile(cat, 1, name, nullptr, FileKind::File, 1);
        }
        const FileRecord* last = AddFile(cat, 1, "Z.TXT", nullptr, FileKind::File, 1);
        SearchWindow* exact = Search(f, "F*.TXT"); // no message scripted: none may show
        QCOMPARE(exact->List().Count(), 3000);
        QCOMPARE(exact->Statistics().filesFound, 3000);

        f.messages.Answer(IDOK);
        SearchWindow* over = Search(f, "*.TXT");
        QCOMPARE(f.messages.Boxes().size(), size_t(1));
        QCOMPARE(f.messages.Boxes()[0].text, std::string("Display Limit of 3000 Exceeded"));
        QCOMPARE(f.messages.Boxes()[0].caption, std::string("Warning"));
        QCOMPARE(f.messages.Boxes()[0].style & MB_ICONMASK, MB_ICONINFORMATION);
        QCOMPARE(over->List().Count(), 3000);
        QCOMPARE(over->Statistics().filesFound, 3001);
        QCOMPARE(over->Statistics().total, 3001);
        QVERIFY(over->List().FindItem(&*cat.Files().begin()) >= 0); // the first 3000 found are shown
        QCOMPARE(over->List().FindItem(last), -1);
    }

    void cancelledPassIsMarkedPartialAndKeepsItsRows() {
        FrameFixture f;
        f.AddVolume("ONE");
        Catalog& cat = f.frame->GetCatalog();
        // One stride of records and one more: a cancel at the second look at the dialog stops the
        // pass after the first stride.
        const int records = int(kSearchPumpStride) + 1;
        for (int i = 0; i < records; ++i)
            AddFile(cat, 1, "F" + std::to_string(1000 + i) + ".TXT", nullptr, FileKind::File, 7);
        SearchWindow* first = nullptr;
        {
            ScriptedProgress progress;
            progress.CancelAtPump(2);
            first = Search(f, "*.TXT");
            QCOMPARE(progress.Opened().size(), size_t(1));
            QCOMPARE(progress.Opened()[0].titles, std::vector<std::string>{"Searching..."});
        }
        QCOMPARE(first->Title(), QStringLiteral("!! Partial !!SIMPLE: *.TXT"));
        QCOMPARE(first->List().Count(), records - 1);
        QCOMPARE(first->Statistics().filesFound, records - 1);
        QCOMPARE(first->Statistics().total, 7 * (records - 1));
        QCOMPARE(first->SearchArgument(), QStringLiteral("SIMPLE: *.TXT"));
        // A new search of the same pattern does not replace the partial window.
        f.frame->CloseTitledWindow(QStringLiteral("SIMPLE: *.TXT"));
        SearchWindow* second = Search(f, "*.TXT");
        QCOMPARE(SearchWindows(*f.frame).size(), size_t(2));
        QCOMPARE(second->Title(), QStringLiteral("SIMPLE: *.TXT"));
        QCOMPARE(second->List().Count(), records);
    }

    // While the pass lets events run, the catalog is busy: commands that delete or replace records
    // are greyed, and the window does not close under its own pass.
    void passKeepsTheCatalogFromChanges() {
        FrameFixture f;
        f.AddVolume("ONE");
        AddFile(f.frame->GetCatalog(), 1, "A.TXT", nullptr);
        QVERIFY(f.Enabled(c::NewCatalog));
        ScriptedProgress progress;
        bool checked = false;
        const auto checkDuringThePass = [&] {
            checked = true;
            QVERIFY(f.frame->GetCatalog().busy);
            for (int command : {c::NewCatalog, c::OpenCatalog, c::MergeCatalog, c::SaveCatalogAs, c::AddDisk})
                QVERIFY2(!f.frame->IsCommandEnabled(command), qPrintable(QString::number(command)));
            SearchWindow* running = SearchWindows(*f.frame).back();
            QVERIFY(running->Filling());
            QVERIFY(!running->SubWindow()->close());
        };
        progress.SetPumpScript([&](int pump) {
            if (pump == 1) checkDuringThePass();
            return true;
        });
        Search(f, "*.TXT");
        QVERIFY(checked);
        QVERIFY(!f.frame->GetCatalog().busy);
        QVERIFY(f.Enabled(c::NewCatalog));
    }

    void statisticsOfTheRowsFound() {
        FrameFixture f;
        f.AddVolume("ONE");
        Catalog& cat = f.frame->GetCatalog();
        AddFile(cat, 1, "EMPTY1.DAT", nullptr, FileKind::File, 0);
        AddFile(cat, 1, "EMPTY2.DAT", nullptr, FileKind::File, 0);
        AddFile(cat, 1, "ONE.BIN", nullptr, FileKind::File, 500);
        SearchWindow* empty = Search(f, "*.DAT");
        QCOMPARE(empty->Statistics().filesFound, 2);
        QCOMPARE(empty->Statistics().smallest + empty->Statistics().largest + empty->Statistics().average, 0);
        SearchWindow* one = Search(f, "*.BIN");
        QMap<int, QString> fields;
        WhenModal<SearchStatisticsDialog>([&](SearchStatisticsDialog* dialog) {
            for (int id = 101; id <= 106; ++id)
                fields[id] = dialog->FieldText(id);
            dialog->accept();
        });
        f.frame->Area().setActiveSubWindow(one->SubWindow());
        one->setFocus();
        f.frame->SendCommand(c::Statistics);
        QCOMPARE(fields[106], QStringLiteral("SIMPLE: *.BIN"));
        for (int id : {101, 102, 103, 104, 105})
            QCOMPARE(fields[id], id == 101 ? QStringLiteral("1") : QStringLiteral("500"));
    }

    void archiveModeListsTheMembersOnce() {
        FrameFixture f;
        f.AddVolume("ONE");
        Catalog& cat = f.frame->GetCatalog();
        FileRecord* zip = AddFile(cat, 1, "PKG.ZIP", nullptr, FileKind::ZipArchive, 900);
        AddFile(cat, 1, "one.txt", zip);
        AddFile(cat, 1, "two.txt", zip);
        const FileRecord* plain = AddFile(cat, 1, "PLAIN.TXT", nullptr);
        SearchWindow* all = Search(f, "*.*");
        for (int round = 0; round < 2; ++round) {
            f.frame->Area().setActiveSubWindow(all->SubWindow());
            all->List().SetSelected(all->List().FindItem(zip));
            all->setFocus();
            QVERIFY(f.Enabled(c::ArchiveInternals));
            f.frame->SendCommand(c::ArchiveInternals);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        std::vector<SearchWindow*> windows = SearchWindows(*f.frame);
        QCOMPARE(windows.size(), size_t(2));
        QCOMPARE(windows[1]->Title(), QStringLiteral("ARCHIVE: PKG.ZIP"));
        QVERIFY(windows[1]->InArchiveMode());
        QCOMPARE(Names(*windows[1]), (QStringList{"one.txt", "two.txt"}));
        // A plain file has no internals: the item is greyed and the command does nothing.
        f.frame->Area().setActiveSubWindow(all->SubWindow());
        all->List().SetSelected(all->List().FindItem(plain));
        all->setFocus();
        QVERIFY(!f.Enabled(c::ArchiveInternals));
        all->ArchiveInternals();
        QCOMPARE(SearchWindows(*f.frame).size(), size_t(2));
    }

    // One archive window per archive record: the same archive again replaces its window, an
    // archive of the same name on another volume opens one of its own.
    void archiveWindowsOfArchivesNamedAlike() {
        FrameFixture f;
        f.AddVolume("ONE");
        f.AddVolume("TWO");
        Catalog& cat = f.frame->GetCatalog();
        FileRecord* first = AddFile(cat, 1, "PKG.ZIP", nullptr, FileKind::ZipArchive);
        AddFile(cat, 1, "one.txt", first);
        FileRecord* second = AddFile(cat, 2, "PKG.ZIP", nullptr, FileKind::ZipArchive);
        AddFile(cat, 2, "two.txt", second);
        auto members = [&] {
            QStringList shown;
            for (SearchWindow* window : SearchWindows(*f.frame))
                shown << window->Title() + " " + Names(*window).join(' ');
            return shown;
        };
        for (const FileRecord* archive : {first, second, first}) {
            f.frame->OpenArchiveWindow(*archive);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(members(), (QStringList{"ARCHIVE: PKG.ZIP two.txt", "ARCHIVE: PKG.ZIP one.txt"}));
        // Each closes with its own volume only.
        f.frame->CloseVolumeWindows(2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(members(), QStringList{"ARCHIVE: PKG.ZIP one.txt"});
    }

    void copyAndPrintTheRows() {
        FrameFixture f;
        FakeDrivers printers;
        printers.metrics = {10, 1000, 1000};
        std::ofstream(WinIniPath()) << "[windows]\nDevice=Laser,FAKE,LPT1:\n";
        f.AddVolume("FLOPPY");
        Catalog& cat = f.frame->GetCatalog();
        FileRecord* docs = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
        AddStampedFile(cat, 1, "B.TXT", docs, 1234, kStamp);
        AddStampedFile(cat, 1, "A.TXT", nullptr, 7, kStamp);
        SearchWindow* window = Search(f, "*.TXT");
        f.frame->Area().setActiveSubWindow(window->SubWindow());
        window->setFocus();
        f.frame->SendCommand(c::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("A.TXT            1 FLOPPY              7 03/07/1993 09:05:00 \r\n"
                                "B.TXT            1 FLOPPY           1234 03/07/1993 09:05:00 /DOCS\r\n"));
        f.frame->SendCommand(c::Print);
        const std::vector<std::string> printed = PrintedTexts(*printers.log);
        const std::vector<std::string> expected = {
            "StartDoc Shelfmap Search Listing",
            "Shelfmap Search Listing :- SIMPLE: *.TXT",
            "",
            "FileName     Volnum VolName      FileSize Date       Time     Drive\\Directory",
            "",
            "A.TXT            1  FLOPPY              7 03/07/1993 09:05:00 a:",
            "B.TXT            1  FLOPPY           1234 03/07/1993 09:05:00 a:/DOCS",
            "",
            "End of Report",
            "NewFrame",
            "EndDoc",
        };
        QCOMPARE(printed, expected);
    }

    void deletedRecordsLeaveEveryWindow() {
        FrameFixture f;
        f.AddVolume("ONE");
        Catalog& cat = f.frame->GetCatalog();
        FileRecord* a = AddFile(cat, 1, "A.TXT", nullptr);
        AddFile(cat, 1, "B.TXT", nullptr);
        SearchWindow* first = Search(f, "*.TXT");
        SearchWindow* second = Search(f, "A.*");
        first->List().SetSelected(0);
        cat.DeleteFileRecord(a);
        QCOMPARE(Names(*first), QStringList{"B.TXT"});
        QCOMPARE(second->List().Count(), 0);
        (void)first->List().viewport()->grab(); // drawing the remaining rows reads no freed record
        first->Copy();
        QCOMPARE(QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")), 1);
    }
};

QTEST_MAIN(SearchWindowTest)
#include "SearchWindow_test.moc"
