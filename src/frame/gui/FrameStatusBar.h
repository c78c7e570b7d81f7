#pragma once
// The frame's status bar: on the left how many rows the active window lists and the size, date
// and time of the file selected in it; on the right the catalog's file name, marked while it has
// changes that are not saved. The texts are made by ComposeStatus (views/StatusText.h); this only
// finds the active window's list, places the texts and keeps them current: when another window is
// activated, when the active window's selection or rows change, when the catalog window's rows
// change (a disk added, a catalog opened), and after every command (AfterCommand), which is how a
// save or a new comment reaches the modified mark.

#include <QObject>
#include <QPointer>

#include <vector>

class QLabel;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace shelfmap {

class Catalog;
class CatalogWindow;
class ChildWindow;

class FrameStatusBar : public QObject {
    Q_OBJECT
public:
    FrameStatusBar(QMainWindow& frame, QMdiArea& area, Catalog& catalog, CatalogWindow& catalogWindow);

    // Composes the texts anew from the active window and the catalog.
    void Update();

    QString RowsText() const;
    QString SelectionText() const;
    QString CatalogText() const;

    // Updates the status line when it goes out of scope: the end of a command.
    class AfterCommand {
    public:
        explicit AfterCommand(FrameStatusBar* line) : line_(line) {}
        ~AfterCommand() {
            if (line_ != nullptr) line_->Update();
        }
        AfterCommand(const AfterCommand&) = delete;
        AfterCommand& operator=(const AfterCommand&) = delete;

    private:
        QPointer<FrameStatusBar> line_;
    };

private:
    void Watch(QMdiSubWindow* window);

    QMdiArea& area_;
    Catalog& catalog_;
    QPointer<CatalogWindow> catalogWindow_;
    QPointer<ChildWindow> watched_;
    std::vector<QMetaObject::Connection> watching_;
    QLabel* rows_;
    QLabel* selection_;
    QLabel* catalogName_;
};

} // namespace shelfmap
