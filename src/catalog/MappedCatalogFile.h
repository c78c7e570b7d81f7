#pragma once
// A saved catalog file mapped for reading as it is, without loading it: what the search index is
// made from and reads the records a search needs from. Only a file that ends in its trailer (every
// save writes one, see docs/catalog-file.md) is taken: its record count and checksum, with the
// file's identity, tell an index made from this very file from one made from an older one.

#include "catalog/Catalog.h"

#include <cstdint>
#include <string>

namespace shelfmap {

struct CatalogIdentity {
    FileStamp stamp;
    uint64_t records = 0; // the trailer's count: the records before it, the header included
    uint64_t hash = 0;    // the trailer's checksum
    bool operator==(const CatalogIdentity&) const = default;
};

class MappedCatalogFile {
public:
    MappedCatalogFile() = default;
    ~MappedCatalogFile();
    MappedCatalogFile(const MappedCatalogFile&) = delete;
    MappedCatalogFile& operator=(const MappedCatalogFile&) = delete;

    // Maps fileName: false, with why, when it cannot be read, is not a catalog or has no trailer
    // (saved before trailers existed, or cut).
    bool Open(const std::string& fileName, std::string& why);

    const CatalogIdentity& Identity() const { return identity_; }
    const uint8_t* Bytes() const { return bytes_; }
    // Where the trailer begins: every record before it is the catalog's.
    uint64_t RecordsEnd() const { return recordsEnd_; }
    // Copies size bytes from offset to out: for a reader of a few scattered places, which costs
    // less than mapping each page it touches. False when they cannot be read.
    bool Read(uint64_t offset, uint64_t size, uint8_t* out) const;
    // Maps every page at once, for a reader about to go through the whole file: one call instead
    // of a fault per page.
    void ReadAhead() const;

private:
    int fd_ = -1;
    const uint8_t* bytes_ = nullptr;
    uint64_t mapped_ = 0;
    uint64_t recordsEnd_ = 0;
    CatalogIdentity identity_;
};

} // namespace shelfmap
