#pragma once
// An MDI child of the frame: the catalog window, a disk window or a search window. Each carries
// its window kind and answers, while it holds the focus, the commands that concern it; a command
// it does not answer goes on to its host. The host tells it when it is activated and
// deactivated, and asks it before it closes.

#include "common/WindowKind.h"
#include "common/gui/WindowHost.h"

#include <QWidget>

#include <cstdint>

class QMdiSubWindow;

namespace shelfmap {

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    ChildWindow(WindowHost& host, WindowKind kind);

    WindowKind Kind() const { return kind_; }
    WindowHost& Host() const { return host_; }
    QString Title() const { return windowTitle(); }
    void SetTitle(const QString& title) { setWindowTitle(title); }
    // The MDI sub-window that holds this window; nullptr before the frame has added it.
    QMdiSubWindow* SubWindow() const;

    // Whether the window answers the command now; the frame greys an item that nobody answers.
    virtual bool Answers(int command) const;
    // Carries out the command and answers true, or answers false so that it goes to the frame.
    virtual bool OnCommand(int command);
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // Whether the window lets itself be closed now.
    virtual bool CanClose() { return true; }
    // The frame has put the window into its MDI sub-window.
    virtual void OnAdded(QMdiSubWindow*) {}
    // Long Names was switched: rows that show names or sizes are measured, placed and drawn anew.
    virtual void NamesChanged() {}
    // Whether the window shows records of the volume numbered volume, so that it closes when the
    // volume is deleted or renumbered. Asked by number, never by title: two volumes may be
    // labelled alike, and a title is text made for the eye.
    virtual bool ShowsVolume(uint16_t /*volume*/) const { return false; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowHost& host_;
    WindowKind kind_;
};

} // namespace shelfmap
