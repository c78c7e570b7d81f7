// The search commands' window: with Long Names on a search without hits says "No files found" in
// an information box and opens no window; with it off it opens the empty window as always. A pass
// cancelled before it found anything keeps its partial window, and a window searched before it
// was added is not searched again and warns of the display limit once it is on screen.
#include "search/gui/SearchCommands.h"

#include "catalog/CatalogTestUtil.h"
#include "common/MessageBox.h"
#include "frame/gui/MainFrame.h"
#include "search/SearchPass.h"
#include "search/gui/SearchWindow.h"
#include "support/ScriptedProgress.h"
#include "support/gui/FrameFixture.h"

#include <QMdiSubWindow>
#include <QTest>

#include <cstdio>

using namespace shelfmap;
using namespace shelfmap::test;

namespace {

SearchCriteria Pattern(const char* pattern, bool longNames) {
    SearchCriteria criteria;
    SetField(criteria.pattern, pattern);
    criteria.longNames = longNames;
    return criteria;
}

std::vector<SearchWindow*> SearchWindows(const MainFrame& frame) {
    std::vector<SearchWindow*> windows;
    for (ChildWindow* child : frame.Children())
        if (auto* window = qobject_cast<SearchWindow*>(child)) windows.push_back(window);
    return windows;
}

// Answers every box with OK and notes whether the box's owner was on screen when it showed.
class VisibleOwner final : public MessageService {
public:
    int ShowMessage(OwnerWindow owner, const std::string& text, const std::string&, unsigned) override {
        texts.push_back(text);
        ownerShown.push_back(owner != nullptr && static_cast<QWidget*>(owner)->isVisible());
        return IDOK;
    }
    void Beep() override {}
    std::vector<std::string> texts;
    std::vector<bool> ownerShown;
};

} // namespace

class SearchCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SearchWindow::SetProgressDelay(std::chrono::milliseconds(0)); }

    void searchWithoutHits_data() {
        QTest::addColumn<bool>("longNames");
        QTest::newRow("long names: a box, no window") << true;
        QTest::newRow("DOS names: the empty window") << false;
    }
    void searchWithoutHits() {
        QFETCH(bool, longNames);
        FrameFixture f;
        f.AddVolume("ONE");
        AddFile(f.frame->GetCatalog(), 1, "A.TXT", nullptr);
        auto* commands = f.frame->findChild<SearchCommands*>();
        QVERIFY(commands != nullptr);
        ScriptedProgress progress;
        if (longNames) f.messages.Answer(IDOK);
        SearchWindow* window =
            commands->OpenSearchWindow(QStringLiteral("SIMPLE: *.DOC"), Pattern("*.DOC", longNames));
        QCOMPARE(progress.Opened().size(), size_t(1)); // one pass either way
        if (longNames) {
            QVERIFY(window == nullptr);
            QVERIFY(SearchWindows(*f.frame).empty());
            QCOMPARE(f.messages.Boxes().size(), size_t(1));
            QCOMPARE(f.messages.Boxes()[0].text, std::string("No files found"));
            QCOMPARE(f.messages.Boxes()[0].caption, std::string("SIMPLE: *.DOC"));
            QCOMPARE(f.messages.Boxes()[0].style & MB_ICONMASK, MB_ICONINFORMATION);
        } else {
            QVERIFY(window != nullptr);
            QCOMPARE(SearchWindows(*f.frame).size(), size_t(1));
            QCOMPARE(window->List().Count(), 0);
            QVERIFY(f.messages.Boxes().empty());
        }
    }

    // A search with hits opens its window after one pass, with no box.
    void searchWithHitsOpensItsWindowAfterOnePass() {
        FrameFixture f;
        f.AddVolume("ONE");
        AddFile(f.frame->GetCatalog(), 1, "A.TXT", nullptr);
        AddFile(f.frame->GetCatalog(), 1, "B.TXT", nullptr);
        auto* commands = f.frame->findChild<SearchCommands*>();
        ScriptedProgress progress;
        SearchWindow* window =
            commands->OpenSearchWindow(QStringLiteral("SIMPLE: *.TXT"), Pattern("*.TXT", true));
        QVERIFY(window != nullptr);
        QCOMPARE(progress.Opened().size(), size_t(1));
        QCOMPARE(window->List().Count(), 2);
        QCOMPARE(window->Statistics().filesFound, 2);
        QVERIFY(window->SubWindow() != nullptr && window->SubWindow()->isVisible());
        QVERIFY(f.messages.Boxes().empty());
    }

    // Cancelled before it found anything, the pass has said nothing of the rest of the catalog:
    // its partial window opens and no box claims that nothing is there.
    void cancelledPassWithoutHitsKeepsItsPartialWindow() {
        FrameFixture f;
        f.AddVolume("ONE");
        for (int i = 0; i < int(kSearchPumpStride) + 1; ++i)
            AddFile(f.frame->GetCatalog(), 1, "F" + std::to_string(1000 + i) + ".TXT", nullptr);
        auto* commands = f.frame->findChild<SearchCommands*>();
        ScriptedProgress progress;
        progress.CancelAtPump(2);
        SearchWindow* window =
            commands->OpenSearchWindow(QStringLiteral("SIMPLE: *.DOC"), Pattern("*.DOC", true));
        QVERIFY(window != nullptr);
        QVERIFY(window->Cancelled());
        QCOMPARE(window->Title(), QStringLiteral("!! Partial !!SIMPLE: *.DOC"));
        QCOMPARE(window->List().Count(), 0);
        QVERIFY(f.messages.Boxes().empty());
    }

    // The display limit's warning of a window searched before it was added shows over the window.
    void displayLimitWarningWaitsForTheWindow() {
        FrameFixture f;
        f.AddVolume("BIG");
        char name[13];
        for (int i = 0; i < 3001; ++i) {
            std::snprintf(name, sizeof name, "F%04d.TXT", i);
            AddFile(f.frame->GetCatalog(), 1, name, nullptr, FileKind::File, 1);
        }
        auto* commands = f.frame->findChild<SearchCommands*>();
        ScriptedProgress progress;
        VisibleOwner boxes;
        const InstallMessages install(boxes);
        SearchWindow* window =
            commands->OpenSearchWindow(QStringLiteral("SIMPLE: *.TXT"), Pattern("*.TXT", true));
        QVERIFY(window != nullptr);
        QCOMPARE(boxes.texts, std::vector<std::string>{"Display Limit of 3000 Exceeded"});
        QCOMPARE(boxes.ownerShown, std::vector<bool>{true});
        QCOMPARE(window->List().Count(), 3000);
    }
};

QTEST_MAIN(SearchCommandsTest)
#include "SearchCommands_test.moc"
