/*
 * Orders the records a search found and turns them into text, either as Copy lines or as listing
 * rows under a title and a heading. CompareSearchRows holds the rule of each sort order and
 * SortSearchRows applies it, except by name, which goes to SortRowsByName. SearchCopyLines appends
 * many lines to one string and keeps each volume's text between rows; SearchCopyLine runs it for a
 * single row. The listing functions share no state, but the column widths in SearchListingHeading
 * and SearchListingRow depend on each other.
 */
#include "search/SearchLines.h"

#include "catalog/Catalog.h"
#include "catalog/RowOrder.h"
#include "common/ListingLine.h"
#include "common/Texts.h"
#include "common/TimeText.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace shelfmap {
int CompareSearchRows(const Catalog& catalog, const FileRecord& a, const FileRecord& b,
                      SearchSortOrder order) {
    int result = 0;
    // Cases that return settle the order alone; those that break pass a 0 on to the name tie-break
    // at the end.
    switch (order) {
    case SearchSortOrder::ByName:
        return CompareShownNames(catalog, RecordName(catalog, a), RecordName(catalog, b));
    case SearchSortOrder::BySize:
        result = ThreeWay(RecordSize(catalog, a), RecordSize(catalog, b));
        break;
    case SearchSortOrder::ByExtension:
        result = CompareShownExtensions(catalog, RecordExtension(catalog, a), RecordExtension(catalog, b));
        break;
    case SearchSortOrder::ByDate:
        return ThreeWay(static_cast<int32_t>(a.stamp), static_cast<int32_t>(b.stamp));
    case SearchSortOrder::ByVolumeNumber:
        // Two rows of one volume give 1 whichever comes first, so a caller may test for < 0 but
        // can't recognise a tie by 0.
        return a.volume < b.volume ? -1 : 1;
    case SearchSortOrder::ByVolumeLabel:
        result = Sign(VolumeLabelPadded(catalog, a.volume).compare(VolumeLabelPadded(catalog, b.volume)));
        break;
    case SearchSortOrder::ByDirectory:
        return Sign(RecordDirectoryPath(catalog, a).compare(RecordDirectoryPath(catalog, b)));
    }
    return result != 0 ? result : NameTieBreak(catalog, a, b);
}

void SortSearchRows(const Catalog& catalog, std::vector<const FileRecord*>& rows, SearchSortOrder order) {
    if (order == SearchSortOrder::ByName) {
        // The common case, and the one a large result is sorted by: no catalog look-ups needed.
        SortRowsByName(catalog, rows);
        return;
    }
    // Only < 0 counts as "before": where a tie gives 1 both ways, neither row precedes the other
    // and the stable sort keeps their order. With <= 0, rows comparing 0 would each precede the
    // other, which std::stable_sort doesn't allow.
    std::stable_sort(rows.begin(), rows.end(), [&catalog, order](const FileRecord* a, const FileRecord* b) {
        return CompareSearchRows(catalog, *a, *b, order) < 0;
    });
}

SearchCopyLines::SearchCopyLines(const Catalog& catalog, int dateOrder, const FileColumns& columns)
    : line_(catalog, dateOrder, columns) {}

// The line is written in pieces straight into out: a listing of a hundred thousand rows makes no
// string per field.
void SearchCopyLines::Append(std::string& out, const FileRecord& record) {
    line_.AppendName(out, record);
    // The text depends only on the volume number and on the widths fixed at construction, so a
    // later row of the same volume reuses it.
    auto volume = volumes_.find(record.volume);
    if (volume == volumes_.end()) {
        const Catalog& catalog = line_.GetCatalog();
        std::string text = catalog.VolumeNumberText(record.volume) + " ";
        const std::string label = ShownText(VolumeLabelPadded(catalog, record.volume));
        // VolumeLabelPadded fills 12 columns; only a wider label of the list pads further.
        if (line_.Columns().label > 12)
            AppendPadded(text, label, line_.Columns().label);
        else
            text += label;
        volume = volumes_.emplace(record.volume, text).first;
    }
    out += volume->second;
    out += ' ';
    line_.AppendSizeToDirectory(out, record);
}

std::string SearchListingTitleLine(const std::string& windowTitle) {
    constexpr size_t kTitleMax = 59;
    // The cut comes before ShownText, so the 59 counts characters of the title as passed in.
    return LoadText(TextId::SearchListingTitle) + " :- " + ShownText(windowTitle.substr(0, kTitleMax));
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
    // A record whose volume isn't found still gets its row, with an empty label and two blanks for
    // the drive.
    const VolumeRecord* volume = catalog.FindVolume(record.volume);
    std::string line;
    const std::string label = volume != nullptr ? ShownText(VolumeLabel(catalog, *volume)) : std::string();
    // DOS names and labels fit their columns; real ones may not, and are written whole. The size
    // field goes out unsigned, as it always has.
    AppendColumnText(line, ShownText(RecordName(catalog, record)), 13);
    AppendFormatted(line, "%-6s", catalog.VolumeNumberText(record.volume));
    AppendBlanks(line, 1);
    AppendColumnText(line, label, 13);
    // The cast to uint32_t comes before the widening, so a field of -1 prints as 4294967295 and
    // not as a negative number.
    AppendNumber(
        line, catalog.longNames ? RecordSize(catalog, record) : int64_t{static_cast<uint32_t>(record.size)},
        8);
    AppendBlanks(line, 1);
    AppendFormatted(line, "%-11s", DateText(record.stamp, dateOrder));
    AppendFormatted(line, "%-9s", TimeText(record.stamp));
    // The columns so far take 62 characters and the drive 2, so with fitting texts the path starts
    // at offset 64, beneath the heading's "Drive\" (62 to 67).
    AppendFormatted(line, "%-2s", volume != nullptr ? FieldText(volume->drive) : std::string());
    line += ShownText(RecordDirectoryPath(catalog, record));
    return line;
}

std::string SearchCopyLine(const Catalog& catalog, const FileRecord& record, int dateOrder,
                           const FileColumns& columns) {
    std::string line;
    SearchCopyLines(catalog, dateOrder, columns).Append(line, record);
    return line;
}

} // namespace shelfmap
