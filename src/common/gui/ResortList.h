#pragma once
// ResortList: how a disk or search window re-sorts its list after the sort order changed. With
// the hourglass showing and redrawing off, every entry is taken out and added again, so that the
// list places each by the window's current comparison; then the list repaints.

namespace shelfmap {

class OwnerDrawList;

void ResortList(OwnerDrawList& list);

} // namespace shelfmap
