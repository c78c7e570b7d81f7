#include "frame/gui/AreaFiller.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>

namespace shelfmap {

AreaFiller::AreaFiller(QMdiArea& area) : QObject(&area), area_(area), viewport_(area.viewport()) {
    viewport_->installEventFilter(this);
}

void AreaFiller::Follow(QMdiSubWindow* window) {
    if (window_ != nullptr && window_ != window) window_->removeEventFilter(this);
    window_ = window;
    followed_ = window;
    if (window == nullptr) return;
    window->installEventFilter(this);
    if (window->isMinimized() || window->isMaximized()) window->showNormal();
    Fill();
}

QRect AreaFiller::FreeArea() const {
    int iconRow = 0;
    for (const QMdiSubWindow* window : area_.subWindowList())
        if (window->isMinimized() && !window->isHidden()) iconRow = std::max(iconRow, window->height());
    const QRect inside = viewport_ != nullptr ? viewport_->rect() : QRect();
    return QRect(0, 0, inside.width(), std::max(1, inside.height() - iconRow));
}

void AreaFiller::Fill() {
    if (window_ == nullptr || window_->isMinimized() || window_->isMaximized()) return;
    window_->setGeometry(FreeArea());
}

bool AreaFiller::eventFilter(QObject* watched, QEvent* event) {
    if (viewport_ != nullptr && watched == viewport_) {
        if (event->type() == QEvent::Resize) Fill();
        return false;
    }
    if (followed_ == nullptr || watched != followed_) return false;
    switch (event->type()) {
    // The title bar and the border are the sub-window's own: a press there that ends with the
    // window elsewhere or in another size is the user moving or sizing it.
    case QEvent::MouseButtonPress:
        pressed_ = true;
        pressGeometry_ = window_->geometry();
        break;
    case QEvent::MouseButtonRelease:
        if (pressed_ && !window_->isMinimized() && !window_->isMaximized() &&
            window_->geometry() != pressGeometry_)
            Stop();
        pressed_ = false;
        break;
    // Restored from minimised or maximised while the area changed size: fill it again, once Qt
    // has put back the geometry it had.
    case QEvent::WindowStateChange:
        QTimer::singleShot(0, this, [this] { Fill(); });
        break;
    default:
        break;
    }
    return false;
}

} // namespace shelfmap
