#pragma once
// Windows the program sizes itself never reach beyond the screen. A size chosen in pixels grows
// with the scale factor (the help window's 720 x 520 are 1440 x 1040 at a factor of 2, taller
// than a 1000-pixel screen), and a dialog template is as large as its font makes it; a window
// taller than the screen hides its bottom and its buttons where no window manager lets the user
// reach them. Every top-level window and dialog that the program gives a size (the frame, the help
// window, the template dialogs, the file dialogs) is therefore sized and placed through here:
// within the available area of the screen it opens on (the screen less panels and docks), with
// room left for the window manager's frame.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace shelfmap {

// The rectangle wanted moved and cut so that it lies inside area: no larger than the area, moved
// in as little as needed. An empty area leaves the rectangle as it is.
QRect FitInside(const QRect& wanted, const QRect& area);

// The room a window may take on its screen: the available geometry of the screen it opens on (the
// screen of the window it belongs to, when it has a parent) less the frame the window manager adds
// around it, so that the frame's title bar stays inside too.
QRect WindowRoom(const QWidget& window);

// Gives a top-level window the size wanted, or as much of it as its room allows; a window placed
// already is moved into its room.
void ResizeWithinScreen(QWidget& window, const QSize& wanted);

// Gives a top-level window the size wanted at position (the top left of its frame, as
// QWidget::move takes it) as far as its room allows: the size cut to the room's and the window
// moved in as little as needed. With fixedSize the window keeps that size.
void PlaceWithinScreen(QWidget& window, const QPoint& position, const QSize& size, bool fixedSize);

} // namespace shelfmap
