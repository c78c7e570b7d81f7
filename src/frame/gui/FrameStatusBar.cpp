#include "frame/gui/FrameStatusBar.h"

#include "catalog/Catalog.h"
#include "common/Settings.h"
#include "common/gui/DisplayText.h"
#include "views/StatusText.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/FileListWindow.h"

#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace shelfmap {

FrameStatusBar::FrameStatusBar(QMainWindow& frame, QMdiArea& area, Catalog& catalog,
                               CatalogWindow& catalogWindow)
    : QObject(&frame), area_(area), catalog_(catalog), catalogWindow_(&catalogWindow),
      rows_(new QLabel(frame.statusBar())), selection_(new QLabel(frame.statusBar())),
      catalogName_(new QLabel(frame.statusBar())) {
    QStatusBar* bar = frame.statusBar();
    const QFontMetrics fontMetrics(bar->font());
    // A long name is cut at the bar's edge rather than widening the frame.
    for (QLabel* label : {rows_, selection_, catalogName_}) {
        label->setMinimumWidth(1);
        label->setTextFormat(Qt::PlainText);
    }
    // Room between the row count and the selection, which are both plain numbers.
    selection_->setContentsMargins(fontMetrics.averageCharWidth() * 2, 0, 0, 0);
    bar->addWidget(rows_);
    bar->addWidget(selection_, 1);
    bar->addPermanentWidget(catalogName_);
    connect(&area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window != nullptr) Watch(window);
    });
    // The catalog window's rows change when a disk is added or a catalog opened, whichever
    // window is active then. The catalog is marked modified just after its row is added (and the
    // Add Disk dialog stays open for the next disk), so the texts are made again once control is
    // back in the event loop as well.
    const QAbstractItemModel* volumes = catalogWindow.List().model();
    const auto volumesChanged = [this] {
        Update();
        QMetaObject::invokeMethod(this, &FrameStatusBar::Update, Qt::QueuedConnection);
    };
    connect(volumes, &QAbstractItemModel::rowsInserted, this, volumesChanged);
    connect(volumes, &QAbstractItemModel::rowsRemoved, this, volumesChanged);
    connect(volumes, &QAbstractItemModel::modelReset, this, volumesChanged);
    Watch(area_.activeSubWindow() != nullptr ? area_.activeSubWindow() : catalogWindow.SubWindow());
}

void FrameStatusBar::Watch(QMdiSubWindow* window) {
    for (const QMetaObject::Connection& connection : watching_)
        disconnect(connection);
    watching_.clear();
    watched_ = window != nullptr ? qobject_cast<ChildWindow*>(window->widget()) : nullptr;
    OwnerDrawList* list = nullptr;
    if (auto* files = qobject_cast<FileListWindow*>(watched_.data())) list = &files->List();
    if (list != nullptr) {
        // The selection model's own signal: a window's list may quieten its signals while it
        // selects its first row.
        watching_.push_back(connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                    &FrameStatusBar::Update));
        watching_.push_back(
            connect(list->model(), &QAbstractItemModel::rowsInserted, this, &FrameStatusBar::Update));
        watching_.push_back(
            connect(list->model(), &QAbstractItemModel::rowsRemoved, this, &FrameStatusBar::Update));
        watching_.push_back(
            connect(list->model(), &QAbstractItemModel::modelReset, this, &FrameStatusBar::Update));
    }
    Update();
}

void FrameStatusBar::Update() {
    if (catalogWindow_ == nullptr) return;
    int rows = catalogWindow_->List().Count();
    const FileRecord* selected = nullptr;
    if (auto* files = qobject_cast<FileListWindow*>(watched_.data())) {
        rows = files->List().Count();
        selected = files->SelectedRecord();
    }
    const StatusTexts texts = ComposeStatus(catalog_, rows, selected, Options().dateOrder);
    rows_->setText(DisplayText(texts.rows));
    selection_->setText(DisplayText(texts.selection));
    catalogName_->setText(DisplayText(texts.catalog));
    catalogName_->setToolTip(DisplayText(catalog_.fileName));
}

QString FrameStatusBar::RowsText() const {
    return rows_->text();
}

QString FrameStatusBar::SelectionText() const {
    return selection_->text();
}

QString FrameStatusBar::CatalogText() const {
    return catalogName_->text();
}

} // namespace shelfmap
