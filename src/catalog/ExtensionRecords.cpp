#include "catalog/ExtensionRecords.h"

#include <algorithm>
#include <cstring>

namespace shelfmap::catfile {
namespace {

// The width is a template argument so that the compiler turns each into one store.
template <int Bytes> void PutLe(uint8_t* out, uint64_t v) {
    for (int i = 0; i < Bytes; ++i)
        out[i] = uint8_t(v >> (8 * i));
}

void Begin(uint8_t* out, uint8_t tag, uint32_t id) {
    std::memset(out, 0, kRecordSize);
    out[0] = tag;
    PutLe<4>(out + kExtensionId, id);
}

} // namespace

void EncodeFileSize(uint8_t* out, uint32_t id, int64_t size) {
    Begin(out, kFileSizeTag, id);
    PutLe<8>(out + kExtensionSize, uint64_t(size));
}

void EncodeVolumeSpace(uint8_t* out, uint32_t id, int64_t diskSize, int64_t freeSpace) {
    Begin(out, kVolumeSpaceTag, id);
    PutLe<8>(out + kExtensionSize, uint64_t(diskSize));
    PutLe<8>(out + kExtensionFreeSpace, uint64_t(freeSpace));
}

void EncodeTextPiece(uint8_t* out, uint8_t tag, uint32_t id, std::string_view text, uint16_t sequence) {
    Begin(out, tag, id);
    PutLe<2>(out + kPieceLength, text.size());
    PutLe<2>(out + kPieceSequence, sequence);
    const size_t from = size_t(sequence) * kPieceTextSize;
    if (from >= text.size()) return;
    const size_t n = std::min(kPieceTextSize, text.size() - from);
    std::memcpy(out + kPieceText, text.data() + from, n);
}

} // namespace shelfmap::catfile
