#include "common/gui/ResortList.h"

#include "common/Cursor.h"
#include "common/gui/OwnerDrawList.h"

namespace shelfmap {

// Every entry is kept: the windows hold at most 3000 rows, but a re-sort must never be the step
// that silently drops rows should a window ever hold more.
void ResortList(OwnerDrawList& list) {
    BusyCursor busy;
    const std::vector<OwnerDrawList::ItemData> items = list.Items();
    list.SetRedraw(false);
    list.Clear();
    list.AddItems(items);
    list.SetRedraw(true);
}

} // namespace shelfmap
