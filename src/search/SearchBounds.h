#pragma once
// What a record must be before its name is looked at: not a directory (a search finds files,
// archives and members only), and within the size and date bounds of the criteria. Both the
// test of one record (MatchesCriteria) and the search pass (SearchRun) ask here; it is inline
// because the pass asks once per record of the catalog.

#include "catalog/Catalog.h"
#include "search/SearchCriteria.h"

namespace shelfmap {

// Every bound is inclusive and applies only when given. size is the record's size as the search
// compares it: its field, or with long names its real size.
inline bool WithinSearchBounds(const FileRecord& record, int64_t size, const SearchCriteria& criteria) {
    if (record.kind == FileKind::Directory) return false;
    if (criteria.minSize != kNoBound && size < criteria.minSize) return false;
    if (criteria.maxSize != kNoBound && size > criteria.maxSize) return false;
    const auto stamp = static_cast<int32_t>(record.stamp);
    if (criteria.firstDate != kNoBound && stamp < criteria.firstDate) return false;
    if (criteria.lastDate != kNoBound && stamp > criteria.lastDate) return false;
    return true;
}

inline bool WithinSearchBounds(const FileRecord& record, const SearchCriteria& criteria) {
    return WithinSearchBounds(record, record.size, criteria);
}

} // namespace shelfmap
