#pragma once
// The layout of a name index file (search/NameIndex.h). All numbers little-endian; every section
// starts at a multiple of 8. The file is a cache: it names the catalog file it was made from and
// is thrown away when that file changes, and its bytes are checked in chunks as they are used, so
// that a damaged index is noticed and made again, never believed.
//
//   header            kHeaderSize bytes, the fields below
//   spans             per span of records that are not file records (volumes, comments and
//                     what follows them up to the next file record): offset and length in the
//                     catalog file, 64-bit each
//   blocks            per block of kBlockRecords file records: the catalog offset of its first
//                     record and where its first record's link is in the links, 64-bit each
//   links             per file record, in file order: how many file records back the record is
//                     that the loader takes its parent from (see NameIndex.h), 0 for none, as a
//                     varint
//   trigrams          per trigram that some name holds, ascending: the trigram (its three bytes
//                     as b0 << 16 | b1 << 8 | b2, 32-bit), how many blocks hold it (32-bit) and
//                     where its block list begins in the postings (64-bit)
//   postings          per trigram, the ascending numbers of the blocks whose names hold it:
//                     the first as a varint, then each as a varint of its difference to the one
//                     before
//   chunk sums        XXH3-64 of each kChunkSize bytes of everything before this section
//   sums' sum         XXH3-64 of the chunk sums

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace shelfmap::indexfile {

constexpr char kMagic[8] = {'S', 'h', 'e', 'l', 'f', 'I', 'd', 'x'};
constexpr uint32_t kFormat = 1;
constexpr uint32_t kBlockRecords = 64;
constexpr uint64_t kChunkSize = 64 * 1024;

// Header fields.
constexpr size_t kHeaderMagic = 0;         // 8 bytes
constexpr size_t kHeaderFormat = 8;        // 32-bit
constexpr size_t kHeaderBlockRecords = 12; // 32-bit
constexpr size_t kCatalogDevice = 16;
constexpr size_t kCatalogInode = 24;
constexpr size_t kCatalogSize = 32;
constexpr size_t kCatalogModified = 40; // nanoseconds since the epoch
constexpr size_t kCatalogRecords = 48;  // the trailer's count
constexpr size_t kCatalogHash = 56;     // the trailer's checksum
constexpr size_t kFileRecords = 64;
constexpr size_t kSpanCount = 72;
constexpr size_t kSpansAt = 80;
constexpr size_t kBlockCount = 88;
constexpr size_t kBlocksAt = 96;
constexpr size_t kLinksAt = 104;
constexpr size_t kLinksSize = 112;
constexpr size_t kTrigramCount = 120;
constexpr size_t kTrigramsAt = 128;
constexpr size_t kPostingsAt = 136;
constexpr size_t kPostingsSize = 144;
constexpr size_t kChunkSumsAt = 152;
constexpr size_t kHeaderSize = 160;

constexpr size_t kSpanSize = 16;
constexpr size_t kBlockSize = 16;
constexpr size_t kTrigramSize = 16;

inline uint64_t Get64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}
inline uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void Put64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i, v >>= 8)
        p[i] = uint8_t(v);
}
inline void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i, v >>= 8)
        p[i] = uint8_t(v);
}

// Seven bits a byte, low bits first, the high bit set on every byte but the last.
template <typename Bytes> void PutVarint(Bytes& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(uint8_t(v | 0x80));
        v >>= 7;
    }
    out.push_back(uint8_t(v));
}
// Reads one varint from [p, end) and moves p past it; false when it runs past end or past 64 bits.
inline bool GetVarint(const uint8_t*& p, const uint8_t* end, uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64 && p < end; shift += 7) {
        const uint8_t byte = *p++;
        v |= uint64_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

} // namespace shelfmap::indexfile
