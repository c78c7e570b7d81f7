// The disk window: opened from the catalog window (double-click, Enter, twice brings it forward),
// the five sort orders with their ties, the display limit, the statistics, Copy, the printed
// listing, Archive Internals, and records or the volume deleted while it is open.
#include "views/gui/DiskWindow.h"

#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "common/MessageBox.h"
#include "common/Settings.h"
#include "frame/gui/MainFrame.h"
#include "platform/ProgramDirectory.h"
#include "print/FakePrinter.h"
#include "search/ComplexSearch.h"
#include "search/gui/SearchWindow.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/StatisticsDialogs.h"

#include <QAction>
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

QStringList Names(const DiskWindow& window) {
    QStringList names;
    for (int row = 0; row < window.List().Count(); ++row)
        names << QString::fromLatin1(window.Record(row)->name);
    return names;
}

std::vector<ChildWindow*> WindowsOfKind(const MainFrame& frame, WindowKind kind) {
    std::vector<ChildWindow*> windows;
    for (ChildWindow* child : frame.Children())
        if (child->Kind() == kind) windows.push_back(child);
    return windows;
}

// Opens the disk window of the volume in the catalog window's row as Volume Contents does.
DiskWindow* Open(FrameFixture& f, int row = 0) {
    CatalogWindow& catalog = f.frame->GetCatalogWindow();
    f.frame->Area().setActiveSubWindow(catalog.SubWindow());
    catalog.List().SetSelected(row);
    catalog.setFocus();
    f.frame->SendCommand(c::VolumeContents);
    std::vector<ChildWindow*> disks = WindowsOfKind(*f.frame, WindowKind::Disk);
    return disks.empty() ? nullptr : qobject_cast<DiskWindow*>(disks.back());
}

// Volume 1 with equal names, sizes, stamps and paths among its files, a directory (never a row),
// an archive with members; volume 2 with a file of its own.
void FillVolume(FrameFixture& f) {
    Catalog& cat = f.frame->GetCatalog();
    f.AddVolume("ONE");
    f.AddVolume("TWO");
    FileRecord* docs = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    AddStampedFile(cat, 1, "B.TXT", docs, 20, PackStamp(1994, 1, 1, 0, 0, 0));
    AddStampedFile(cat, 1, "C.DOC", nullptr, 10, kStamp);
    AddStampedFile(cat, 1, "A.TXT", docs, 20, kStamp);
    FileRecord* zip =
        AddStampedFile(cat, 1, "D.ZIP", nullptr, 30, PackStamp(1990, 1, 1, 0, 0, 0), FileKind::ZipArchive);
    AddStampedFile(cat, 1, "e.txt", zip, 5, kStamp);
    AddStampedFile(cat, 2, "OTHER.TXT", nullptr, 1, kStamp);
}

} // namespace

class DiskWindowTest : public QObject {
    Q_OBJECT
private slots:
    void openedOnceFromTheCatalogWindow() {
        FrameFixture f;
        f.frame->resize(800, 600);
        QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
        FillVolume(f);
        QVERIFY(f.Enabled(c::VolumeContents) == false); // nothing selected yet
        CatalogWindow& catalog = f.frame->GetCatalogWindow();
        const QRect row = catalog.List().visualRect(catalog.List().model()->index(0, 0));
        QTest::mouseClick(catalog.List().viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(catalog.List().viewport(), Qt::LeftButton, {}, row.center());
        std::vector<ChildWindow*> disks = WindowsOfKind(*f.frame, WindowKind::Disk);
        QCOMPARE(disks.size(), size_t(1));
        QCOMPARE(disks[0]->Title(), QStringLiteral("    1 ONE"));
        // It opens over most of the frame's inside, not at the few pixels its list asks for.
        const QSize inside = f.frame->Area().viewport()->size();
        QVERIFY(disks[0]->SubWindow()->width() >= inside.width() * 3 / 4);
        QVERIFY(disks[0]->SubWindow()->height() >= inside.height() / 2);
        QCOMPARE(Names(*qobject_cast<DiskWindow*>(disks[0])),
                 (QStringList{"A.TXT", "B.TXT", "C.DOC", "D.ZIP", "e.txt"}));

        // Enter on the catalog window's row: the same volume is brought forward, not opened again.
        f.frame->Area().setActiveSubWindow(catalog.SubWindow());
        catalog.List().setFocus();
        QTest::keyClick(catalog.List().viewport(), Qt::Key_Down);
        QTest::keyClick(catalog.List().viewport(), Qt::Key_Up);
        QTest::keyClick(catalog.List().viewport(), Qt::Key_Return);
        QCOMPARE(WindowsOfKind(*f.frame, WindowKind::Disk).size(), size_t(1));
        QCOMPARE(f.frame->Area().activeSubWindow(), disks[0]->SubWindow());
        QCOMPARE(f.frame->ActiveKind(), WindowKind::Disk);
    }

    void sortOrdersWithTheirTieBreaks_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("name") << c::DiskByName << QStringList{"A.TXT", "B.TXT", "C.DOC", "D.ZIP", "e.txt"};
        QTest::newRow("size, equal by name")
            << c::DiskBySize << QStringList{"e.txt", "C.DOC", "A.TXT", "B.TXT", "D.ZIP"};
        // Equal stamps keep the order they had (by name).
        QTest::newRow("date") << c::DiskByDate << QStringList{"D.ZIP", "A.TXT", "C.DOC", "e.txt", "B.TXT"};
        // Upper and lower case alike with long names: e.txt beside the TXT files, by name.
        QTest::newRow("extension, equal by name")
            << c::DiskByExtension << QStringList{"C.DOC", "A.TXT", "B.TXT", "e.txt", "D.ZIP"};
        // Paths: "" for C.DOC and D.ZIP, /D.ZIP, /DOCS.
        QTest::newRow("directory") << c::DiskByDirectory
                                   << QStringList{"C.DOC", "D.ZIP", "e.txt", "A.TXT", "B.TXT"};
    }
    void sortOrdersWithTheirTieBreaks() {
        QFETCH(int, command);
        QFETCH(QStringList, names);
        FrameFixture f;
        FillVolume(f);
        DiskWindow* window = Open(f);
        window->setFocus();
        f.frame->SendCommand(command);
        QCOMPARE(Names(*window), names);
    }

    // An order chosen while another window has the focus applies when the window is activated.
    void orderChosenElsewhereAppliesOnActivation() {
        FrameFixture f;
        FillVolume(f);
        DiskWindow* window = Open(f);
        f.frame->Area().setActiveSubWindow(f.frame->GetCatalogWindow().SubWindow());
        f.frame->SendCommand(c::DiskBySize);
        QCOMPARE(Names(*window).first(), QStringLiteral("A.TXT"));
        f.frame->Area().setActiveSubWindow(window->SubWindow());
        QCOMPARE(Names(*window).first(), QStringLiteral("e.txt"));
    }

    void exactlyTheDisplayLimitAndOneMore() {
        FrameFixture f;
        Catalog& cat = f.frame->GetCatalog();
        f.AddVolume("EXACT");
        f.AddVolume("OVER");
        char name[13];
        for (uint16_t volume : {1, 2})
            for (int i = 0; i < 3000; ++i) {
                std::snprintf(name, sizeof name, "F%04d", i);
                AddFile(cat, volume, name, nullptr, FileKind::File, 1);
            }
        AddFile(cat, 2, "LAST", nullptr);
        DiskWindow* exact = Open(f, 0); // no message scripted: none may show
        QCOMPARE(exact->List().Count(), 3000);
        f.messages.Answer(IDOK);
        DiskWindow* over = Open(f, 1);
        QCOMPARE(f.messages.Boxes().size(), size_t(1));
        QCOMPARE(f.messages.Boxes()[0].text, std::string("Display Limit of 3000 Exceeded"));
        QCOMPARE(f.messages.Boxes()[0].caption, std::string("Warning"));
        QCOMPARE(over->List().Count(), 3000);
        QCOMPARE(over->RecordsTaken(), size_t(3001));
        QVERIFY(!Names(*over).contains(QStringLiteral("LAST")));
    }

    void statisticsCopyAndPrint() {
        FrameFixture f;
        FakeDrivers printers;
        printers.metrics = {10, 1000, 1000};
        std::ofstream(WinIniPath()) << "[windows]\nDevice=Laser,FAKE,LPT1:\n";
        FillVolume(f);
        DiskWindow* window = Open(f);
        window->setFocus();
        QMap<int, QString> fields;
        WhenModal<DiskStatisticsDialog>([&](DiskStatisticsDialog* dialog) {
            for (int id = 101; id <= 112; ++id)
                fields[id] = dialog->FieldText(id);
            dialog->accept();
        });
        f.frame->SendCommand(c::Statistics);
        // Counted with long names (on in a fresh program directory): B.TXT, C.DOC, A.TXT, the
        // member e.txt and the archive D.ZIP itself.
        QVERIFY(f.frame->GetCatalog().longNames);
        QCOMPARE(window->LastStatistics().files, 5);
        QCOMPARE(window->LastStatistics().smallest, 5);
        QCOMPARE(window->LastStatistics().largest, 30); // D.ZIP
        QVERIFY(fields.values().contains(QStringLiteral("ONE")));

        f.frame->SendCommand(c::DiskBySize);
        f.frame->SendCommand(c::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("e.txt               5 03/07/1993 09:05:00 /D.ZIP\r\n"
                                "C.DOC              10 03/07/1993 09:05:00 \r\n"
                                "A.TXT              20 03/07/1993 09:05:00 /DOCS\r\n"
                                "B.TXT              20 01/01/1994 00:00:00 /DOCS\r\n"
                                "D.ZIP              30 01/01/1990 00:00:00 \r\n"));
        f.frame->SendCommand(c::Print);
        const std::vector<std::string> printed = PrintedTexts(*printers.log);
        const std::vector<std::string> expected = {
            "StartDoc Shelfmap Disk Listing",
            "Shelfmap Disk Listing - Disk     1 ONE",
            "",
            "FileName     FileSize Date       Time     Drive\\Directory",
            "",
            "e.txt               5 03/07/1993 09:05:00 a:/D.ZIP",
            "C.DOC              10 03/07/1993 09:05:00 a:",
            "A.TXT              20 03/07/1993 09:05:00 a:/DOCS",
            "B.TXT              20 01/01/1994 00:00:00 a:/DOCS",
            "D.ZIP              30 01/01/1990 00:00:00 a:",
            "",
            "End of Report",
            "NewFrame",
            "EndDoc",
        };
        QCOMPARE(printed, expected);
    }

    void archiveInternalsFromADiskWindow() {
        FrameFixture f;
        FillVolume(f);
        DiskWindow* window = Open(f);
        window->List().SetSelected(3); // D.ZIP
        window->setFocus();
        QVERIFY(f.Enabled(c::ArchiveInternals));
        QVERIFY(f.Enabled(c::ProcessFile));
        f.frame->SendCommand(c::ArchiveInternals);
        std::vector<ChildWindow*> searches = WindowsOfKind(*f.frame, WindowKind::Search);
        QCOMPARE(searches.size(), size_t(1));
        QCOMPARE(searches[0]->Title(), QStringLiteral("ARCHIVE: D.ZIP"));
        QCOMPARE(qobject_cast<SearchWindow*>(searches[0])->List().Count(), 1);
    }

    void deletionWhileOpen() {
        FrameFixture f;
        FillVolume(f);
        Catalog& cat = f.frame->GetCatalog();
        DiskWindow* window = Open(f);
        window->List().SetSelected(0);
        cat.DeleteFileRecord(const_cast<FileRecord*>(window->Record(0))); // A.TXT
        QCOMPARE(Names(*window), (QStringList{"B.TXT", "C.DOC", "D.ZIP", "e.txt"}));
        (void)window->List().viewport()->grab();
        // Deleting the volume closes its window (as Delete Disk does), not before it was asked to.
        QVERIFY(window->ShowsVolume(1));
        QVERIFY(!window->ShowsVolume(2));
        f.frame->CloseVolumeWindows(2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(WindowsOfKind(*f.frame, WindowKind::Disk).size(), size_t(1));
        f.frame->CloseVolumeWindows(1);
        cat.DeleteVolume(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(WindowsOfKind(*f.frame, WindowKind::Disk).empty());
    }

    // Options > Long Names switches every open window between the real names and sizes and the
    // DOS ones, and its check mark and the setting follow.
    // A volume read from a folder: the title names the folder while long names are on, and the
    // statistics give its files' bytes as its used space, under a label that says so.
    void folderVolumeTitleAndStatistics() {
        FrameFixture f;
        FillVolume(f);
        Catalog& cat = f.frame->GetCatalog();
        VolumeRecord* one = cat.FindVolume(1);
        cat.Extensions().SetRealSpace(*one, {200'000'000'000, 50'000'000'000});
        QVERIFY(cat.Extensions().SetSource(*one, {"/home/me/one", "/home"}));
        const bool wasOn = Options().longNames;
        if (!cat.longNames) f.frame->SendCommand(c::LongNames);
        DiskWindow* window = Open(f);
        QVERIFY(window != nullptr);
        QCOMPARE(window->Title(), QStringLiteral("    1 ONE - /home/me/one"));
        window->setFocus();
        QMap<int, QString> fields;
        WhenModal<DiskStatisticsDialog>([&](DiskStatisticsDialog* dialog) {
            for (int id = 102; id <= 115; ++id)
                fields[id] = dialog->FieldText(id);
            dialog->accept();
        });
        f.frame->SendCommand(c::Statistics);
        // B.TXT, C.DOC, A.TXT and D.ZIP take room; the member e.txt is inside D.ZIP.
        QCOMPARE(fields[103], QStringLiteral("80"));
        QCOMPARE(fields[115], QStringLiteral("Used Space (Files)"));
        QCOMPARE(fields[102], QStringLiteral("200000000000"));
        QCOMPARE(fields[105], QStringLiteral("5")); // the archive counts as a file

        // Long names off: the title and the figures of the DOS catalog.
        f.frame->SendCommand(c::LongNames);
        QCOMPARE(window->Title(), QStringLiteral("    1 ONE"));
        window->setFocus();
        WhenModal<DiskStatisticsDialog>([&](DiskStatisticsDialog* dialog) {
            for (int id = 102; id <= 115; ++id)
                fields[id] = dialog->FieldText(id);
            dialog->accept();
        });
        f.frame->SendCommand(c::Statistics);
        QCOMPARE(fields[115], QStringLiteral("Total Used Space"));
        QCOMPARE(fields[105], QStringLiteral("4"));
        // On again, the folder is named again.
        f.frame->SendCommand(c::LongNames);
        QCOMPARE(window->Title(), QStringLiteral("    1 ONE - /home/me/one"));
        Options().longNames = wasOn;
    }

    void longNamesSwitchesTheOpenWindows() {
        FrameFixture f;
        FillVolume(f);
        Catalog& cat = f.frame->GetCatalog();
        FileRecord* a = nullptr;
        for (FileRecord& r : cat.Files())
            if (FieldText(r.name) == "A.TXT") a = &r;
        QVERIFY(a != nullptr);
        cat.Extensions().SetRealName(*a, "a list of all the things.txt");
        cat.Extensions().SetRealSize(*a, 6'000'000'000);
        const bool wasOn = Options().longNames;
        if (!cat.longNames) f.frame->SendCommand(c::LongNames);
        DiskWindow* window = Open(f);
        QVERIFY(window != nullptr);
        QAction* item = f.frame->ActionOf(c::LongNames);
        QVERIFY(item != nullptr && item->isCheckable());
        const auto rowOf = [window](const char* dosName) {
            for (int row = 0; row < window->List().Count(); ++row)
                if (FieldText(window->Record(row)->name) == dosName) return window->RowText(row);
            return QString();
        };
        QVERIFY(item->isChecked());
        QVERIFY(rowOf("A.TXT").contains(QStringLiteral("a list of all the things.txt [SIZE]6000000000")));
        // The short names are padded to the long one's width, so the size column lines up.
        QCOMPARE(rowOf("C.DOC").indexOf(QStringLiteral("[SIZE]")),
                 rowOf("A.TXT").indexOf(QStringLiteral("[SIZE]")));

        f.frame->SendCommand(c::LongNames);
        QVERIFY(!item->isChecked());
        QVERIFY(!Options().longNames);
        QVERIFY(rowOf("A.TXT").contains(QStringLiteral("A.TXT        [SIZE]       20")));
        QVERIFY(!rowOf("A.TXT").contains(QStringLiteral("things")));

        f.frame->SendCommand(c::LongNames);
        QVERIFY(item->isChecked());
        QVERIFY(rowOf("A.TXT").contains(QStringLiteral("things")));
        Options().longNames = wasOn;
    }
};

QTEST_MAIN(DiskWindowTest)
#include "DiskWindow_test.moc"
