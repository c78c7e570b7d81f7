#pragma once
// The record that closes every saved catalog: how many records come before it and a checksum of
// all their bytes, so that a load knows whether it read the whole file as it was written. The
// header says that a trailer follows (kEndsWithTrailer), so a file cut anywhere, even right
// before its trailer, is told from a catalog saved before trailers existed, which loads as it
// always did. Older releases skip the trailer as a record of an unknown tag.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace shelfmap::catfile {

constexpr uint8_t kTrailerTag = 30;
constexpr size_t kTrailerRecords = 1; // 64-bit: the records before it, the header included
constexpr size_t kTrailerHash = 9;    // 64-bit: XXH3-64 of every byte before it
                                      // 17 to 40: reserved

struct Trailer {
    uint64_t records = 0;
    uint64_t hash = 0;
};

void EncodeTrailer(uint8_t* out, const Trailer& trailer);
Trailer DecodeTrailer(const uint8_t* in);

// The checksum of the bytes before the trailer, fed in pieces as they are written or read.
class CatalogChecksum {
public:
    CatalogChecksum();
    ~CatalogChecksum();
    CatalogChecksum(const CatalogChecksum&) = delete;
    CatalogChecksum& operator=(const CatalogChecksum&) = delete;

    void Add(const uint8_t* bytes, size_t size);
    uint64_t Value() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace shelfmap::catfile
