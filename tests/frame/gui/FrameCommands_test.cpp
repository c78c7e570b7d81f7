// The frame's own commands: the Window menu (group commands, Tile on Top, the list of children),
// the Options check marks and the refresh rules, help, About, Exit and closing with the settings
// written, the WIN.INI notification, and the look bundle at start.
#include "frame/gui/MainFrame.h"

#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "common/Settings.h"
#include "common/gui/ChildWindow.h"
#include "frame/gui/HelpWindow.h"
#include "frame/gui/LookBundle.h"
#include "frame/gui/StartUp.h"
#include "platform/ProgramDirectory.h"
#include "support/gui/QtTestSupport.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/WindowResources.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <fstream>
#include <memory>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

class TestChild : public ChildWindow {
public:
    TestChild(MainFrame& frame, WindowKind kind, const QString& title) : ChildWindow(frame, kind) {
        SetTitle(title);
    }
};

// Packs a date into the upper 16 bits, with years counted from 1980 in bits 9 and up, the month in
// bits 5 to 8 and the day in bits 0 to 4; the lower 16 bits, the time, stay zero. For 1994, 2, 28
// that is 14 << 9 | 2 << 5 | 28 = 0x1C5C, shifted to 0x1C5C0000. The year must not be before 1980,
// since the subtraction is unsigned.
constexpr uint32_t Stamp(unsigned year, unsigned month, unsigned day) {
    return ((year - 1980u) << 9 | month << 5 | day) << 16;
}

// Three volumes whose orders by number, free space and label all differ.
void FillCatalog(MainFrame& frame) {
    Catalog& cat = frame.GetCatalog();
    VolumeRecord* a = AddVolume(cat, 1, "ZULU");
    // By number the rows run ZULU, ALPHA, MIKE. Free space (100, 300, 500) and label both give
    // ALPHA, MIKE, ZULU, so a test sees a sort take effect only when it starts from the number
    // order.
    a->freeSpace = 500;
    a->catalogued = Stamp(1994, 2, 28);
    VolumeRecord* b = AddVolume(cat, 2, "ALPHA");
    b->freeSpace = 100;
    VolumeRecord* d = AddVolume(cat, 3, "MIKE");
    d->freeSpace = 300;
    // The records went straight into the catalog, so the window is told to build its rows from
    // them before a test reads the list.
    frame.GetCatalogWindow().Rebuild();
}

// Reads the labels in row order, so the result shows the sort order in force. The cast relies on
// the items of the catalog window's list being VolumeRecord pointers.
QStringList Labels(const CatalogWindow& window) {
    QStringList labels;
    for (int i = 0; i < window.List().Count(); ++i)
        labels << QString::fromLatin1(static_cast<const VolumeRecord*>(window.List().Item(i))->label);
    return labels;
}

// Titles in the order of Children(). The tests count on the catalog window coming first and the
// others following in the order they were added.
QStringList Titles(const MainFrame& frame) {
    QStringList titles;
    for (ChildWindow* child : frame.Children())
        titles << child->Title();
    return titles;
}

// An 800 x 600 frame on screen with the catalog window, a disk window D1 and a search window S1.
void ShowWithADiskAndASearchWindow(MainFrame& frame) {
    frame.resize(800, 600);
    frame.show();
    // A failure here returns from this helper only, not from the test that called it, which is why
    // the callers look at currentTestFailed() next.
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.AddChild(new TestChild(frame, WindowKind::Disk, "D1"));
    frame.AddChild(new TestChild(frame, WindowKind::Search, "S1"));
}

} // namespace

// QTest runs each private slot as a test, apart from the set-up, clean-up and _data functions. The
// tests share no frame: each builds its own inside a FrameTestScope that lives for one test or one
// data row.
class FrameCommandsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<FrameTestScope> scope;

private slots:
    void initTestCase() {
        UseQtTestFailureHook();
        InitWindowResources();
    }
    // The scope is made before the test body and dropped after it, so it outlives the MainFrame,
    // which is a local of the test. The checks that no settings file exists yet also need this
    // renewal, because other tests in this class write one.
    void init() { scope = std::make_unique<FrameTestScope>(); }
    void cleanup() { scope.reset(); }

    // Goes from five windows down to the catalog window by kind, then by the command that spares
    // just the catalog. The titles are polled with QTRY_COMPARE because a closed child may leave
    // the list only once the event loop has run.
    void closingGroupsOfWindowsSparesTheCatalogWindow() {
        MainFrame frame;
        frame.show();
        frame.AddChild(new TestChild(frame, WindowKind::Disk, "D1"));
        frame.AddChild(new TestChild(frame, WindowKind::Search, "S1"));
        frame.AddChild(new TestChild(frame, WindowKind::Disk, "D2"));
        frame.AddChild(new TestChild(frame, WindowKind::Search, "S2"));
        frame.SendCommand(c::CloseSearchWindows);
        QTRY_COMPARE(Titles(frame), (QStringList{"New Catalog", "D1", "D2"}));
        frame.SendCommand(c::CloseDiskWindows);
        QTRY_COMPARE(Titles(frame), QStringList{"New Catalog"});
        frame.AddChild(new TestChild(frame, WindowKind::Disk, "D3"));
        frame.SendCommand(c::CloseAllButCatalog);
        QTRY_COMPARE(Titles(frame), QStringList{"New Catalog"});
        frame.SendCommand(c::CloseAllButCatalog); // with only the catalog window: nothing
        // The catalog window refuses every close request.
        QVERIFY(!frame.GetCatalogWindow().SubWindow()->close());
        // Gives a removal that was merely queued the chance to happen; without it the title list
        // could still look right after a close that was wrongly accepted.
        QCoreApplication::processEvents();
        QCOMPARE(Titles(frame), QStringList{"New Catalog"});
        // Without the system menu hint the window offers no system menu, and so no Close entry
        // there that would have to be refused.
        QVERIFY(!frame.GetCatalogWindow().SubWindow()->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    }

    void minimizeAllAndRestoreAll() {
        MainFrame frame;
        frame.show();
        frame.AddChild(new TestChild(frame, WindowKind::Disk, "D1"));
        frame.AddChild(new TestChild(frame, WindowKind::Search, "S1"));
        // The subwindow list holds the catalog window too, so the loops below demand that it is
        // minimised and restored along with D1 and S1.
        frame.SendCommand(c::MinimizeAll);
        for (QMdiSubWindow* window : frame.Area().subWindowList())
            QVERIFY(window->isMinimized());
        frame.SendCommand(c::RestoreAll);
        for (QMdiSubWindow* window : frame.Area().subWindowList()) {
            QVERIFY(!window->isMinimized());
            // Restored means the normal state: a window that came back maximised would also be not
            // minimised, so both are checked.
            QVERIFY(!window->isMaximized());
            QVERIFY(window->isVisible());
        }
    }

    // Three windows, the catalog window, D1 and S1, must fill the area as full-width bands stacked
    // in creation order, without gaps or overlaps.
    void tileOnTopMakesHorizontalBands() {
        MainFrame frame;
        ShowWithADiskAndASearchWindow(frame);
        if (QTest::currentTestFailed()) return;
        frame.SendCommand(c::TileOnTop);
        const QList<QMdiSubWindow*> windows = frame.Area().subWindowList(QMdiArea::CreationOrder);
        const QRect inside = frame.Area().viewport()->rect();
        int top = 0;
        for (QMdiSubWindow* window : windows) {
            const QRect band = window->geometry();
            QCOMPARE(band.left(), 0);
            QCOMPARE(band.width(), inside.width());
            QCOMPARE(band.top(), top);
            // The height seldom divides evenly by three, so a band may be off by up to two pixels.
            // With 500 pixels the quotient is 166, and bands of 166, 167 and 167 pass.
            QVERIFY(qAbs(band.height() - inside.height() / 3) <= 2);
            // QRect::bottom() is top + height - 1, the last row inside the band. A band at 0 that
            // is 166 high has its bottom at 165, so the next one must start at 166.
            top = band.bottom() + 1;
        }
        // After the last band, top is the sum of all heights; comparing it with the viewport shows
        // that the rounding left no strip uncovered at the bottom.
        QCOMPARE(top, inside.height());
    }

    void arrangeIconsLinesUpTheMinimisedWindowsAlongTheBottom() {
        MainFrame frame;
        ShowWithADiskAndASearchWindow(frame);
        if (QTest::currentTestFailed()) return;
        frame.SendCommand(c::MinimizeAll);
        // Moving the icons to one common spot first makes sure that the row found below is the
        // work of Arrange Icons and not left over from minimising.
        for (QMdiSubWindow* window : frame.Area().subWindowList())
            window->move(200, 100); // scattered
        frame.SendCommand(c::ArrangeIcons);
        const int bottom = frame.Area().viewport()->height();
        int x = 0;
        for (QMdiSubWindow* window : frame.Area().subWindowList(QMdiArea::CreationOrder)) {
            // Each icon's lower edge touches the bottom of the viewport and its left edge the icon
            // before it. In a viewport 500 high, an icon 30 high sits at y = 470, and the next x
            // grows by this one's width.
            QCOMPARE(window->pos(), QPoint(x, bottom - window->height()));
            x += window->width();
        }
    }

    void windowMenuListsTheChildren() {
        MainFrame frame;
        frame.show();
        auto* disk = new TestChild(frame, WindowKind::Disk, "A:1 GAMES");
        frame.AddChild(disk);
        frame.Area().setActiveSubWindow(disk->SubWindow());
        // The popup is taken by its place, the seventh in the bar, so a popup inserted before it
        // would make this test read a different menu.
        QMenu* menu = frame.menuBar()->actions()[6]->menu();
        // The list of children is filled in when the menu is about to open; emitting the signal by
        // hand does that without putting a popup on the screen.
        emit menu->aboutToShow();
        QStringList listed;
        QString checked;
        for (QAction* action : menu->actions()) {
            // Keeps the entries whose mnemonic is a digit, such as "&1 New Catalog", and passes
            // over the fixed commands. The startsWith test has to come first, so that the empty
            // text of a separator is never indexed.
            if (!action->text().startsWith(QLatin1Char('&')) || !action->text()[1].isDigit()) continue;
            listed << action->text();
            if (action->isChecked()) checked = action->text();
        }
        QCOMPARE(listed, (QStringList{"&1 New Catalog", "&2 A:1 GAMES"}));
        QCOMPARE(checked, QStringLiteral("&2 A:1 GAMES"));
        emit menu->aboutToShow(); // built again, not appended twice
        int count = 0;
        for (QAction* action : menu->actions())
            count += action->text().startsWith(QLatin1String("&1 ")) ? 1 : 0;
        QCOMPARE(count, 1);
    }

    // The catalog window is the sole child here and so the active one, which is the case where an
    // option command must change the rows at once, with no activation in between.
    void sortOrderAndStyleReachTheFocusedCatalogWindowAtOnce() {
        MainFrame frame;
        frame.show();
        FillCatalog(frame);
        QCOMPARE(Labels(frame.GetCatalogWindow()), (QStringList{"ZULU", "ALPHA", "MIKE"}));
        frame.SendCommand(c::CatalogByLabel);
        QCOMPARE(Labels(frame.GetCatalogWindow()), (QStringList{"ALPHA", "MIKE", "ZULU"}));
        QVERIFY(frame.ActionOf(c::CatalogByLabel)->isChecked());
        QVERIFY(!frame.ActionOf(c::CatalogByNumber)->isChecked());
        frame.SendCommand(c::StyleDiskComments);
        QVERIFY(frame.ActionOf(c::StyleDiskComments)->isChecked());
        QVERIFY(!frame.ActionOf(c::StyleDiskData)->isChecked());
        // Row 0 is ALPHA because the label order chosen above still holds; its number stays 2,
        // since sorting moves the rows and does not renumber the volumes.
        QCOMPARE(frame.GetCatalogWindow().RowText(0), QStringLiteral("    2 [DISK720]ALPHA        "));
        // The disk and search orders only move their check marks here.
        frame.SendCommand(c::DiskByDirectory);
        frame.SendCommand(c::SearchByVolumeLabel);
        QVERIFY(frame.ActionOf(c::DiskByDirectory)->isChecked());
        QVERIFY(frame.ActionOf(c::SearchByVolumeLabel)->isChecked());
        // The check marks and the stored display options are separate state, so both are compared
        // after the two commands.
        QCOMPARE(frame.Display().diskOrder, DiskSortOrder::ByDirectory);
        QCOMPARE(frame.Display().searchOrder, SearchSortOrder::ByVolumeLabel);
    }

    void anUnfocusedCatalogWindowCatchesUpWhenActivated() {
        MainFrame frame;
        frame.show();
        FillCatalog(frame);
        auto* disk = new TestChild(frame, WindowKind::Disk, "D1");
        frame.AddChild(disk);
        // With the disk window active, the next sort command finds the catalog window unfocused:
        // the order is recorded, but the rows stay as they were until the window is activated
        // again.
        frame.Area().setActiveSubWindow(disk->SubWindow());
        frame.SendCommand(c::CatalogByFreeSpace);
        QCOMPARE(Labels(frame.GetCatalogWindow()), (QStringList{"ZULU", "ALPHA", "MIKE"})); // not yet
        QCOMPARE(frame.ActiveKind(), WindowKind::Disk);
        // Activation alone must bring the rows up to date; no Rebuild() is called here. The new
        // order is by free space: 100, 300, 500.
        frame.Area().setActiveSubWindow(frame.GetCatalogWindow().SubWindow());
        QCOMPARE(Labels(frame.GetCatalogWindow()), (QStringList{"ALPHA", "MIKE", "ZULU"}));
        QCOMPARE(frame.ActiveKind(), WindowKind::Catalog);
    }

    // Each row pairs a help command with the topic name that the help window must report and hold
    // as an anchor.
    void helpRequestsOpenTheirTopicsAndQuitClosesTheWindow_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("topic");
        QTest::newRow("Index") << c::HelpIndex << "index";
        QTest::newRow("Keyboard") << c::HelpKeyboard << "keyboard";
        QTest::newRow("Commands") << c::HelpCommands << "commands";
        QTest::newRow("Procedures") << c::HelpProcedures << "procedures";
        QTest::newRow("Using help") << c::HelpUsingHelp << "usinghelp";
    }
    void helpRequestsOpenTheirTopicsAndQuitClosesTheWindow() {
        QFETCH(int, command);
        QFETCH(QString, topic);
        MainFrame frame;
        frame.show();
        frame.SendCommand(command);
        HelpWindow* help = frame.HelpWindowShown();
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        QCOMPARE(help->CurrentTopic(), topic);
        // The topic name alone could be remembered without such a page existing, so the loaded
        // text must also contain the anchor, for example name="keyboard".
        QVERIFY(help->Browser().document()->toHtml().contains(QStringLiteral("name=\"%1\"").arg(topic)));
        frame.Help(HelpRequest::Quit);
        QVERIFY(frame.HelpWindowShown() == nullptr);
    }

    void aboutShowsTheRelease() {
        MainFrame frame;
        frame.show();
        QString caption;
        bool hasIcon = false;
        // The callback is set before the command is sent because a modal dialog holds up
        // SendCommand until it is closed. It notes what the dialog shows and clicks OK, and the
        // noted values are checked once the command has returned.
        WhenModalShows([&](QWidget* dialog) {
            caption = dialog->windowTitle();
            for (auto* label : dialog->findChildren<QLabel*>())
                hasIcon = hasIcon || !label->pixmap().isNull();
            auto buttons = dialog->findChildren<QPushButton*>();
            QCOMPARE(buttons.size(), qsizetype(1));
            QCOMPARE(buttons[0]->text(), QStringLiteral("OK"));
            buttons[0]->click();
        });
        frame.SendCommand(c::About);
        QCOMPARE(caption, QStringLiteral("Shelfmap Release 1.10"));
        QVERIFY(hasIcon);
    }

    void exitWritesTheSettingsAndEnds() {
        MainFrame frame;
        frame.show();
        int code = -1;
        // Takes the place of ending the program, so that the test process lives on and can see the
        // exit code. A code still at -1 means that the frame never asked to end. Inside the
        // lambda, c is the code and not the command namespace.
        frame.SetEndProgram([&](int c) { code = c; });
        frame.SendCommand(c::HelpIndex);
        // Changed in memory only. Finding the value in a separate block filled by ReadSettings
        // shows that Exit wrote the options to the file.
        Options().confirmDelete = false;
        frame.SendCommand(c::Exit);
        QCOMPARE(code, 0);
        QVERIFY(frame.HelpWindowShown() == nullptr);
        OptionBlock read;
        ReadSettings(read);
        QCOMPARE(read.confirmDelete, false);
    }

    void exitWithUnsavedChangesKeepsRunningWhenTheQuestionSaysSo() {
        MainFrame frame;
        int code = -1;
        frame.SetEndProgram([&](int c) { code = c; });
        frame.GetCatalog().modified = true;
        bool answer = false;
        // The lambda captures answer by reference, so the one question says no to the first Exit
        // and yes to the second.
        frame.SetSaveQuestion([&] { return answer; });
        frame.SendCommand(c::Exit);
        QCOMPARE(code, -1);
        // The refusal must come before the settings are written: a cancelled Exit leaves no file
        // behind and calls no end function.
        QVERIFY(!QFile::exists(QString::fromStdString(SettingsFilePath().string())));
        answer = true;
        frame.SendCommand(c::Exit);
        QCOMPARE(code, 0);
    }

    void closingTheFrameWritesTheSettings() {
        MainFrame frame;
        frame.show();
        frame.GetCatalog().busy = true; // a catalog being read: closing waits for it
        QVERIFY(!frame.close());
        QVERIFY(!QFile::exists(QString::fromStdString(SettingsFilePath().string())));
        frame.GetCatalog().busy = false;
        QVERIFY(frame.close());
        QVERIFY(QFile::exists(QString::fromStdString(SettingsFilePath().string())));
    }

    // The 28th cannot be a month, so 02/28/1994 and 28/02/1994 leave no doubt about which order
    // was used. Row 0 is volume 1, the one that FillCatalog gives a catalogued date.
    void winIniChangeRedrawsDatesInTheNewOrder() {
        MainFrame frame;
        frame.show();
        FillCatalog(frame);
        QVERIFY(frame.GetCatalogWindow().RowText(0).contains(QLatin1String("02/28/1994")));
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // written and closed before the event loop runs and the change can be noticed.
        std::ofstream(WinIniPath()) << "[intl]\niDate=1\n";
        QTRY_COMPARE(Options().dateOrder, uint16_t(1));
        // Checked without waiting: by the time the new date order is visible in the options, the
        // rows must already follow it.
        QVERIFY(frame.GetCatalogWindow().RowText(0).contains(QLatin1String("28/02/1994")));
        QVERIFY(!frame.GetCatalogWindow().SubWindow()->isMinimized()); // minimised and restored again
        std::ofstream(WinIniPath()) << "[intl]\niDate=2\n";            // the file watched from now on
        QTRY_COMPARE(Options().dateOrder, uint16_t(2));
    }

    void withoutTheLookBundleTheProgramSaysWhyAndEnds() {
        // A directory with nothing in it stands for a program whose look bundle is absent. The
        // second half of the test puts a bundle there that holds only white space, which must fail
        // in the same way.
        const auto empty = TempHome::MakeDir("program");
        scope->messages.Answer(IDOK);
        QVERIFY(!LoadLookOrSayWhy(*qApp, ToQString(empty)));
        QCOMPARE(scope->messages.Boxes().size(), size_t(1));
        const RecordedBox& box = scope->messages.Boxes()[0];
        QCOMPARE(QString::fromStdString(box.text),
                 QStringLiteral("Unable to Load BWCC.DLL - Program terminating"));
        QCOMPARE(QString::fromStdString(box.caption), QStringLiteral("Error"));
        QCOMPARE(box.style, MB_ICONSTOP | MB_TASKMODAL);
        // The box has no owner window because the look is loaded before there is a frame.
        QVERIFY(box.owner == nullptr);
        scope->messages.Answer(IDOK);
        std::ofstream((empty / kLookBundleName).string()) << "   \n"; // empty: no look either
        QVERIFY(!LoadLookOrSayWhy(*qApp, ToQString(empty)));
    }

    void theLookBundleBesideTheProgramGivesTheLook() {
        const auto program = TempHome::MakeDir("program");
        QVERIFY(QFile::copy(QStringLiteral(SHELFMAP_SOURCE_DIR "/src/resources/BWCC.qss"),
                            ToQString(program / kLookBundleName)));
        // The style sheet belongs to the whole application, so it is emptied first: the
        // QPushButton rule found below can then only come from this load. It is emptied again at
        // the end.
        qApp->setStyleSheet(QString());
        QVERIFY(LoadLookOrSayWhy(*qApp, ToQString(program)));
        QVERIFY(qApp->styleSheet().contains(QLatin1String("QPushButton")));
        QVERIFY(scope->messages.Boxes().empty());
        qApp->setStyleSheet(QString());
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(FrameCommandsTest)
#include "FrameCommands_test.moc"
