/*
 * Presents records as a sorted single-selection list on Qt's model/view classes: the model holds
 * the item pointers in display order, and the delegate has the window's draw function paint each
 * row. The comparison is consulted only while items are added, so it has to be set before them;
 * setting it later does not sort the rows again. Row changes go through the model's insert, remove
 * or reset, which keeps the view in step. Arrow keys and type-ahead both work from the selected
 * row and the current row, which can differ.
 */
#include "common/gui/OwnerDrawList.h"

#include "common/NameFold.h"

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace shelfmap {

// The rows: item data pointers in display order.
class OwnerDrawModel : public QAbstractListModel {
public:
    explicit OwnerDrawModel(OwnerDrawList* list) : QAbstractListModel(list), list_(list) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(items.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= int(items.size())) return {};
        if ((role == Qt::DisplayRole || role == Qt::AccessibleTextRole) && list_->text_)
            return list_->text_(items[size_t(index.row())]);
        return {};
    }
    // The begin and end calls must enclose the change: through them the view moves its selection
    // along with the shifted rows.
    void Insert(int row, OwnerDrawList::ItemData data) {
        beginInsertRows(QModelIndex(), row, row);
        items.insert(items.begin() + row, data);
        endInsertRows();
    }
    void Remove(int row) {
        beginRemoveRows(QModelIndex(), row, row);
        items.erase(items.begin() + row);
        endRemoveRows();
    }
    // A reset drops the selection and the current row without a selectionChanged signal, so
    // SelectionChanged is not emitted either.
    void Reset(std::vector<OwnerDrawList::ItemData> rows) {
        beginResetModel();
        items = std::move(rows);
        endResetModel();
    }
    std::vector<OwnerDrawList::ItemData> items;

private:
    OwnerDrawList* list_;
};

// Hands every row to the window's draw function.
class OwnerDrawDelegate : public QAbstractItemDelegate {
public:
    explicit OwnerDrawDelegate(OwnerDrawList* list) : QAbstractItemDelegate(list), list_(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!list_->draw_ || index.row() >= list_->Count()) return;
        // Saved and restored so that a pen, font or clip set for one row does not leak into the
        // next.
        painter->save();
        list_->draw_(*painter, option.rect, list_->Item(index.row()), option.state & QStyle::State_Selected);
        painter->restore();
    }
    // Every row is as wide as the extent (at least the visible width, so that a selected row is
    // highlighted across the list) and of the fixed row height.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(std::max(list_->extent_, list_->viewport()->width()), list_->rowHeight_);
    }

private:
    OwnerDrawList* list_;
};

OwnerDrawList::OwnerDrawList(QWidget* parent) : QListView(parent), model_(new OwnerDrawModel(this)) {
    setModel(model_);
    setItemDelegate(new OwnerDrawDelegate(this));
    // Lets the view measure one row and use that size for the rest, which holds because sizeHint
    // ignores the index.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit ItemDoubleClicked(index.row()); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit SelectionChanged(Selected()); });
}

void OwnerDrawList::SetRowHeight(int height) {
    rowHeight_ = height;
    scheduleDelayedItemsLayout();
}

int OwnerDrawList::AddItem(ItemData data) {
    auto& items = model_->items;
    // Binary search as a sorted list box does: the new item goes before the first item it sorts before.
    const auto at = std::partition_point(items.begin(), items.end(), [&](ItemData existing) {
        // An equal item is passed over, so the new one lands behind it: adding 20 to 10, 20, 20,
        // 30 gives row 3. Without a comparison the item goes to the end.
        return !compare_ || compare_(data, existing) >= 0;
    });
    const int row = int(at - items.begin());
    model_->Insert(row, data);
    return row;
}

// The order is not checked here, yet the binary search in AddItem relies on it.
void OwnerDrawList::SetSortedItems(std::vector<ItemData> items) {
    model_->Reset(std::move(items));
}

void OwnerDrawList::AddItems(const std::vector<ItemData>& added) {
    std::vector<ItemData> rows = model_->items;
    rows.insert(rows.end(), added.begin(), added.end());
    // The sort is stable and the added items stand last, so among equals the old rows stay first
    // and the new ones keep their given order, as with repeated AddItem calls.
    if (compare_)
        std::stable_sort(rows.begin(), rows.end(),
                         [this](ItemData a, ItemData b) { return compare_(a, b) < 0; });
    model_->Reset(std::move(rows));
}

void OwnerDrawList::RemoveItem(int index) {
    // Ignoring an index out of range lets the -1 of FindItem be passed straight in.
    if (index < 0 || index >= Count()) return;
    model_->Remove(index);
}

void OwnerDrawList::Clear() {
    model_->Reset({});
}

int OwnerDrawList::Count() const {
    return int(model_->items.size());
}

OwnerDrawList::ItemData OwnerDrawList::Item(int index) const {
    return index >= 0 && index < Count() ? model_->items[size_t(index)] : nullptr;
}

int OwnerDrawList::FindItem(ItemData data) const {
    const auto& items = model_->items;
    // Compares the pointers themselves, not the records, and searches linearly because the
    // comparison may call different records equal.
    const auto it = std::find(items.begin(), items.end(), data);
    return it == items.end() ? -1 : int(it - items.begin());
}

std::vector<OwnerDrawList::ItemData> OwnerDrawList::Items() const {
    return model_->items;
}

QString OwnerDrawList::ItemTextAt(int index) const {
    return text_ && index >= 0 && index < Count() ? text_(Item(index)) : QString();
}

int OwnerDrawList::Selected() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void OwnerDrawList::keyPressEvent(QKeyEvent* event) {
    const bool upOrDown = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (upOrDown && event->modifiers() == Qt::NoModifier && Selected() < 0 && Count() > 0) {
        SetSelected(currentIndex().isValid() ? currentIndex().row() : 0);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void OwnerDrawList::SetSelected(int index) {
    if (index < 0 || index >= Count()) {
        // Only the selection goes; the current row stays, and keyPressEvent selects it again on
        // the next Up or Down.
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex row = model_->index(index);
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    scrollTo(row);
}

void OwnerDrawList::SetRedraw(bool on) {
    setUpdatesEnabled(on);
    if (on) viewport()->update();
}

void OwnerDrawList::SetHorizontalExtent(int pixels) {
    // Without this return, a draw function that sets the same extent on each paint would schedule
    // a layout, and so another paint, without end.
    if (pixels == extent_) return;
    extent_ = pixels;
    // The rows take their width from the extent: lay them out again once control is back in the
    // event loop (this is called while rows are being painted).
    scheduleDelayedItemsLayout();
}

void OwnerDrawList::updateGeometries() {
    // The base class sets the scroll bar from its own measure, so it has to run before the lines
    // below replace that. An extent of 500 in a viewport 300 wide gives the range 0 to 200.
    QListView::updateGeometries();
    horizontalScrollBar()->setRange(0, std::max(0, extent_ - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
}

void OwnerDrawList::keyboardSearch(const QString& text) {
    if (!name_ || text.isEmpty()) return;
    // The timer is invalid until the first key, which therefore starts a new text.
    const bool pause = !typedAt_.isValid() || typedAt_.elapsed() > kTypeAheadPause;
    typedAt_.restart();
    typed_ = pause ? text : typed_ + text;
    if (Count() == 0) return;
    // A new text, or one letter typed over and over, looks from the row after the current one on
    // (so "d", "d", "d" steps through the names beginning with d); a text typed on stays on the
    // current row while that row still begins with it.
    QString wanted = typed_;
    bool fromNext = pause;
    // "dd" holds two d's in two characters, so it is searched as "d" from the next row; "da" holds
    // one and stays a two-letter text.
    if (typed_.size() > 1 && typed_.count(typed_.front(), Qt::CaseInsensitive) == typed_.size()) {
        wanted = typed_.left(1);
        fromNext = true;
    }
    // With neither a selected nor a current row this is -1, and both ways of starting then give
    // row 0.
    const int current = Selected() >= 0 ? Selected() : currentIndex().row();
    const int start = fromNext ? current + 1 : std::max(current, 0);
    const std::string wantedBytes = wanted.toStdString();
    for (int i = 0; i < Count(); ++i) {
        // Wraps past the end: with 5 rows and row 3 current, a new text tries 4, 0, 1, 2 and last
        // row 3 itself.
        const int row = (start + i) % Count();
        if (FoldedStartsWith(name_(Item(row)).toStdString(), wantedBytes)) {
            SetSelected(row);
            return;
        }
    }
}

} // namespace shelfmap
