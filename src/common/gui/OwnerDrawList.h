#pragma once
// The owner-drawn sorted list of the catalog, disk and search windows: fixed-height rows that the
// window draws itself, each standing for one record (the item data, a non-owning pointer), kept
// in the order of the window's comparison, single selection, vertical and horizontal scroll bars.
// As in a list box, the horizontal scroll extent is whatever the window sets: the windows let it
// grow to their widest row drawn so far and never shrink it.
//
// Type-ahead: a list given the names of its rows (SetItemName) moves the current row to the next
// row whose name begins with what the user typed, in any case (FoldedStartsWith); typing on within
// kTypeAheadPause adds to the text, a longer pause starts a new one, and the same letter typed
// again steps to the next row beginning with it. A text no row begins with leaves the row where it
// is. A list without names (the catalog window's volumes) is not searched by typing.

#include <QElapsedTimer>
#include <QListView>
#include <QString>

#include <functional>
#include <vector>

namespace shelfmap {

class OwnerDrawModel;
class OwnerDrawDelegate;

class OwnerDrawList : public QListView {
    Q_OBJECT
public:
    using ItemData = const void*;
    // -1 puts a before b; anything else puts b first.
    using Compare = std::function<int(ItemData a, ItemData b)>;
    // Draws one row into rect (its left edge already moved by the horizontal scrolling) and
    // answers the row's drawn width in pixels, from rect's left edge.
    using DrawItem = std::function<int(QPainter& painter, const QRect& rect, ItemData data, bool selected)>;
    // The row as text (for accessibility and tests).
    using ItemText = std::function<QString(ItemData data)>;
    // The name the row is found by when the user types its first letters.
    using ItemName = std::function<QString(ItemData data)>;
    // How long a pause in typing (milliseconds) makes the next key start a new text.
    static constexpr qint64 kTypeAheadPause = 1000;

    explicit OwnerDrawList(QWidget* parent = nullptr);

    void SetCompare(Compare compare) { compare_ = std::move(compare); }
    void SetDrawItem(DrawItem draw) { draw_ = std::move(draw); }
    void SetItemText(ItemText text) { text_ = std::move(text); }
    void SetItemName(ItemName name) { name_ = std::move(name); }
    void SetRowHeight(int height);
    int RowHeight() const { return rowHeight_; }

    // Adds one item where the comparison places it (after any item it does not go before) and
    // answers its index.
    int AddItem(ItemData data);
    // Adds many items at once; the list ends as if each had been added by AddItem in turn.
    void AddItems(const std::vector<ItemData>& items);
    // Replaces every item by items, which the caller has already put in the comparison's order
    // (a window that sorts its rows faster than one comparison at a time can).
    void SetSortedItems(std::vector<ItemData> items);
    void RemoveItem(int index);
    void Clear();
    int Count() const;
    ItemData Item(int index) const;
    // Index of the item with that data; -1 when there is none.
    int FindItem(ItemData data) const;
    std::vector<ItemData> Items() const;
    QString ItemTextAt(int index) const;

    // The selected row; -1 when none is.
    int Selected() const;
    void SetSelected(int index);

    // Switches redrawing off and on again (on: the list repaints).
    void SetRedraw(bool on);

    int HorizontalExtent() const { return extent_; }
    void SetHorizontalExtent(int pixels);

signals:
    void ItemDoubleClicked(int index);
    void SelectionChanged(int index);

protected:
    void updateGeometries() override;
    void keyboardSearch(const QString& search) override;
    // As in a list box, while no row is selected Up or Down first selects the row the keyboard is
    // on (the current row, else the first) instead of moving on from it: in a list of one row, or
    // with the keyboard on a row that was never selected, the key would otherwise do nothing, and
    // Enter after it nothing either.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class OwnerDrawDelegate;
    friend class OwnerDrawModel;
    OwnerDrawModel* model_;
    Compare compare_;
    DrawItem draw_;
    ItemText text_;
    ItemName name_;
    QString typed_;
    QElapsedTimer typedAt_;
    int rowHeight_ = 16;
    int extent_ = 0;
};

} // namespace shelfmap
