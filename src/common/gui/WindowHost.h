#pragma once
// What an MDI child window needs of the window that hosts it: a way to send a command as the
// menu would, to install the handler of a command, to add or close sibling windows, and to report
// what is selected so that the menu items are enabled by it. The frame implements it; the
// windows below the frame know only this, never the frame itself.

#include "common/WindowKind.h"

#include <cstdint>
#include <functional>

class QMdiSubWindow;
class QString;
class QWidget;

namespace shelfmap {

class ChildWindow;

class WindowHost {
public:
    // The owner of the boxes and dialogs a window or command shows.
    virtual QWidget* OwnerWidget() = 0;

    // Routes a command as the menu does: to the focused child first, then to the host. Answers
    // whether anybody carried it out.
    virtual bool SendCommand(int command) = 0;
    // Installs the host's handler of a command (nullptr removes it); an item nobody answers
    // stays greyed.
    virtual void SetCommandHandler(int command, std::function<void()> handler) = 0;

    // Adds the window as an MDI child and answers its sub-window.
    virtual QMdiSubWindow* AddChild(ChildWindow* child) = 0;
    // Closes the first child whose title is exactly title; nothing when there is none.
    virtual void CloseTitledWindow(const QString& title) = 0;
    // Closes every child that shows records of the volume (ChildWindow::ShowsVolume).
    virtual void CloseVolumeWindows(uint16_t volume) = 0;

    // Facts the enabling rules are applied to, reported by the active window.
    virtual void SetActiveKind(WindowKind kind) = 0;
    virtual void SetFileSelected(bool selected) = 0;
    virtual void SetArchiveSelected(bool selected) = 0;

protected:
    ~WindowHost() = default;
};

} // namespace shelfmap
