#pragma once
// A window that fills the MDI area and follows its size: the catalog window from the start, and
// the one window that Tile, Cascade or Tile on Top has to lay out. Users of MDI programs expect a
// lone window to take the whole inside of the frame and to grow and shrink with it; once they
// move or size it with the mouse themselves, or an arrangement of several windows places it, it
// stays where it was put.

#include <QObject>
#include <QPointer>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;

namespace shelfmap {

class AreaFiller : public QObject {
public:
    explicit AreaFiller(QMdiArea& area);

    // Fills the area with the window (restoring it when minimised or maximised) and follows the
    // area's size from now on.
    void Follow(QMdiSubWindow* window);
    // Leaves the window where it is from now on.
    void Stop() {
        window_ = nullptr;
        followed_ = nullptr;
    }
    // The window that follows the area, nullptr when none does.
    QMdiSubWindow* Following() const { return window_; }
    // The part of the area a lone window takes: the whole inside but the row of minimised windows.
    QRect FreeArea() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();

    QMdiArea& area_;
    // Kept from the start: while the area is being destroyed its events still arrive here, and by
    // then it can no longer be asked for its viewport.
    QPointer<QWidget> viewport_;
    QPointer<QMdiSubWindow> window_;
    // The followed window as a plain object, for telling its events apart: a window being
    // destroyed still sends some, and is then no sub-window any more to be asked about.
    const QObject* followed_ = nullptr;
    bool pressed_ = false; // a mouse button went down on the window's title bar or border
    QRect pressGeometry_;
};

} // namespace shelfmap
