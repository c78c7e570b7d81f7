#pragma once
// Views of a file record's name for the row comparisons of the disk and search windows, which
// compare names and extension parts byte by byte many times per sort and so must not copy them.

#include "catalog/Catalog.h"
#include "search/PatternMatcher.h"

#include <string_view>
#include <vector>

namespace shelfmap {

inline std::string_view NameView(const FileRecord& record) {
    size_t n = 0;
    while (n < sizeof record.name && record.name[n] != '\0')
        ++n;
    return std::string_view(record.name, n);
}

inline std::string_view ExtensionView(const FileRecord& record) {
    std::string_view name;
    std::string_view extension;
    SplitRecordName(record.name, name, extension);
    return extension;
}

// -1, 0 or 1 from a three-way comparison result or from two ordered values.
inline int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}
template <typename T> int ThreeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The name tie-break of the row comparisons: a first only when its name is smaller (equal names
// put b first).
inline int NameTieBreak(const FileRecord& a, const FileRecord& b) {
    return NameView(a) < NameView(b) ? -1 : 1;
}

// Stable sort of rows by name, byte by byte (the ByName order of both windows). The names are
// copied next to their rows first, so that a large result is sorted without reaching into
// records scattered over the catalog at every comparison.
void SortRowsByName(std::vector<const FileRecord*>& rows);

} // namespace shelfmap
