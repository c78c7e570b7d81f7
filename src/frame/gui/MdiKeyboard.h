#pragma once
// The keyboard of the MDI frame beyond the program's accelerator table: the window keys every MDI
// program has (Ctrl+F4 closes the active window as its own close does, Ctrl+F6 and Ctrl+Shift+F6
// activate the next and the previous one), and where the keyboard focus goes back to. Whenever
// the frame becomes the active window (the window manager's focus-in, Alt+Tab, a click on a title
// bar), and whenever one of its dialogs, its help window or an MDI window closes, the list of the
// active MDI window takes the focus, so that Down and Enter go on working on its rows.

#include <QObject>
#include <QPointer>

class QMdiSubWindow;

namespace shelfmap {

class MainFrame;
enum class MdiWindowKey;

class MdiKeyboard : public QObject {
    Q_OBJECT
public:
    // Watches the application's events for the frame; made by the frame, parented to it.
    explicit MdiKeyboard(MainFrame& frame);
    ~MdiKeyboard() override;

    // Carries out a window key in the frame.
    void Run(MdiWindowKey key);
    // Gives the keyboard focus to the active MDI window's list now, unless the focus is inside
    // that window already, or the menu bar or the quick search field has it (its results window
    // is activated while the user types). Another window that is active keeps the focus:
    // the list becomes the frame's focus widget, the one the frame's next activation restores.
    // After a dialog that had the keyboard closed and no window has it, the frame is activated
    // (or the dialog still open over it).
    void FocusActiveWindow();
    // Shows the window keys in an MDI window's system menu (its Close item).
    static void ShowKeysIn(QMdiSubWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The focus moves once the event at hand is over: activation and closing run through several
    // widgets, and the last of them to set the focus would win.
    void FocusActiveWindowLater();
    bool ClosesOverFrame(QObject* watched) const;

    MainFrame& frame_;
    bool pending_ = false;
    bool reactivate_ = false; // a window that had the keyboard closed: the frame takes it back
};

} // namespace shelfmap
