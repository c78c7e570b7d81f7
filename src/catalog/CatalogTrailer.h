#pragma once
// The record that closes every saved catalog: how many records come before it and a checksum of
// all their bytes, so that a load knows whether it read the whole file as it was written. The
// header says that a trailer follows (kEndsWithTrailer), so a file cut anywhere, even right
// before its trailer, is told from a catalog saved before trailers existed, which loads as it
// always did. Older releases skip the trailer as a record of an unknown tag.
//
// Volumes added to a catalog file may go at its end instead of into a whole new file
// (CatalogAppend.h): the new records and a new trailer follow the old trailer, and only then does
// the old trailer become an append mark, by its tag byte alone. Until that one byte is written
// the file still reads as the catalog it was.

#include "catalog/CatalogRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace shelfmap::catfile {

constexpr uint8_t kTrailerTag = 30;
constexpr size_t kTrailerRecords = 1; // 64-bit: the records before it, the header included
constexpr size_t kTrailerHash = 9;    // 64-bit: XXH3-64 of every byte before it
                                      // 17 to 40: reserved
// An append mark: the trailer of the catalog an append extends, but for its tag. One stands where
// that trailer was, once the append is complete; another opens the appended records, so that a
// trailer followed by its own mark is known for an append that did not finish.
constexpr uint8_t kAppendMarkTag = 31;

struct Trailer {
    uint64_t records = 0;
    uint64_t hash = 0;
};

void EncodeTrailer(uint8_t* out, const Trailer& trailer);
Trailer DecodeTrailer(const uint8_t* in);

// Whether record is the append mark of the trailer `trailer` (the same bytes but the tag).
bool IsAppendMarkOf(const uint8_t* record, const uint8_t* trailer);

// The checksum of the bytes before the trailer, fed in pieces as they are written or read. A copy
// goes on from where the original stands: an append sums the old bytes once.
class CatalogChecksum {
public:
    CatalogChecksum();
    ~CatalogChecksum();
    CatalogChecksum(const CatalogChecksum& other);
    CatalogChecksum& operator=(const CatalogChecksum& other);

    void Add(const uint8_t* bytes, size_t size);
    uint64_t Value() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Where the records of a catalog file end, as a load found it, for an append to go on from there
// (CatalogAppend.h, LoadCatalog with CatalogLoadOptions::end).
struct CatalogEnd {
    // Whether the file may take an append: its header promises a trailer, the trailer is its last
    // record and matches every byte before it, and the load kept every record as the file holds
    // it (no volume given a new id, no comment that found no volume before it).
    bool appendable = false;
    uint64_t records = 0;              // the records before the trailer, the header included
    uint8_t trailer[kRecordSize] = {}; // the trailer as the file holds it
    CatalogChecksum checksum;          // of every byte before the trailer
};

} // namespace shelfmap::catfile
