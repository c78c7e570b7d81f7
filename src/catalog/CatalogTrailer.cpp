/*
 * Converts a trailer to and from its fixed-size record and computes the XXH3-64 checksum stored in
 * it. The two numbers are written byte by byte from the lowest up, so the file is the same on
 * every machine. A checksum may be fed in pieces of any size, since only the sequence of the bytes
 * counts.
 */
#include "catalog/CatalogTrailer.h"

#include "catalog/CatalogRecords.h"
#include "catalog/ExtensionRecords.h"

#include <cstring>

#include <xxhash.h>

namespace shelfmap::catfile {

void EncodeTrailer(uint8_t* out, const Trailer& trailer) {
    std::memset(out, 0, kRecordSize);
    out[0] = kTrailerTag;
    for (int i = 0; i < 8; ++i) {
        out[kTrailerRecords + i] = uint8_t(trailer.records >> (8 * i));
        out[kTrailerHash + i] = uint8_t(trailer.hash >> (8 * i));
    }
}

Trailer DecodeTrailer(const uint8_t* in) {
    return Trailer{GetLe<8>(in + kTrailerRecords), GetLe<8>(in + kTrailerHash)};
}

bool IsAppendMarkOf(const uint8_t* record, const uint8_t* trailer) {
    // The reserved bytes are compared too: a mark differs from its trailer in byte 0 alone.
    return record[0] == kAppendMarkTag && std::memcmp(record + 1, trailer + 1, kRecordSize - 1) == 0;
}

struct CatalogChecksum::State {
    XXH3_state_t* xxh = XXH3_createState();
};

CatalogChecksum::CatalogChecksum() : state_(std::make_unique<State>()) {
    if (state_->xxh != nullptr) XXH3_64bits_reset(state_->xxh);
}

// The new object first gets a state of its own, which the assignment then fills, so that each
// destructor frees a different one.
CatalogChecksum::CatalogChecksum(const CatalogChecksum& other) : CatalogChecksum() {
    *this = other;
}

CatalogChecksum& CatalogChecksum::operator=(const CatalogChecksum& other) {
    if (this != &other && state_->xxh != nullptr && other.state_->xxh != nullptr)
        XXH3_copyState(state_->xxh, other.state_->xxh);
    return *this;
}

CatalogChecksum::~CatalogChecksum() {
    XXH3_freeState(state_->xxh);
}

void CatalogChecksum::Add(const uint8_t* bytes, size_t size) {
    if (state_->xxh != nullptr && size > 0) XXH3_64bits_update(state_->xxh, bytes, size);
}

// Taking the digest leaves the state unchanged, so more bytes may be added afterwards.
uint64_t CatalogChecksum::Value() const {
    // Without the few bytes of a state there is no checksum to give; 0 then never matches a
    // trailer by chance more often than any other value would.
    return state_->xxh != nullptr ? XXH3_64bits_digest(state_->xxh) : 0;
}

} // namespace shelfmap::catfile
