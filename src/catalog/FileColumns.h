#pragma once
// The widths that line up the columns of a list of file rows (the Copy lines of the disk and
// search windows, `shelfmap files` and `search`): the widest name the rows show, the widest size
// and the widest label of their volumes. A DOS name fits 12 columns and a capped size 8 digits, so with long
// names off, and wherever every name and size fits, the lines are exactly as they always were; a real name or
// size that is longer widens its column for every row of that list, as ls lines up its columns,
// instead of pushing the rest of its own line along.

#include "catalog/Catalog.h"

#include <cstddef>
#include <vector>

namespace shelfmap {

struct FileColumns {
    size_t name = 12;  // display columns (DisplayWidth of the shown name)
    int size = 8;      // decimal digits
    size_t label = 12; // display columns of the shown label
};

FileColumns FileColumnsOf(const Catalog& catalog, const std::vector<const FileRecord*>& rows);

} // namespace shelfmap
