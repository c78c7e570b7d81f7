#include "frame/gui/MdiKeyboard.h"

#include "common/gui/ChildWindow.h"
#include "frame/Accelerators.h"
#include "frame/gui/AcceleratorKeys.h"
#include "frame/gui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace shelfmap {

MdiKeyboard::MdiKeyboard(MainFrame& frame) : QObject(&frame), frame_(frame) {
    qApp->installEventFilter(this);
    connect(&frame.Area(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window != nullptr) FocusActiveWindowLater();
    });
}

MdiKeyboard::~MdiKeyboard() {
    qApp->removeEventFilter(this);
}

void MdiKeyboard::Run(MdiWindowKey key) {
    switch (key) {
    case MdiWindowKey::Close:
        // The window decides, as for its close button: the catalog window and a search window
        // still filling refuse.
        if (ChildWindow* child = frame_.FocusedChild(); child != nullptr && child->SubWindow() != nullptr)
            child->SubWindow()->close();
        break;
    case MdiWindowKey::Next:
        frame_.Area().activateNextSubWindow();
        break;
    case MdiWindowKey::Previous:
        frame_.Area().activatePreviousSubWindow();
        break;
    case MdiWindowKey::None:
        break;
    }
}

void MdiKeyboard::FocusActiveWindow() {
    pending_ = false;
    if (reactivate_ && QApplication::activeWindow() == nullptr) {
        // Another dialog still open over the frame is next, else the frame.
        QWidget* next = QApplication::activeModalWidget();
        (next != nullptr ? next : &frame_)->activateWindow();
    }
    reactivate_ = false;
    ChildWindow* child = frame_.FocusedChild();
    if (child == nullptr || !child->isEnabled()) return;
    // The frame's own keyboard widget: the one that has the keyboard, or gets it back with the
    // frame's activation. The menu bar keeps it (after Alt or F10 the keys are the menu's).
    const QWidget* focus = frame_.isActiveWindow() ? QApplication::focusWidget() : frame_.focusWidget();
    if (focus != nullptr && (focus == frame_.menuBar() || focus == child || child->isAncestorOf(focus) ||
                             frame_.KeepsKeyboard(focus)))
        return;
    child->setFocus(Qt::ActiveWindowFocusReason); // its list, the window's focus proxy
}

void MdiKeyboard::FocusActiveWindowLater() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, &MdiKeyboard::FocusActiveWindow);
}

// A dialog, message box or the help window over the frame that goes away; menus and tool tips
// are no windows of their own to the user.
bool MdiKeyboard::ClosesOverFrame(QObject* watched) const {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr || !widget->isWindow() || widget == &frame_) return false;
    const Qt::WindowType type = widget->windowType();
    if (type != Qt::Dialog && type != Qt::Window && type != Qt::Sheet) return false;
    const QWidget* owner = widget->parentWidget();
    return owner != nullptr && owner->window() == &frame_;
}

void MdiKeyboard::ShowKeysIn(QMdiSubWindow& window) {
    if (QMenu* menu = window.systemMenu())
        for (QAction* action : menu->actions())
            if (action->shortcut() == QKeySequence(QKeySequence::Close) ||
                action->text().remove(QLatin1Char('&')) == QLatin1String("Close"))
                action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
}

bool MdiKeyboard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate && watched == &frame_) {
        FocusActiveWindowLater();
    } else if (type == QEvent::Hide && ClosesOverFrame(watched)) {
        // A window that had the keyboard hands it back, as a window manager gives the focus to the
        // window a dialog belonged to; one that closes by itself (a progress dialog at the end of
        // its work) takes nothing from a program the user went on to. The platform may report the
        // end of its activation before the hide (the window is hidden already) or after it.
        if (QApplication::activeWindow() == watched) reactivate_ = true;
        FocusActiveWindowLater();
    } else if (type == QEvent::WindowDeactivate && ClosesOverFrame(watched) &&
               static_cast<QWidget*>(watched)->isHidden()) {
        reactivate_ = true;
        FocusActiveWindowLater();
    } else if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        // The same conditions as the accelerators: a key of the frame window, not of a dialog,
        // and not while the menu bar has the keyboard.
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget == nullptr || widget->window() != &frame_ || frame_.menuBar()->hasFocus()) return false;
        const MdiWindowKey key = FindMdiWindowKey(KeyStrokeOf(*static_cast<QKeyEvent*>(event)));
        if (key == MdiWindowKey::None) return false;
        event->accept();
        if (type == QEvent::KeyPress) Run(key);
        return true;
    }
    return false;
}

} // namespace shelfmap
