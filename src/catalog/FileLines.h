#pragma once
// The pieces the Copy lines of the disk and search windows share (views/DiskLines.h,
// search/SearchLines.h), written straight into a caller's buffer: a listing of a million rows
// makes no string per line or field. The directory path of each parent is made once however many
// rows lie in it. Lives for one listing: it keeps the paths of the records it has met.

#include "catalog/FileColumns.h"
#include "catalog/RecordTextCache.h"

#include <string>

namespace shelfmap {

class Catalog;
struct FileRecord;

class FileLineWriter {
public:
    FileLineWriter(const Catalog& catalog, int dateOrder, const FileColumns& columns);
    FileLineWriter(const FileLineWriter&) = delete;
    FileLineWriter& operator=(const FileLineWriter&) = delete;

    const Catalog& GetCatalog() const { return catalog_; }
    const FileColumns& Columns() const { return columns_; }

    // The shown name (ShownText) padded to the name column, then one blank.
    void AppendName(std::string& out, const FileRecord& record) const;
    // The size right-aligned in the size column, DateText, TimeText and the directory path
    // (ShownText; empty at the root), one blank between each.
    void AppendSizeToDirectory(std::string& out, const FileRecord& record);

private:
    const Catalog& catalog_;
    int dateOrder_;
    FileColumns columns_;
    RecordTextCache directories_; // parent -> shown directory path
};

} // namespace shelfmap
