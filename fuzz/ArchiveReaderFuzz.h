#pragma once
// Shared body of the archive reader fuzz targets: the input is an archive; the reader runs in
// its full frame (status texts, member records in a catalog) and the records it leaves must be
// sound, whatever the input.
#include "archives/ArchiveReaders.h"
#include "catalog/Catalog.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace shelfmap::fuzz {

class DiscardingStatus final : public ScanStatus {
public:
    void ShowStatus(const std::string& text) override { length += text.size(); }
    size_t length = 0;
};

inline void Check(bool condition) {
    if (!condition) std::abort();
}

inline int RunReader(ArchiveReader read, FileKind kind, const uint8_t* data, size_t size) {
    Catalog catalog;
    DiscardingStatus status;
    ArchiveScan scan{catalog, status, 1};
    FileRecord* archive = catalog.FileTail();
    SetField(archive->name, "FUZZ");
    archive->id = catalog.nextId++;
    archive->volume = 1;
    catalog.AppendFile();

    MemoryByteSource source(data, size);
    read(scan, *archive, "FUZZ", &source);

    uint32_t members = 0;
    for (FileRecord* r = archive->next; r->next != nullptr; r = r->next) {
        Check(std::memchr(r->name, 0, sizeof r->name) != nullptr);
        Check(std::strlen(r->name) <= 12);
        Check(r->parent == archive && r->parentId == archive->id && r->kind == FileKind::File);
        Check(r->size >= 0);
        ++members;
    }
    Check(archive->kind == (members > 0 ? kind : FileKind::File));
    Check(catalog.fileCount == members + 1);
    return 0;
}

} // namespace shelfmap::fuzz
