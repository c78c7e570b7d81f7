#pragma once
// The pieces of the row comparisons of the disk and search windows, which compare the shown
// names and extension parts (catalog/RecordNames.h, views, never copies) many times per sort.

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/NameOrder.h"

#include <string_view>
#include <vector>

namespace shelfmap {

// -1, 0 or 1 from a three-way comparison result or from two ordered values.
inline int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}
template <typename T> int ThreeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The order of two shown names or extension parts: byte by byte with long names off; with them
// on upper and lower case alike (common/NameOrder.h CompareNames). -1, 0 or 1.
inline int CompareShownNames(const Catalog& catalog, std::string_view a, std::string_view b) {
    if (catalog.longNames) return CompareNames(a, b);
    return Sign(a.compare(b));
}

// The order of two extension parts: byte by byte with long names off; with them on upper and
// lower case alike, 0 for "SH" and "sh" (common/NameOrder.h CompareFolded). -1, 0 or 1.
inline int CompareShownExtensions(const Catalog& catalog, std::string_view a, std::string_view b) {
    if (catalog.longNames) return CompareFolded(a, b);
    return Sign(a.compare(b));
}

// The name tie-break of the row comparisons: a first only when its name is smaller
// (CompareShownNames; equal names put b first).
inline int NameTieBreak(const Catalog& catalog, const FileRecord& a, const FileRecord& b) {
    return CompareShownNames(catalog, RecordName(catalog, a), RecordName(catalog, b)) < 0 ? -1 : 1;
}

// Stable sort of rows by name in the order of CompareShownNames (the ByName order of both
// windows). The names are copied next to their rows first, so that a large result is sorted
// without reaching into records scattered over the catalog at every comparison.
void SortRowsByName(const Catalog& catalog, std::vector<const FileRecord*>& rows);

} // namespace shelfmap
