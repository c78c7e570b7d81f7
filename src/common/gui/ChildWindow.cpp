#include "common/gui/ChildWindow.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

namespace shelfmap {

ChildWindow::ChildWindow(WindowHost& host, WindowKind kind) : host_(host), kind_(kind) {}

QMdiSubWindow* ChildWindow::SubWindow() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

bool ChildWindow::Answers(int) const {
    return false;
}

bool ChildWindow::OnCommand(int) {
    return false;
}

// The sub-window asks its widget first whenever it is to close (close button, system menu,
// Ctrl+F4, the frame's group commands).
void ChildWindow::closeEvent(QCloseEvent* event) {
    if (CanClose())
        event->accept();
    else
        event->ignore();
}

} // namespace shelfmap
