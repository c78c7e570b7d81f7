// What the disk and search windows share at the keyboard: they open with the first row current
// and selected (so Enter works at once), and typing the first letters of a name moves to the next
// row whose shown name begins with them, in any case, with Long Names on and off.
#include "views/gui/FileListWindow.h"

#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "frame/gui/MainFrame.h"
#include "search/ComplexSearch.h"
#include "search/gui/SearchWindow.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/DiskWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

const uint32_t kStamp = PackStamp(1993, 3, 7, 9, 5, 0);

// Five files whose shown names sort alike with Long Names on and off: APPLE.TXT, BANANA.DOC,
// "beta notes.txt" (BETANO~1.TXT), "Cherry pie.txt" (CHERRY~1.TXT) and "zebra notes.txt"
// (NOTES~1.TXT).
void FillVolume(FrameFixture& f) {
    Catalog& cat = f.frame->GetCatalog();
    f.AddVolume("ONE");
    FileRecord* zebra = AddStampedFile(cat, 1, "NOTES~1.TXT", nullptr, 5, kStamp);
    cat.Extensions().SetRealName(*zebra, "zebra notes.txt");
    FileRecord* cherry = AddStampedFile(cat, 1, "CHERRY~1.TXT", nullptr, 4, kStamp);
    cat.Extensions().SetRealName(*cherry, "Cherry pie.txt");
    FileRecord* beta = AddStampedFile(cat, 1, "BETANO~1.TXT", nullptr, 3, kStamp);
    cat.Extensions().SetRealName(*beta, "beta notes.txt");
    AddStampedFile(cat, 1, "BANANA.DOC", nullptr, 2, kStamp);
    AddStampedFile(cat, 1, "APPLE.TXT", nullptr, 1, kStamp);
}

void SetLongNames(FrameFixture& f, bool on) {
    if (f.frame->GetCatalog().longNames != on) f.frame->SendCommand(c::LongNames);
    QCOMPARE(f.frame->GetCatalog().longNames, on);
}

DiskWindow* OpenDisk(FrameFixture& f) {
    CatalogWindow& catalog = f.frame->GetCatalogWindow();
    f.frame->Area().setActiveSubWindow(catalog.SubWindow());
    catalog.List().SetSelected(0);
    catalog.setFocus();
    f.frame->SendCommand(c::VolumeContents);
    for (ChildWindow* child : f.frame->Children())
        if (auto* disk = qobject_cast<DiskWindow*>(child)) return disk;
    return nullptr;
}

SearchWindow* OpenSearch(FrameFixture& f, const char* pattern) {
    SearchCriteria criteria;
    SetField(criteria.pattern, pattern);
    criteria.longNames = f.frame->GetCatalog().longNames;
    auto* window = new SearchWindow(*f.frame, QString("SIMPLE: ") + pattern, criteria);
    f.frame->AddChild(window);
    return window;
}

// The DOS name of the current row, which is also the selected one.
QString Current(const FileListWindow& window) {
    const int row = window.List().currentIndex().row();
    if (row != window.List().Selected())
        return QStringLiteral("current %1, selected %2").arg(row).arg(window.List().Selected());
    return row < 0 ? QString() : QString::fromLatin1(window.Record(row)->name);
}

} // namespace

class FileListWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SearchWindow::SetProgressDelay(std::chrono::milliseconds(60000)); }

    void firstRowSelectedOnOpen_data() {
        QTest::addColumn<bool>("longNames");
        QTest::newRow("long names") << true;
        QTest::newRow("DOS names") << false;
    }
    void firstRowSelectedOnOpen() {
        QFETCH(bool, longNames);
        FrameFixture f;
        FillVolume(f);
        SetLongNames(f, longNames);
        DiskWindow* disk = OpenDisk(f);
        QVERIFY(disk != nullptr);
        QCOMPARE(Current(*disk), QStringLiteral("APPLE.TXT"));
        // The menus know a file is selected: Process File (Enter) is enabled at once.
        QVERIFY(f.frame->CurrentFacts().fileSelected);
        QVERIFY(f.Enabled(c::ProcessFile));

        SearchWindow* search = OpenSearch(f, "*.*");
        QCOMPARE(Current(*search), QStringLiteral("APPLE.TXT"));
        QVERIFY(f.Enabled(c::ProcessFile));

        // A window without rows has nothing to select.
        SearchWindow* none = OpenSearch(f, "NOTHERE");
        QCOMPARE(none->List().Count(), 0);
        QCOMPARE(none->List().Selected(), -1);
    }

    void typeAheadFindsTheNextName_data() {
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<bool>("search");
        QTest::newRow("disk, long names") << true << false;
        QTest::newRow("disk, DOS names") << false << false;
        QTest::newRow("search, long names") << true << true;
        QTest::newRow("search, DOS names") << false << true;
    }
    void typeAheadFindsTheNextName() {
        QFETCH(bool, longNames);
        QFETCH(bool, search);
        FrameFixture f;
        FillVolume(f);
        SetLongNames(f, longNames);
        FileListWindow* window = search ? static_cast<FileListWindow*>(OpenSearch(f, "*.*")) : OpenDisk(f);
        QVERIFY(window != nullptr);
        OwnerDrawList& list = window->List();
        QCOMPARE(Current(*window), QStringLiteral("APPLE.TXT"));

        QTest::keyClicks(&list, QStringLiteral("ch")); // in any case: "Cherry pie.txt", CHERRY~1.TXT
        QCOMPARE(Current(*window), QStringLiteral("CHERRY~1.TXT"));
        QTest::keyClicks(&list, QStringLiteral("zq")); // "chzq" begins no name: the row stays
        QCOMPARE(Current(*window), QStringLiteral("CHERRY~1.TXT"));

        // After a pause the typing starts a new text ("b", not "chzqb"); the same letter again
        // steps to the next name that begins with it, and round to the first.
        QTest::qWait(int(OwnerDrawList::kTypeAheadPause) + 200);
        QTest::keyClicks(&list, QStringLiteral("B"));
        QCOMPARE(Current(*window), QStringLiteral("BANANA.DOC"));
        QTest::keyClicks(&list, QStringLiteral("b"));
        QCOMPARE(Current(*window), QStringLiteral("BETANO~1.TXT"));
        QTest::keyClicks(&list, QStringLiteral("b"));
        QCOMPARE(Current(*window), QStringLiteral("BANANA.DOC"));

        // The shown name counts, not the whole row: "notes" begins the DOS name NOTES~1.TXT only,
        // "zebra" its long name only.
        const auto typeAfterPause = [&list](const char* text) {
            QTest::qWait(int(OwnerDrawList::kTypeAheadPause) + 200);
            QTest::keyClicks(&list, QString::fromLatin1(text));
        };
        typeAfterPause("notes");
        QCOMPARE(Current(*window), longNames ? QStringLiteral("BANANA.DOC") : QStringLiteral("NOTES~1.TXT"));
        if (longNames) {
            typeAfterPause("zebra n");
            QCOMPARE(Current(*window), QStringLiteral("NOTES~1.TXT"));
        }
    }

    // The catalog window's rows are volumes, found by the window's commands: typing moves nothing.
    void catalogWindowIsNotSearchedByTyping() {
        FrameFixture f;
        f.AddVolume("ONE");
        f.AddVolume("TWO");
        CatalogWindow& catalog = f.frame->GetCatalogWindow();
        catalog.List().SetSelected(0);
        QTest::keyClicks(&catalog.List(), QStringLiteral("t"));
        QCOMPARE(catalog.List().Selected(), 0);
    }
};

QTEST_MAIN(FileListWindowTest)
#include "FileListWindow_test.moc"
