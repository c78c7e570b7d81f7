#include "search/SearchLines.h"

#include "catalog/Catalog.h"
#include "common/TimeText.h"
#include "search/RecordFields.h"

#include <algorithm>
#include <cstdio>

namespace shelfmap {
int CompareSearchRows(const Catalog& catalog, const FileRecord& a, const FileRecord& b, SearchSortOrder order) {
    int result = 0;
    switch (order) {
    case SearchSortOrder::ByName: return Sign(NameView(a).compare(NameView(b)));
    case SearchSortOrder::BySize: result = ThreeWay(a.size, b.size); break;
    case SearchSortOrder::ByExtension: result = Sign(ExtensionView(a).compare(ExtensionView(b))); break;
    case SearchSortOrder::ByDate: return ThreeWay(static_cast<int32_t>(a.stamp), static_cast<int32_t>(b.stamp));
    case SearchSortOrder::ByVolumeNumber: return a.volume < b.volume ? -1 : 1;
    case SearchSortOrder::ByVolumeLabel:
        result = Sign(catalog.VolumeLabelPadded(a.volume).compare(catalog.VolumeLabelPadded(b.volume)));
        break;
    case SearchSortOrder::ByDirectory: return Sign(DirectoryPath(a).compare(DirectoryPath(b)));
    }
    return result != 0 ? result : NameTieBreak(a, b);
}

void SortSearchRows(const Catalog& catalog, std::vector<const FileRecord*>& rows, SearchSortOrder order) {
    if (order == SearchSortOrder::ByName) {
        // The common case, and the one a large result is sorted by: no catalog look-ups needed.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const FileRecord* a, const FileRecord* b) { return NameView(*a) < NameView(*b); });
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [&catalog, order](const FileRecord* a, const FileRecord* b) {
        return CompareSearchRows(catalog, *a, *b, order) < 0;
    });
}

void AppendSearchCopyLine(std::string& out, const Catalog& catalog, const FileRecord& record, int dateOrder) {
    const std::string_view name = NameView(record);
    out += name;
    if (name.size() < 12) out.append(12 - name.size(), ' ');
    out += ' ';
    out += catalog.VolumeNumberText(record.volume);
    out += ' ';
    out += catalog.VolumeLabelPadded(record.volume);
    char size[16];
    std::snprintf(size, sizeof size, " %8d ", static_cast<int>(record.size));
    out += size;
    out += DateText(record.stamp, dateOrder);
    out += ' ';
    out += TimeText(record.stamp);
    out += ' ';
    out += DirectoryPath(record);
}

std::string SearchCopyLine(const Catalog& catalog, const FileRecord& record, int dateOrder) {
    std::string line;
    AppendSearchCopyLine(line, catalog, record, dateOrder);
    return line;
}

} // namespace shelfmap
