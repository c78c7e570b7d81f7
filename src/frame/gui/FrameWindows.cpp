// The frame's MDI children: adding them, finding the focused one, activation, and the Window
// menu's group commands.
#include "frame/gui/MainFrame.h"

#include "frame/gui/AreaFiller.h"
#include "frame/gui/MdiKeyboard.h"

#include "common/gui/ChildWindow.h"
#include "common/gui/DisplayText.h"
#include "common/gui/OwnerDrawList.h"
#include "views/gui/CatalogWindow.h"

#include <QApplication>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace shelfmap {

QMdiSubWindow* MainFrame::AddChild(ChildWindow* child) {
    QMdiSubWindow* window = area_->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowIcon(child->windowIcon());
    if (child->Kind() != WindowKind::Catalog) PlaceNewChild(*window);
    child->OnAdded(window);
    MdiKeyboard::ShowKeysIn(*window);
    window->show();
    return window;
}

// A new disk or search window gets most of the frame's inside, each one a title bar further down
// and right than the one before, as new document windows cascade; after eight it starts over at
// the top left. Without this it would open at the few pixels its list asks for.
void MainFrame::PlaceNewChild(QMdiSubWindow& window) {
    const QSize inside = area_->viewport()->size();
    const int step = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 4;
    const int others = int(area_->subWindowList().size()) - 2; // less the catalog window and this one
    const int offset = step * (std::max(0, others) % 8);
    const int width = std::max(window.minimumSizeHint().width(), inside.width() * 9 / 10 - offset / 2);
    const int height = std::max(window.minimumSizeHint().height(), inside.height() * 3 / 4 - offset / 2);
    window.setGeometry(offset, offset, width, height);
}

void MainFrame::InstallMdiKeyboard() {
    new MdiKeyboard(*this); // the frame's child
}

std::vector<ChildWindow*> MainFrame::Children() const {
    std::vector<ChildWindow*> children;
    if (area_ == nullptr) return children;
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<ChildWindow*>(window->widget())) children.push_back(child);
    return children;
}

// The child that holds the keyboard focus; when the focus is outside every child (the menu bar,
// another window of the program, or another program altogether), the child activated last, which
// is the one that had it last and gets it back first.
ChildWindow* MainFrame::FocusedChild() const {
    if (area_ == nullptr) return nullptr;
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (auto* child = qobject_cast<ChildWindow*>(widget)) {
            if (child->window() == this) return child;
            break;
        }
    }
    if (QMdiSubWindow* active = area_->activeSubWindow())
        if (auto* child = qobject_cast<ChildWindow*>(active->widget())) return child;
    if (lastActive_ != nullptr) return lastActive_;
    return catalogWindow_;
}

// A child's activation and the deactivation of the one before it. Activation of the frame
// window itself (a dialog closing, the user switching programs) changes nothing here.
void MainFrame::OnSubWindowActivated(QMdiSubWindow* window) {
    if (window == nullptr || ending_) return;
    auto* child = qobject_cast<ChildWindow*>(window->widget());
    if (child == nullptr || child == lastActive_) return;
    if (lastActive_ != nullptr) lastActive_->OnDeactivate();
    lastActive_ = child;
    SetActiveKind(child->Kind());
    child->OnActivate();
}

// The first time the frame is shown, the catalog window takes the whole inside of it, in its
// normal size, so that its title shows, and follows the frame's size until the user moves or
// sizes it.
void MainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownBefore_) return;
    shownBefore_ = true;
    if (catalogWindow_ != nullptr && catalogWindow_->SubWindow() != nullptr &&
        !catalogWindow_->SubWindow()->isMinimized())
        filler_->Follow(catalogWindow_->SubWindow());
}

void MainFrame::Arrange(const std::function<void()>& arrange) {
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder))
        if (!window->isHidden() && !window->isMinimized()) shown.push_back(window);
    if (shown.size() == 1) {
        filler_->Follow(shown.front());
        return;
    }
    filler_->Stop();
    arrange();
}

void MainFrame::CloseTitledWindow(const QString& title) {
    for (ChildWindow* child : Children()) {
        if (child->Title() == title) {
            child->SubWindow()->close();
            return;
        }
    }
}

void MainFrame::CloseVolumeWindows(uint16_t volume) {
    CloseWindows([volume](const ChildWindow& w) { return w.ShowsVolume(volume); });
}

void MainFrame::MinimizeAll() {
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder))
        window->showMinimized();
}

void MainFrame::RestoreAll() {
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder))
        window->showNormal();
}

// Each window is asked in turn; the catalog window always refuses.
void MainFrame::CloseWindows(const std::function<bool(const ChildWindow&)>& which) {
    for (ChildWindow* child : Children())
        if (which(*child)) child->SubWindow()->close();
}

// Tile on Top: the children that are not minimised in horizontal bands, one above the other and
// each as wide as the frame's inside, in the order of the window list; the bottom row stays free
// for minimised windows when there are any.
void MainFrame::TileOnTop() {
    std::vector<QMdiSubWindow*> bands;
    int iconRow = 0;
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isHidden()) continue;
        if (window->isMinimized())
            iconRow = std::max(iconRow, window->height());
        else
            bands.push_back(window);
    }
    if (bands.empty()) return;
    const QRect inside = area_->viewport()->rect();
    const int count = int(bands.size());
    const int height = std::max(1, (inside.height() - iconRow) / count);
    for (int i = 0; i < count; ++i) {
        bands[size_t(i)]->showNormal();
        const int bottom = i + 1 == count ? inside.height() - iconRow : (i + 1) * height;
        bands[size_t(i)]->setGeometry(0, i * height, inside.width(), bottom - i * height);
    }
}

// Cascade: the children that are not minimised, in the order of the window list, each one title
// bar further down and to the right, all of one size that reaches the bottom right of the inside
// (above the row of minimised windows). Qt's own cascade gives each window its smallest size,
// which leaves a catalog of long rows unreadable.
void MainFrame::Cascade() {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder))
        if (!window->isHidden() && !window->isMinimized()) windows.push_back(window);
    if (windows.empty()) return;
    const QRect free = filler_->FreeArea();
    const int step = std::max(8, windows.front()->widget() != nullptr ? windows.front()->widget()->y() : 0);
    const int count = int(windows.size());
    const int width = std::max(free.width() - (count - 1) * step, free.width() / 2);
    const int height = std::max(free.height() - (count - 1) * step, free.height() / 2);
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[size_t(i)];
        window->showNormal();
        const int x = std::min(i * step, free.width() - width);
        const int y = std::min(i * step, free.height() - height);
        window->setGeometry(x, y, width, height);
        window->raise();
    }
    area_->setActiveSubWindow(windows.back());
}

// Arrange Icons: the minimised children in rows along the bottom of the frame's inside, from the
// left, as many in a row as fit.
void MainFrame::ArrangeIcons() {
    const QRect inside = area_->viewport()->rect();
    int x = 0;
    int y = inside.height();
    int rowHeight = 0;
    for (QMdiSubWindow* window : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized() || window->isHidden()) continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > inside.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        window->move(x, y - size.height());
        x += size.width();
    }
}

void MainFrame::ChooseFromAllWindows() {
    const QList<QMdiSubWindow*> windows = area_->subWindowList(QMdiArea::CreationOrder);
    QStringList titles;
    for (QMdiSubWindow* window : windows)
        titles << window->windowTitle();
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(this, tr("Select Window"), tr("&Windows:"), titles, 0, false, &ok);
    if (!ok) return;
    const int index = int(titles.indexOf(chosen));
    if (index < 0) return;
    if (windows[index]->isMinimized()) windows[index]->showNormal();
    area_->setActiveSubWindow(windows[index]);
}

// Volume Contents: the disk window of the volume selected in the catalog window, brought forward
// when one is open, made otherwise.
void MainFrame::VolumeContents() {
    const VolumeRecord* volume = catalogWindow_->SelectedVolume();
    if (volume == nullptr || !openDiskWindow_) return;
    const QString title = DisplayText(catalog_.VolumeTitle(*volume));
    for (ChildWindow* child : Children()) {
        if (child->Kind() == WindowKind::Disk && child->ShowsVolume(volume->number)) {
            child->SubWindow()->showNormal();
            area_->setActiveSubWindow(child->SubWindow());
            child->setFocus();
            return;
        }
    }
    if (ChildWindow* window = openDiskWindow_(*volume, title);
        window != nullptr && window->SubWindow() == nullptr)
        AddChild(window);
}

} // namespace shelfmap
