#pragma once
// The search window's rows apart from their drawing: the seven sort orders and the Copy line of
// a row (also what `shelfmap search` prints). Names, sizes and labels are the shown ones
// (catalog/RecordNames.h), as in the disk window's lines.

#include "catalog/FileColumns.h"
#include "catalog/FileLines.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace shelfmap {

class Catalog;
struct FileRecord;

enum class SearchSortOrder {
    ByName = 0,
    BySize = 1,
    ByExtension = 2,
    ByDate = 3,
    ByVolumeNumber = 4,
    ByVolumeLabel = 5,
    ByDirectory = 6,
};

// -1 puts a first, 1 puts b first, 0 when the order does not tell them apart:
// ByName the names byte by byte (equal 0); BySize smaller first, equal sizes by name; ByExtension
// the extension parts byte by byte, equal ones by name; ByDate the smaller stamp first (signed,
// equal 0); ByVolumeNumber the smaller volume first, otherwise 1 (never 0); ByVolumeLabel the
// padded labels of the records' volumes byte by byte, equal ones by name; ByDirectory the
// directory paths byte by byte (equal 0). "By name" as a tie-break gives -1 only when a's name
// is smaller.
int CompareSearchRows(const Catalog& catalog, const FileRecord& a, const FileRecord& b,
                      SearchSortOrder order);

// Sorts rows by the order; rows the order calls equal keep their order (the catalog's order
// when the rows come straight from a search pass).
void SortSearchRows(const Catalog& catalog, std::vector<const FileRecord*>& rows, SearchSortOrder order);

// The Copy line of a row, without its line end: the name padded to 12, the volume's number text,
// its label padded to 12, the size right-aligned in 8, DateText, TimeText and the directory path
// (empty at the root), one blank between each. The lines of a list pad to the widths of its
// rows (catalog/FileColumns.h) instead.
std::string SearchCopyLine(const Catalog& catalog, const FileRecord& record, int dateOrder,
                           const FileColumns& columns = {});

// Writes the Copy lines of many rows, making the texts of each volume and directory once. Lives
// for one Copy: it keeps references to the records whose paths it has made.
class SearchCopyLines {
public:
    SearchCopyLines(const Catalog& catalog, int dateOrder, const FileColumns& columns = {});
    // Appends the row's line, without its line end.
    void Append(std::string& out, const FileRecord& record);

private:
    FileLineWriter line_;
    std::unordered_map<uint16_t, std::string> volumes_; // number text, blank, padded label
};

// With long names a row wider than the page goes on in lines indented past the name's column
// (print/ListingPrint.h wrapIndent).
inline constexpr int kSearchListingWrapIndent = 13;

// "Shelfmap Search Listing :- " and at most 59 characters of the window's title, as ShownText shows it.
std::string SearchListingTitleLine(const std::string& windowTitle);
// "FileName" left-aligned in 13, "Volnum" in 6, a blank, "VolName" in 13, "FileSize" right-aligned
// in 8, a blank, "Date" in 11, "Time" in 9, "Drive\" in 6, "Directory" in 9.
std::string SearchListingHeading();
// The name left-aligned in 13, the volume's number text in 6, a blank, its label in 13, the size
// as an unsigned decimal right-aligned in 8, a blank, DateText in 11, TimeText in 9, the drive in
// 2, then the directory path. Longer texts are written whole.
std::string SearchListingRow(const Catalog& catalog, const FileRecord& record, int dateOrder);

} // namespace shelfmap
