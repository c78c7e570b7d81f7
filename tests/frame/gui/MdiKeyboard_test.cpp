// The MDI window keys and where the keyboard focus goes back to: Ctrl+F4 closes the active window
// (the catalog window refuses, as for its close button), Ctrl+F6 and Ctrl+Shift+F6 go round the
// windows; the frame's activation, a dialog closing and an MDI window closing give the active
// window's list the focus, so that Down and Enter reach it. With Long Names on and off alike.
#include "frame/gui/MdiKeyboard.h"

#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "common/Settings.h"
#include "common/gui/ChildWindow.h"
#include "common/gui/OwnerDrawList.h"
#include "frame/gui/MainFrame.h"
#include "support/gui/FrameFixture.h"
#include "support/gui/QtTestSupport.h"
#include "views/gui/CatalogWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

// The frame of a fixture with three volumes, shown and active, Long Names as asked.
void Prepare(FrameFixture& f, bool longNames) {
    Options().longNames = longNames;
    f.frame->GetCatalog().longNames = longNames;
    f.frame->resize(800, 600);
    for (const char* label : {"ONE", "TWO", "THREE"})
        f.AddVolume(label);
    AddFile(f.frame->GetCatalog(), 1, "A.TXT", nullptr);
    AddFile(f.frame->GetCatalog(), 2, "B.TXT", nullptr);
    f.frame->GetCatalogWindow().Rebuild();
    f.frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
}

// The disk window of the volume in the catalog window's row, opened as Volume Contents does.
ChildWindow* OpenDisk(FrameFixture& f, int row) {
    CatalogWindow& catalog = f.frame->GetCatalogWindow();
    f.frame->Area().setActiveSubWindow(catalog.SubWindow());
    catalog.List().SetSelected(row);
    f.frame->SendCommand(c::VolumeContents);
    return f.frame->Children().back();
}

// A key as the user types it: to the widget with the keyboard focus.
void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// Nothing of the frame has the keyboard (as after the widget that had it went away).
void LoseTheKeyboard(FrameFixture& f) {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QCOMPARE(f.frame->focusWidget(), static_cast<QWidget*>(nullptr));
}

ChildWindow* Active(const FrameFixture& f) {
    QMdiSubWindow* window = f.frame->Area().activeSubWindow();
    return window == nullptr ? nullptr : qobject_cast<ChildWindow*>(window->widget());
}

// The list of a window: its focus proxy.
QWidget* ListOf(ChildWindow* window) {
    return window == nullptr ? nullptr : window->focusProxy();
}

} // namespace

class MdiKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseQtTestFailureHook(); }

    void ctrlF4ClosesTheActiveWindow_data() {
        QTest::addColumn<bool>("longNames");
        QTest::newRow("Long Names on") << true;
        QTest::newRow("Long Names off") << false;
    }
    void ctrlF4ClosesTheActiveWindow() {
        QFETCH(bool, longNames);
        FrameFixture f;
        Prepare(f, longNames);
        CatalogWindow& catalog = f.frame->GetCatalogWindow();
        OpenDisk(f, 0);
        const QPointer<ChildWindow> second = OpenDisk(f, 1);
        QCOMPARE(f.frame->Children().size(), size_t(3));
        QCOMPARE(Active(f), second.data());
        QTRY_COMPARE(QApplication::focusWidget(), ListOf(second));

        Type(Qt::Key_F4, Qt::ControlModifier);
        QTRY_VERIFY(second.isNull());
        QCOMPARE(f.frame->Children().size(), size_t(2));
        // The window active now has the keyboard in its list.
        QVERIFY(Active(f) != nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), ListOf(Active(f)));

        // The catalog window never closes: Ctrl+F4 does what its own close does, nothing.
        f.frame->Area().setActiveSubWindow(catalog.SubWindow());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&catalog.List()));
        Type(Qt::Key_F4, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(f.frame->Children().size(), size_t(2));
        QVERIFY(catalog.isVisible());
        QCOMPARE(Active(f), static_cast<ChildWindow*>(&catalog));
        // F4 alone and Ctrl+Alt+F4 are no window keys.
        f.frame->Area().setActiveSubWindow(f.frame->Children().back()->SubWindow());
        QTRY_VERIFY(Active(f) != &catalog);
        Type(Qt::Key_F4);
        Type(Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier);
        QCoreApplication::processEvents();
        QCOMPARE(f.frame->Children().size(), size_t(2));
    }

    void ctrlF6GoesRoundTheWindows_data() { ctrlF4ClosesTheActiveWindow_data(); }
    void ctrlF6GoesRoundTheWindows() {
        QFETCH(bool, longNames);
        FrameFixture f;
        Prepare(f, longNames);
        ChildWindow* catalog = &f.frame->GetCatalogWindow();
        ChildWindow* first = OpenDisk(f, 0);
        ChildWindow* second = OpenDisk(f, 1);
        QCOMPARE(Active(f), second);
        // Next in the order the windows were opened, round to the first; Shift goes back.
        const struct {
            Qt::KeyboardModifiers modifiers;
            ChildWindow* active;
        } steps[] = {
            {Qt::ControlModifier, catalog},
            {Qt::ControlModifier, first},
            {Qt::ControlModifier, second},
            {Qt::ControlModifier | Qt::ShiftModifier, first},
            {Qt::ControlModifier | Qt::ShiftModifier, catalog},
            {Qt::ControlModifier | Qt::ShiftModifier, second},
        };
        for (const auto& step : steps) {
            Type(Qt::Key_F6, step.modifiers);
            QCOMPARE(Active(f), step.active);
            QTRY_COMPARE(QApplication::focusWidget(), ListOf(step.active));
        }
    }

    // The system menu's Close item names its key; the catalog window has no Close item.
    void systemMenuShowsCtrlF4() {
        FrameFixture f;
        Prepare(f, true);
        ChildWindow* disk = OpenDisk(f, 0);
        QMenu* menu = disk->SubWindow()->systemMenu();
        QVERIFY(menu != nullptr);
        QStringList shortcuts;
        for (QAction* action : menu->actions())
            if (!action->shortcut().isEmpty()) shortcuts << action->shortcut().toString();
        QCOMPARE(shortcuts, QStringList{QStringLiteral("Ctrl+F4")});
    }

    // The window manager gives the frame the focus back (Alt+Tab, a click on its title bar) after
    // nothing of it had the keyboard: the catalog window's list gets it, and Down and Enter work on
    // its rows.
    void activationGivesTheListTheKeyboard_data() { ctrlF4ClosesTheActiveWindow_data(); }
    void activationGivesTheListTheKeyboard() {
        QFETCH(bool, longNames);
        FrameFixture f;
        Prepare(f, longNames);
        CatalogWindow& catalog = f.frame->GetCatalogWindow();
        catalog.List().SetSelected(0);
        LoseTheKeyboard(f);

        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&catalog.List()));

        Type(Qt::Key_Down);
        QCOMPARE(catalog.List().Selected(), 1);
        Type(Qt::Key_Return); // Volume Contents of volume 2
        QCOMPARE(f.frame->Children().size(), size_t(2));
        QVERIFY(f.frame->Children().back()->ShowsVolume(2));
        QTRY_COMPARE(QApplication::focusWidget(), ListOf(f.frame->Children().back()));
    }

    // The window manager's focus-in on a frame whose catalog holds one volume, nothing selected:
    // Down selects it (the keyboard was on that row, never selected) and Enter opens it.
    void oneVolumeDownAndEnterAfterFocusIn() {
        FrameFixture f;
        f.frame->resize(800, 600);
        f.AddVolume("ONLY");
        f.frame->GetCatalogWindow().Rebuild();
        CatalogWindow& catalog = f.frame->GetCatalogWindow();
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&catalog.List()));
        QCOMPARE(catalog.List().Selected(), -1);
        Type(Qt::Key_Down);
        QCOMPARE(catalog.List().Selected(), 0);
        Type(Qt::Key_Return);
        QCOMPARE(f.frame->Children().size(), size_t(2));
        QVERIFY(f.frame->Children().back()->ShowsVolume(1));
    }

    // A dialog over the frame closes: the frame is active again (as a window manager would make
    // it; the offscreen platform, like an X server without one, leaves no window active) and the
    // list of the active window has the keyboard, also when nothing of the frame had it before.
    void closedDialogGivesTheListTheKeyboard() {
        FrameFixture f;
        Prepare(f, true);
        CatalogWindow& catalog = f.frame->GetCatalogWindow();
        catalog.List().SetSelected(0);
        LoseTheKeyboard(f);
        bool shown = false;
        WhenModalShows([&](QWidget* dialog) {
            shown = true;
            qobject_cast<QDialog*>(dialog)->reject();
        });
        f.frame->SendCommand(c::About);
        QVERIFY(shown);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f.frame.get()));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&catalog.List()));
        Type(Qt::Key_Down);
        QCOMPARE(catalog.List().Selected(), 1);
    }

    // While a dialog is up nothing takes the keyboard from it: the list only becomes the frame's
    // keyboard widget for later.
    void aDialogUpKeepsTheKeyboard() {
        FrameFixture f;
        Prepare(f, true);
        CatalogWindow& catalog = f.frame->GetCatalogWindow();
        LoseTheKeyboard(f);
        auto* keyboard = f.frame->findChild<MdiKeyboard*>();
        QVERIFY(keyboard != nullptr);
        bool dialogHadIt = false;
        bool dialogKeptIt = false;
        QWidget* framesOwn = nullptr;
        WhenModalShows([&](QWidget* dialog) {
            // The dialog is the active window and its pattern field has the keyboard.
            dialogHadIt = QTest::qWaitFor([dialog] {
                return QApplication::activeWindow() == dialog && QApplication::focusWidget() != nullptr &&
                       QApplication::focusWidget()->window() == dialog;
            });
            QWidget* typedIn = QApplication::focusWidget();
            keyboard->FocusActiveWindow();
            dialogKeptIt = QApplication::focusWidget() == typedIn;
            framesOwn = f.frame->focusWidget();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        f.frame->SendCommand(c::SimpleSearch);
        QVERIFY(dialogHadIt);
        QVERIFY(dialogKeptIt);
        QCOMPARE(framesOwn, static_cast<QWidget*>(&catalog.List()));
    }
};

QTEST_MAIN(MdiKeyboardTest)
#include "MdiKeyboard_test.moc"
