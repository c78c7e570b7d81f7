#include "search/SearchLines.h"

#include "catalog/Catalog.h"
#include "common/ListingLine.h"
#include "common/Texts.h"
#include "common/TimeText.h"
#include "search/RecordFields.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace shelfmap {
int CompareSearchRows(const Catalog& catalog, const FileRecord& a, const FileRecord& b,
                      SearchSortOrder order) {
    int result = 0;
    switch (order) {
    case SearchSortOrder::ByName:
        return Sign(NameView(a).compare(NameView(b)));
    case SearchSortOrder::BySize:
        result = ThreeWay(a.size, b.size);
        break;
    case SearchSortOrder::ByExtension:
        result = Sign(ExtensionView(a).compare(ExtensionView(b)));
        break;
    case SearchSortOrder::ByDate:
        return ThreeWay(static_cast<int32_t>(a.stamp), static_cast<int32_t>(b.stamp));
    case SearchSortOrder::ByVolumeNumber:
        return a.volume < b.volume ? -1 : 1;
    case SearchSortOrder::ByVolumeLabel:
        result = Sign(catalog.VolumeLabelPadded(a.volume).compare(catalog.VolumeLabelPadded(b.volume)));
        break;
    case SearchSortOrder::ByDirectory:
        return Sign(DirectoryPath(a).compare(DirectoryPath(b)));
    }
    return result != 0 ? result : NameTieBreak(a, b);
}

void SortSearchRows(const Catalog& catalog, std::vector<const FileRecord*>& rows, SearchSortOrder order) {
    if (order == SearchSortOrder::ByName) {
        // The common case, and the one a large result is sorted by: no catalog look-ups needed.
        SortRowsByName(rows);
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [&catalog, order](const FileRecord* a, const FileRecord* b) {
        return CompareSearchRows(catalog, *a, *b, order) < 0;
    });
}

SearchCopyLines::SearchCopyLines(const Catalog& catalog, int dateOrder)
    : catalog_(catalog), dateOrder_(dateOrder) {}

namespace {

// What snprintf's "%8d" writes: the value in decimal, right-aligned in 8 places, a longer one
// whole. Answers the number of characters (at most 11).
size_t WriteSize(char* out, int32_t value) {
    char digits[11];
    size_t n = 0;
    // In unsigned arithmetic, so that the most negative value has its magnitude too.
    uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[n++] = '-';
    size_t written = 0;
    for (; written + n < 8; ++written)
        out[written] = ' ';
    while (n > 0)
        out[written++] = digits[--n];
    return written;
}

} // namespace

// The line is written in pieces into out, the fixed-width fields through a buffer of their own:
// a listing of a hundred thousand rows makes no string per field.
void SearchCopyLines::Append(std::string& out, const FileRecord& record) {
    char buffer[64];
    size_t n = 0;
    for (char c : NameView(record))
        buffer[n++] = ShownChar(c);
    while (n < 12)
        buffer[n++] = ' ';
    buffer[n++] = ' ';
    out.append(buffer, n);

    auto volume = volumes_.find(record.volume);
    if (volume == volumes_.end()) {
        const std::string text =
            catalog_.VolumeNumberText(record.volume) + " " + catalog_.VolumeLabelPadded(record.volume);
        volume = volumes_.emplace(record.volume, text).first;
    }
    out += volume->second;

    n = 0;
    buffer[n++] = ' ';
    n += WriteSize(buffer + n, record.size);
    buffer[n++] = ' ';
    n += WriteDateText(buffer + n, record.stamp, dateOrder_);
    buffer[n++] = ' ';
    n += WriteTimeText(buffer + n, record.stamp);
    buffer[n++] = ' ';
    out.append(buffer, n);

    if (record.parentId == 0 || record.parent == nullptr) return; // at the root: an empty path
    std::string_view directory;
    if (directories_.Find(record.parent, directory)) {
        out += directory;
        return;
    }
    const std::string path = ShownText(DirectoryPath(record));
    out += directories_.Add(record.parent, path);
}

std::string SearchListingTitleLine(const std::string& windowTitle) {
    constexpr size_t kTitleMax = 59;
    return LoadText(kSearchListingText) + " :- " + windowTitle.substr(0, kTitleMax);
}

std::string SearchListingHeading() {
    std::string line;
    AppendFormatted(line, "%-13s", std::string("FileName"));
    AppendFormatted(line, "%-6s", std::string("Volnum"));
    AppendBlanks(line, 1);
    AppendFormatted(line, "%-13s", std::string("VolName"));
    AppendFormatted(line, "%8s", std::string("FileSize"));
    AppendBlanks(line, 1);
    AppendFormatted(line, "%-11s", std::string("Date"));
    AppendFormatted(line, "%-9s", std::string("Time"));
    AppendFormatted(line, "%-6s", std::string("Drive\\"));
    AppendFormatted(line, "%-9s", std::string("Directory"));
    return line;
}

std::string SearchListingRow(const Catalog& catalog, const FileRecord& record, int dateOrder) {
    const VolumeRecord* volume = catalog.FindVolume(record.volume);
    std::string line;
    AppendFormatted(line, "%-13s", ShownText(NameView(record)));
    AppendFormatted(line, "%-6s", catalog.VolumeNumberText(record.volume));
    AppendBlanks(line, 1);
    AppendFormatted(line, "%-13s", volume != nullptr ? ShownText(FieldText(volume->label)) : std::string());
    AppendFormatted(line, "%8lu", static_cast<uint32_t>(record.size));
    AppendBlanks(line, 1);
    AppendFormatted(line, "%-11s", DateText(record.stamp, dateOrder));
    AppendFormatted(line, "%-9s", TimeText(record.stamp));
    AppendFormatted(line, "%-2s", volume != nullptr ? FieldText(volume->drive) : std::string());
    line += ShownText(DirectoryPath(record));
    return line;
}

std::string SearchCopyLine(const Catalog& catalog, const FileRecord& record, int dateOrder) {
    std::string line;
    SearchCopyLines(catalog, dateOrder).Append(line, record);
    return line;
}

} // namespace shelfmap
