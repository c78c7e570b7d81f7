// The frame: start-up with and without a catalog argument, the menu built from menu 100, the
// enabling rules over catalog states, accelerators on enabled and greyed items, and the routing
// of commands to the focused child first.
#include "frame/gui/MainFrame.h"

#include "catalog/CatalogFile.h"
#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "common/Settings.h"
#include "common/gui/ChildWindow.h"
#include "frame/MainMenu.h"
#include "frame/gui/HelpWindow.h"
#include "frame/gui/StartUp.h"
#include "support/gui/QtTestSupport.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/WindowResources.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <fstream>
#include <map>
#include <memory>
#include <set>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

// A disk or search window stand-in that answers the commands it is given.
class TestChild : public ChildWindow {
public:
    // The answers are the command ids this child will carry out. With the default empty set it
    // answers nothing, and commands pass it by on their way to the frame.
    TestChild(MainFrame& frame, WindowKind kind, const QString& title, std::set<int> answers = {})
        : ChildWindow(frame, kind), answers_(std::move(answers)) {
        SetTitle(title);
        setFocusPolicy(Qt::StrongFocus);
    }
    bool Answers(int id) const override { return answers_.count(id) != 0; }
    // Returning false hands the command on, so that the frame can try its own handler; returning
    // true ends the routing. Only commands that were accepted are recorded.
    bool OnCommand(int id) override {
        if (!Answers(id)) return false;
        received.push_back(id);
        return true;
    }
    // The frame asks this when it closes the windows of a volume. The reply comes from the volumes
    // set, which the test fills, and has nothing to do with the title.
    bool ShowsVolume(uint16_t volume) const override { return volumes.count(volume) != 0; }
    // Accepted commands in order of arrival, repeats included, so a test can check both the
    // sequence and that nothing ran twice.
    std::vector<int> received;
    std::set<uint16_t> volumes;

private:
    std::set<int> answers_;
};

// Makes the child's subwindow active and then gives the child itself the keyboard, since commands
// are offered to the focused child first.
void Activate(MainFrame& frame, ChildWindow& child) {
    frame.Area().setActiveSubWindow(child.SubWindow());
    child.setFocus();
}

// Two volumes in number order, so row 0 is GAMES and row 1 is TOOLS; the tests rely on these rows
// and on the count of 2.
void FillCatalog(MainFrame& frame) {
    Catalog& cat = frame.GetCatalog();
    AddVolume(cat, 1, "GAMES");
    AddVolume(cat, 2, "TOOLS");
    frame.GetCatalogWindow().Rebuild();
}

// The items of the five ruled popups that are enabled after their popups were opened.
std::set<int> EnabledItems(MainFrame& frame) {
    // Gathers command ids in a set, so the comparison does not depend on the order of the menus.
    // Separators are left out.
    std::set<int> enabled;
    const QList<QAction*> popups = frame.menuBar()->actions();
    // The popups are taken by position, the first five in the bar. Moving or inserting a popup
    // among them changes what this function covers.
    for (int p = 0; p < 5; ++p) {
        QMenu* menu = popups[p]->menu();
        // Stands for opening the menu: the items are enabled or greyed at that moment, so a test
        // may change the catalog directly beforehand and still read the right state.
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isEnabled()) enabled.insert(action->data().toInt());
    }
    return enabled;
}

// Commands whose work other parts of the program bring: a stand-in handler each, so that their
// items follow the rules alone.
const std::vector<int> kNotBuiltHere = {
    c::NewCatalog,           c::OpenCatalog,   c::SaveCatalog,  c::SaveCatalogAs,  c::MergeCatalog,
    c::PrinterSetup,         c::Print,         c::AddDisk,      c::DeleteDisk,     c::UpdateDisk,
    c::RenumberDisk,         c::ModifyComment, c::ProcessFile,  c::VolumeContents, c::ArchiveInternals,
    c::MergeFileCorrelation, c::SimpleSearch,  c::ComplexSearch};

} // namespace

// Each test has its own frame and its own FrameTestScope, whose message recorder gives the answers
// to boxes and keeps their texts. No test depends on another having run.
class MainFrameTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FrameTestScope> scope;

private slots:
    void initTestCase() {
        UseQtTestFailureHook();
        InitWindowResources();
    }
    void init() { scope = std::make_unique<FrameTestScope>(); }
    void cleanup() { scope.reset(); }

    // Writes a real catalog file first and then starts the frame with its path as the one
    // argument, so saving, argument handling and loading are covered in one pass.
    void startsWithTheCatalogNamedOnTheCommandLine() {
        Catalog source;
        AddVolume(source, 1, "GAMES");
        AddVolume(source, 2, "TOOLS");
        AddVolume(source, 3, "WORK");
        const auto path = TempHome::MakeDir("cats") / "three.cat";
        QVERIFY(SaveCatalog(source, path.string()).Succeeded());

        const std::unique_ptr<MainFrame> frame = StartFrame({ToQString(path)});
        QCOMPARE(frame->windowTitle(), QStringLiteral("Shelfmap"));
        QCOMPARE(frame->GetCatalogWindow().Title(), ToQString(path));
        QCOMPARE(frame->GetCatalog().fileName, path.string());
        QCOMPARE(frame->GetCatalogWindow().List().Count(), 3);
        QVERIFY(frame->GetCatalogWindow().RowText(0).contains(QLatin1String("GAMES")));
        // A successful load must stay silent: a recorded box would mean that a message appeared
        // during start-up.
        QVERIFY(scope->messages.Boxes().empty());
    }

    void aCatalogThatCannotBeLoadedLeavesTheNewCatalog() {
        const auto path = TempHome::MakeDir("cats") / "junk.cat";
        // Two hundred bytes of x make a file that exists and can be read but is no catalog, so the
        // failure comes from its contents and not from opening it.
        std::ofstream(path) << std::string(200, 'x');
        // The answer has to be ready beforehand, because the message box appears inside
        // StartFrame.
        scope->messages.Answer(IDOK);
        const std::unique_ptr<MainFrame> frame = StartFrame({ToQString(path)});
        QCOMPARE(scope->messages.Boxes().size(), size_t(1));
        QCOMPARE(scope->messages.Boxes()[0].text, path.string() + ": Not a valid catalog file!");
        QCOMPARE(frame->GetCatalogWindow().Title(), QStringLiteral("New Catalog"));
        QCOMPARE(frame->GetCatalogWindow().List().Count(), 0);
        // The failed path must not stay behind as the catalog's file name; the frame goes on as if
        // it had been started without an argument.
        QVERIFY(frame->GetCatalog().fileName.empty());
    }

    void startValuesAndCheckMarks() {
        MainFrame frame;
        QCOMPARE(frame.GetCatalogWindow().Title(), QStringLiteral("New Catalog"));
        // One command from each of the four option groups. The loop visits all ids of every group,
        // so it also fails when a second item in a group is checked.
        const std::set<int> checked = {c::CatalogByNumber, c::DiskByName, c::SearchByName, c::StyleDiskData};
        for (OptionGroup group : {OptionGroup::CatalogOrder, OptionGroup::DiskOrder, OptionGroup::SearchOrder,
                                  OptionGroup::Style})
            for (int id : OptionGroupCommands(group))
                QCOMPARE(frame.ActionOf(id)->isChecked(), checked.count(id) == 1);
    }

    // Compares the built menu bar with the table from MainMenu(), entry by entry, so a change to
    // the table needs no change here.
    void menuBarFollowsMenu100() {
        MainFrame frame;
        const QList<QAction*> bar = frame.menuBar()->actions();
        const std::vector<MenuEntry>& menu = MainMenu();
        QCOMPARE(bar.size(), qsizetype(menu.size()));
        for (size_t p = 0; p < menu.size(); ++p) {
            QCOMPARE(bar[qsizetype(p)]->text(), QString::fromStdString(menu[p].text));
            // Items in order, with the accelerator text after a tab; separators where the menu has them.
            const QList<QAction*> items = bar[qsizetype(p)]->menu()->actions();
            // At least as many, not exactly as many: a popup may hold items added while running,
            // as the Window menu does with its list of children. The table's entries must come
            // first.
            QVERIFY(items.size() >= qsizetype(menu[p].entries.size()));
            for (size_t i = 0; i < menu[p].entries.size(); ++i) {
                const MenuEntry& entry = menu[p].entries[i];
                QAction* action = items[qsizetype(i)];
                if (entry.kind == MenuEntry::Kind::Separator) {
                    QVERIFY(action->isSeparator());
                    continue;
                }
                // For a nested popup only its text and the presence of a menu are checked; the
                // entries inside it are not visited.
                if (entry.kind == MenuEntry::Kind::Popup) {
                    QCOMPARE(action->text(), QString::fromStdString(entry.text));
                    QVERIFY(action->menu() != nullptr);
                    continue;
                }
                // Qt shows the text after a tab in the accelerator column. An entry without an
                // accelerator must have no tab at all.
                QString expected = QString::fromStdString(entry.Label());
                if (!entry.AcceleratorText().empty())
                    expected += QLatin1Char('\t') + QString::fromStdString(entry.AcceleratorText());
                QCOMPARE(action->text(), expected);
                QCOMPARE(action->data().toInt(), entry.id);
                // Compares pointers: the action found by its id must be the very object in the
                // menu, or enabling and check marks would go to an item nobody sees.
                QCOMPARE(frame.ActionOf(entry.id), action);
            }
        }
    }

    // Each row names a catalog state and the full set of items enabled in it. The set is compared
    // as a whole, so an item that is wrongly enabled fails just like one that is missing.
    void enablingRulesOverCatalogStates_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QList<int>>("enabled");
        const QList<int> always = {c::OpenCatalog, c::PrinterSetup, c::Exit};
        // With no volumes there is nothing to save, print, copy or search, so adding a disk is the
        // one command beyond the three common ones.
        QTest::newRow("empty") << "empty" << (always + QList<int>{c::AddDisk});
        QTest::newRow("loaded") << "loaded"
                                << (always + QList<int>{c::NewCatalog, c::SaveCatalog, c::SaveCatalogAs,
                                                        c::MergeCatalog, c::Print, c::Copy, c::AddDisk,
                                                        c::Statistics, c::SimpleSearch, c::ComplexSearch});
        // A selected volume adds the five commands that work on one disk: Delete, Update,
        // Renumber, Modify Comment and Volume Contents.
        QTest::newRow("loaded, selected")
            << "selected"
            << (always + QList<int>{c::NewCatalog, c::SaveCatalog, c::SaveCatalogAs, c::MergeCatalog,
                                    c::Print, c::Copy, c::AddDisk, c::DeleteDisk, c::UpdateDisk,
                                    c::RenumberDisk, c::ModifyComment, c::VolumeContents, c::Statistics,
                                    c::SimpleSearch, c::ComplexSearch});
        // Differs from the loaded state in one item: Merge Catalog is greyed while there are
        // unsaved changes.
        QTest::newRow("modified") << "modified"
                                  << (always + QList<int>{c::NewCatalog, c::SaveCatalog, c::SaveCatalogAs,
                                                          c::Print, c::Copy, c::AddDisk, c::Statistics,
                                                          c::SimpleSearch, c::ComplexSearch});
        // A merged view can be read but not changed: saving, Add Disk and the commands that edit a
        // disk are gone although a row is selected, while Volume Contents stays and Merge File
        // Correlation appears.
        QTest::newRow("merged, selected")
            << "merged"
            << (always + QList<int>{c::NewCatalog, c::MergeCatalog, c::Print, c::Copy, c::VolumeContents,
                                    c::Statistics, c::MergeFileCorrelation, c::SimpleSearch,
                                    c::ComplexSearch});
    }
    void enablingRulesOverCatalogStates() {
        QFETCH(QString, state);
        QFETCH(QList<int>, enabled);
        MainFrame frame;
        // An item is enabled only if somebody answers its command. The empty handlers settle that,
        // so what remains is the effect of the catalog state.
        for (int id : kNotBuiltHere)
            frame.SetCommandHandler(id, [] {});
        if (state != QLatin1String("empty")) {
            FillCatalog(frame);
            frame.GetCatalog().fileName = "x.cat";
        }
        // Selecting comes after FillCatalog because the row must exist. Row 1 is the second
        // volume, TOOLS.
        if (state == QLatin1String("selected") || state == QLatin1String("merged"))
            frame.GetCatalogWindow().List().SetSelected(1);
        if (state == QLatin1String("modified")) frame.GetCatalog().modified = true;
        if (state == QLatin1String("merged")) {
            frame.GetCatalog().merged = true;
            frame.GetCatalog().mergeCount = 2;
        }
        const std::set<int> expected(enabled.begin(), enabled.end());
        QCOMPARE(EnabledItems(frame), expected);
    }

    void commandsNobodyAnswersStayGreyed() {
        MainFrame frame;
        FillCatalog(frame);
        frame.GetCatalog().fileName = "x.cat";
        frame.GetCatalogWindow().List().SetSelected(0);
        // Only what the frame and the catalog window carry out themselves is enabled.
        QCOMPARE(EnabledItems(frame),
                 (std::set<int>{c::Exit, c::PrinterSetup, c::Print, c::Copy, c::Statistics}));
    }

    // The handler is in place from the start, so the selection and the merged flag alone decide
    // whether Ctrl+R runs it.
    void greyedCommandDoesNotRunFromItsAccelerator() {
        MainFrame frame;
        frame.show();
        int renumbered = 0;
        frame.SetCommandHandler(c::RenumberDisk, [&] { ++renumbered; });
        FillCatalog(frame);
        QWidget* list = &frame.GetCatalogWindow().List();
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier); // nothing selected: greyed
        QCOMPARE(renumbered, 0);
        frame.GetCatalogWindow().List().SetSelected(0);
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(renumbered, 1);
        // The flag is set directly and no menu is opened afterwards, so the key press itself has
        // to apply the enabling rules; an item state kept from the last press would let the
        // command through.
        frame.GetCatalog().merged = true; // a merged view is read-only
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(renumbered, 1);
        // The item shows the state the accelerator found.
        QVERIFY(!frame.ActionOf(c::RenumberDisk)->isEnabled());
    }

    // Ctrl+C belongs to Modify Comment here and not to Copy, which is reached with Shift+Ins. The
    // key and modifiers travel as plain ints and are cast back in the test.
    void acceleratorsGiveTheirCommands_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("command");
        QTest::newRow("Ctrl+C is Modify Comment")
            << int(Qt::Key_C) << int(Qt::ControlModifier) << c::ModifyComment;
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << int(Qt::ControlModifier) << c::UpdateDisk;
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier) << c::DeleteDisk;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << c::AddDisk;
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << c::VolumeContents;
        QTest::newRow("Alt+S beats the Search menu")
            << int(Qt::Key_S) << int(Qt::AltModifier) << c::SimpleSearch;
        QTest::newRow("Alt+C") << int(Qt::Key_C) << int(Qt::AltModifier) << c::ComplexSearch;
    }
    void acceleratorsGiveTheirCommands() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, command);
        MainFrame frame;
        frame.show();
        // Counts the runs by command id. Comparing the whole map with one entry of 1 catches a
        // wrong command, an additional one and a key that fires twice.
        std::map<int, int> runs;
        for (int id : kNotBuiltHere)
            frame.SetCommandHandler(id, [&runs, id] { ++runs[id]; });
        FillCatalog(frame);
        // Several of the commands, such as Delete Disk and Modify Comment, are greyed without a
        // selected volume, and their keys would then do nothing.
        frame.GetCatalogWindow().List().SetSelected(0);
        QTest::keyClick(&frame.GetCatalogWindow().List(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(runs, (std::map<int, int>{{command, 1}}));
    }

    // The same two keys are tried in a window where their commands are greyed and in one that
    // answers them, with frame handlers in place to show who got the command.
    void enterTabAndShiftInsert() {
        MainFrame frame;
        frame.show();
        std::map<int, int> runs;
        for (int id : {c::ProcessFile, c::ArchiveInternals})
            frame.SetCommandHandler(id, [&runs, id] { ++runs[id]; });
        FillCatalog(frame);
        frame.GetCatalogWindow().List().SetSelected(0);
        QWidget* list = &frame.GetCatalogWindow().List();
        // In the catalog window Process File and Archive Internals are greyed: the keys do nothing.
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Tab);
        QVERIFY(runs.empty());
        // Shift+Ins copies the catalog window's rows.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(list, Qt::Key_Insert, Qt::ShiftModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QLatin1String("    1 GAMES")));

        // In a disk window with a selected archive both run there.
        auto* disk = new TestChild(frame, WindowKind::Disk, QStringLiteral("A"),
                                   {c::ProcessFile, c::ArchiveInternals});
        frame.AddChild(disk);
        Activate(frame, *disk);
        frame.SetFileSelected(true);
        frame.SetArchiveSelected(true);
        QTest::keyClick(disk, Qt::Key_Return);
        QTest::keyClick(disk, Qt::Key_Tab);
        QCOMPARE(disk->received, (std::vector<int>{c::ProcessFile, c::ArchiveInternals}));
        QVERIFY(runs.empty()); // the window answered them; the frame did not see them
    }

    // Return means Process File in a disk window, but it must stay with the menu bar while that
    // has the keyboard, or choosing a menu item would also start the command.
    void theMenuBarKeepsItsKeys() {
        MainFrame frame;
        frame.show();
        FillCatalog(frame);
        auto* disk = new TestChild(frame, WindowKind::Disk, QStringLiteral("A"), {c::ProcessFile});
        frame.AddChild(disk);
        Activate(frame, *disk);
        frame.SetFileSelected(true);
        frame.menuBar()->setFocus(); // as after Alt or F10: the menu bar has the keyboard
        QTRY_VERIFY(frame.menuBar()->hasFocus());
        QTest::keyClick(frame.menuBar(), Qt::Key_Return);
        QVERIFY(disk->received.empty());
        // The same key works once the child has the focus again, which shows that the menu bar's
        // focus was what held it back before and not a greyed item.
        disk->setFocus();
        QTest::keyClick(disk, Qt::Key_Return);
        QCOMPARE(disk->received, std::vector<int>{c::ProcessFile});
    }

    void statisticsFromCtrlS() {
        MainFrame frame;
        frame.show();
        QString caption;
        // Set once for the first dialog that appears. The first Ctrl+S opens none because the
        // catalog is empty, so the callback is still waiting for the second.
        WhenModalShows([&](QWidget* dialog) {
            caption = dialog->windowTitle();
            dialog->close();
        });
        QTest::keyClick(&frame.GetCatalogWindow().List(), Qt::Key_S, Qt::ControlModifier); // empty: greyed
        QVERIFY(caption.isEmpty());
        FillCatalog(frame);
        QTest::keyClick(&frame.GetCatalogWindow().List(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(caption, QStringLiteral("Catalog Statistics"));
        QCOMPARE(frame.GetCatalogWindow().LastStatistics().volumes, int64_t(2));
    }

    // Follows Copy through three cases: a child that answers it, a child that does not, so that
    // the frame's handler runs, and the catalog window, which has its own Copy.
    void commandsReachTheFocusedChildFirst() {
        MainFrame frame;
        frame.show();
        FillCatalog(frame);
        int frameCopies = 0;
        frame.SetCommandHandler(c::Copy, [&] { ++frameCopies; });
        auto* answering = new TestChild(frame, WindowKind::Search, QStringLiteral("S"), {c::Copy});
        auto* silent = new TestChild(frame, WindowKind::Disk, QStringLiteral("D"));
        frame.AddChild(answering);
        frame.AddChild(silent);

        Activate(frame, *answering);
        QVERIFY(frame.SendCommand(c::Copy));
        QCOMPARE(answering->received, std::vector<int>{c::Copy});
        // The frame has a handler for Copy as well; a count of zero shows that the child's answer
        // ended the routing.
        QCOMPARE(frameCopies, 0);

        Activate(frame, *silent);
        QVERIFY(frame.SendCommand(c::Copy));
        QCOMPARE(frameCopies, 1);
        // SendCommand returns false when neither the focused child nor the frame takes the
        // command. The catalog window would answer this one but does not have the focus.
        QVERIFY(!frame.SendCommand(c::CatalogRefresh)); // nobody but the catalog window answers it

        // The catalog window answers Copy itself.
        Activate(frame, frame.GetCatalogWindow());
        // A known text is put on the clipboard first, so that finding TOOLS there afterwards
        // proves a fresh copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QVERIFY(frame.SendCommand(c::Copy));
        QCOMPARE(frameCopies, 1);
        QVERIFY(QGuiApplication::clipboard()->text().contains(QLatin1String("TOOLS")));
    }

    // A titled window is found by its exact title (a search replacing its like); the windows of a
    // volume by the volume numbers they show, whatever their titles say.
    void closeWindowsByTitleAndByVolume() {
        MainFrame frame;
        frame.show();
        FillCatalog(frame);
        // Titles and volumes are crossed on purpose: two windows share the title B, and the one
        // titled like volume 1 shows volume 2. A search by the wrong property would close a
        // different set of windows.
        const std::vector<std::pair<const char*, std::set<uint16_t>>> children = {
            {"B", {2}}, {"    1 GAMES", {2}}, {"B", {1}}, {"C", {1, 2}}, {"D", {}}};
        for (const auto& [title, volumes] : children) {
            auto* child = new TestChild(frame, WindowKind::Disk, title);
            child->volumes = volumes;
            frame.AddChild(child);
        }
        auto titles = [&] {
            QStringList list;
            for (ChildWindow* child : frame.Children())
                list << child->Title();
            return list;
        };
        frame.CloseTitledWindow(QStringLiteral("B"));
        QTRY_COMPARE(titles(),
                     (QStringList{"New Catalog", "    1 GAMES", "B", "C", "D"})); // the first of the two
        frame.CloseTitledWindow(QStringLiteral("b")); // exact, case-sensitive: nothing
        frame.CloseVolumeWindows(3);                  // nobody shows it
        // Carries out queued deletions at once. The expected list equals the present one, so a
        // polling compare would pass immediately and could miss a window that was about to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(titles(), (QStringList{"New Catalog", "    1 GAMES", "B", "C", "D"}));
        // Volume 1: not the window titled like it, but those that show it.
        frame.CloseVolumeWindows(1);
        // The second B with {1} and C with {1, 2} go, since showing the volume among others is
        // enough. The window titled "    1 GAMES" stays because its set is {2}.
        QTRY_COMPARE(titles(), (QStringList{"New Catalog", "    1 GAMES", "D"}));
        frame.CloseVolumeWindows(2);
        // D has an empty set and matches no volume, so it outlasts every call by number.
        QTRY_COMPARE(titles(), (QStringList{"New Catalog", "D"}));
    }
};

// Builds main() around this class; the application object exists before the first frame is made.
QTEST_MAIN(MainFrameTest)
#include "MainFrame_test.moc"
