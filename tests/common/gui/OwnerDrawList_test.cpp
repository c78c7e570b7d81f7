// The owner-drawn sorted list: items placed by the window's comparison, bulk adding, ResortList
// after a change of order, selection, and the horizontal extent as the scroll range.
#include "common/gui/OwnerDrawList.h"
#include "common/gui/ResortList.h"

#include <QScrollBar>
#include <QTest>

#include <vector>

using namespace shelfmap;

namespace {

struct Row {
    int key;
    int tag; // tells rows with equal keys apart
};

std::vector<std::pair<int, int>> Contents(const OwnerDrawList& list) {
    std::vector<std::pair<int, int>> rows;
    for (int i = 0; i < list.Count(); ++i) {
        const auto* row = static_cast<const Row*>(list.Item(i));
        rows.emplace_back(row->key, row->tag);
    }
    return rows;
}

} // namespace

class OwnerDrawListTest : public QObject {
    Q_OBJECT
private slots:
    void itemsArePlacedByTheComparison() {
        const Row rows[] = {{5, 0}, {1, 1}, {5, 2}, {3, 3}, {1, 4}};
        OwnerDrawList list;
        list.SetCompare([](const void* a, const void* b) {
            return static_cast<const Row*>(a)->key < static_cast<const Row*>(b)->key ? -1 : 1;
        });
        for (const Row& row : rows)
            list.AddItem(&row);
        // Equal keys: an item goes after those it does not sort before.
        const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 4}, {3, 3}, {5, 0}, {5, 2}};
        QCOMPARE(Contents(list), expected);

        OwnerDrawList bulk;
        bulk.SetCompare([](const void* a, const void* b) {
            return static_cast<const Row*>(a)->key < static_cast<const Row*>(b)->key ? -1 : 1;
        });
        bulk.AddItems({&rows[0], &rows[1], &rows[2], &rows[3], &rows[4]});
        QCOMPARE(Contents(bulk), expected);

        QCOMPARE(list.FindItem(&rows[3]), 2);
        list.RemoveItem(2);
        QCOMPARE(list.FindItem(&rows[3]), -1);
        QCOMPARE(list.Count(), 4);
    }

    void resortListFollowsTheNewOrderAndKeepsEveryItem() {
        std::vector<Row> rows;
        for (int i = 0; i < 3100; ++i)
            rows.push_back({(i * 7919) % 1000, i});
        bool descending = false;
        OwnerDrawList list;
        list.SetCompare([&descending](const void* a, const void* b) {
            const int ka = static_cast<const Row*>(a)->key, kb = static_cast<const Row*>(b)->key;
            return (descending ? ka > kb : ka < kb) ? -1 : 1;
        });
        std::vector<OwnerDrawList::ItemData> items;
        for (const Row& row : rows)
            items.push_back(&row);
        list.AddItems(items);
        descending = true;
        ResortList(list);
        QCOMPARE(list.Count(), 3100);
        for (int i = 1; i < list.Count(); ++i)
            QVERIFY(static_cast<const Row*>(list.Item(i - 1))->key >=
                    static_cast<const Row*>(list.Item(i))->key);
    }

    void selection() {
        const Row rows[] = {{1, 0}, {2, 1}};
        OwnerDrawList list;
        list.AddItem(&rows[0]);
        list.AddItem(&rows[1]);
        QCOMPARE(list.Selected(), -1);
        list.SetSelected(1);
        QCOMPARE(list.Selected(), 1);
        list.SetSelected(-1);
        QCOMPARE(list.Selected(), -1);
        list.SetSelected(1);
        list.Clear();
        QCOMPARE(list.Selected(), -1);
    }

    // Up or Down in a list without a selected row first selects the row the keyboard is on, as a
    // list box does; then they move. A list of one row gets its row selected (Enter can then open
    // it); an empty list stays as it is.
    void arrowKeySelectsTheRowTheKeyboardIsOn_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("first");  // selected after the first key
        QTest::addColumn<int>("second"); // after a second Down
        QTest::newRow("one row, Down") << 1 << int(Qt::Key_Down) << 0 << 0;
        QTest::newRow("one row, Up") << 1 << int(Qt::Key_Up) << 0 << 0;
        QTest::newRow("three rows, Down") << 3 << int(Qt::Key_Down) << 0 << 1;
        QTest::newRow("three rows, Up") << 3 << int(Qt::Key_Up) << 0 << 1;
        QTest::newRow("empty") << 0 << int(Qt::Key_Down) << -1 << -1;
    }
    void arrowKeySelectsTheRowTheKeyboardIsOn() {
        QFETCH(int, rows);
        QFETCH(int, key);
        QFETCH(int, first);
        QFETCH(int, second);
        const Row items[] = {{1, 0}, {2, 1}, {3, 2}};
        OwnerDrawList list;
        for (int i = 0; i < rows; ++i)
            list.AddItem(&items[i]);
        list.resize(200, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setFocus();
        QCOMPARE(list.Selected(), -1);
        QTest::keyClick(&list, Qt::Key(key));
        QCOMPARE(list.Selected(), first);
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.Selected(), second);
    }

    // With a row selected the keys move as ever; with Shift they are the list's own.
    void arrowKeysMoveFromTheSelectedRow() {
        const Row items[] = {{1, 0}, {2, 1}, {3, 2}};
        OwnerDrawList list;
        for (const Row& item : items)
            list.AddItem(&item);
        list.SetSelected(1);
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.Selected(), 2);
        QTest::keyClick(&list, Qt::Key_Up);
        QTest::keyClick(&list, Qt::Key_Up);
        QCOMPARE(list.Selected(), 0);
    }

    void horizontalExtentIsTheScrollRange() {
        const Row row{1, 0};
        OwnerDrawList list;
        list.SetDrawItem([](QPainter&, const QRect&, const void*, bool) { return 10; });
        list.resize(200, 100);
        list.show();
        list.AddItem(&row);
        list.SetHorizontalExtent(1000);
        QTRY_COMPARE(list.horizontalScrollBar()->maximum(), 1000 - list.viewport()->width());
        list.SetHorizontalExtent(50); // narrower than the list: nothing to scroll
        QTRY_COMPARE(list.horizontalScrollBar()->maximum(), 0);
    }
};

QTEST_MAIN(OwnerDrawListTest)
#include "OwnerDrawList_test.moc"
