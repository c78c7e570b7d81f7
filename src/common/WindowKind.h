#pragma once
// Every MDI child of the frame carries a kind: the frame closes windows by kind and enables menu
// items by the kind of the window activated last.

namespace shelfmap {

enum class WindowKind { Catalog = 0, Disk = 1, Search = 2 };

} // namespace shelfmap
