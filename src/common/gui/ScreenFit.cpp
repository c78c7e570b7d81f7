#include "common/gui/ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace shelfmap {
namespace {

QScreen* ScreenOf(const QWidget& window) {
    if (const QWidget* owner = window.parentWidget(); owner != nullptr && !window.isVisible())
        return owner->window()->screen();
    return window.screen();
}

// The window manager's frame: known once the window is shown; before that (and on platforms
// without one, where it is nothing) a title bar and a thin border are reckoned with.
QMargins FrameOf(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle(); handle != nullptr && window.isVisible()) {
        const QMargins margins = handle->frameMargins();
        if (!margins.isNull()) return margins;
    }
    const int border = 4;
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, title + border, border, border};
}

} // namespace

QRect FitInside(const QRect& wanted, const QRect& area) {
    if (area.isEmpty()) return wanted;
    const QSize size = wanted.size().boundedTo(area.size());
    const int x = std::clamp(wanted.x(), area.left(), area.left() + area.width() - size.width());
    const int y = std::clamp(wanted.y(), area.top(), area.top() + area.height() - size.height());
    return {QPoint(x, y), size};
}

QRect WindowRoom(const QWidget& window) {
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    return screen->availableGeometry() - FrameOf(window);
}

void ResizeWithinScreen(QWidget& window, const QSize& wanted) {
    const QRect room = WindowRoom(window);
    if (room.isEmpty()) {
        window.resize(wanted);
        return;
    }
    if (!window.testAttribute(Qt::WA_Moved)) {
        // The window manager places it; only the size is ours.
        window.resize(wanted.boundedTo(room.size()));
        return;
    }
    PlaceWithinScreen(window, window.pos(), wanted, false);
}

void PlaceWithinScreen(QWidget& window, const QPoint& position, const QSize& size, bool fixedSize) {
    // move() places the window's frame; its inside lies that much further down and right.
    const QMargins frame = FrameOf(window);
    const QPoint corner(frame.left(), frame.top());
    const QRect inside = FitInside(QRect(position + corner, size), WindowRoom(window));
    if (fixedSize)
        window.setFixedSize(inside.size());
    else
        window.resize(inside.size());
    window.move(inside.topLeft() - corner);
}

} // namespace shelfmap
