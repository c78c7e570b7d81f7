/*
 * Appends the shared fields of a listing line to the caller's buffer, padded to the widths in
 * columns_. Directory paths are kept by parent record, so rows with the same parent reuse one
 * text.
 */
#include "catalog/FileLines.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/ListingLine.h"
#include "common/TimeText.h"

namespace shelfmap {

FileLineWriter::FileLineWriter(const Catalog& catalog, int dateOrder, const FileColumns& columns)
    : catalog_(catalog), dateOrder_(dateOrder), columns_(columns) {}

void FileLineWriter::AppendName(std::string& out, const FileRecord& record) const {
    const size_t columns = AppendShownText(out, RecordName(catalog_, record));
    // In a column of 12, a name 9 wide gets 3 blanks before the separator, and a wider one gets
    // the separator alone.
    if (columns < columns_.name) out.append(columns_.name - columns, ' ');
    out += ' ';
}

void FileLineWriter::AppendSizeToDirectory(std::string& out, const FileRecord& record) {
    AppendNumber(out, RecordSize(catalog_, record), columns_.size);
    // The 3 extra bytes are the blanks before, between and after the date and the time.
    char buffer[kDateTextSize + kTimeTextSize + 3];
    size_t n = 0;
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
    out += directories_.Add(record.parent, ShownText(RecordDirectoryPath(catalog_, record)));
}

} // namespace shelfmap
