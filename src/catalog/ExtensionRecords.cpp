#include "catalog/ExtensionRecords.h"

#include <algorithm>
#include <cstring>

namespace shelfmap::catfile {
namespace {

void PutLe(uint8_t* out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[i] = uint8_t(v >> (8 * i));
}

uint64_t GetLe(const uint8_t* in, int bytes) {
    uint64_t v = 0;
    for (int i = bytes; i-- > 0;)
        v = v << 8 | in[i];
    return v;
}

void Begin(uint8_t* out, uint8_t tag, uint32_t id) {
    std::memset(out, 0, kRecordSize);
    out[0] = tag;
    PutLe(out + kExtensionId, id, 4);
}

} // namespace

void EncodeFileSize(uint8_t* out, uint32_t id, int64_t size) {
    Begin(out, kFileSizeTag, id);
    PutLe(out + kExtensionSize, uint64_t(size), 8);
}

void EncodeVolumeSpace(uint8_t* out, uint32_t id, int64_t diskSize, int64_t freeSpace) {
    Begin(out, kVolumeSpaceTag, id);
    PutLe(out + kExtensionSize, uint64_t(diskSize), 8);
    PutLe(out + kExtensionFreeSpace, uint64_t(freeSpace), 8);
}

void EncodeTextPiece(uint8_t* out, uint8_t tag, uint32_t id, std::string_view text, uint16_t sequence) {
    Begin(out, tag, id);
    PutLe(out + kPieceLength, text.size(), 2);
    PutLe(out + kPieceSequence, sequence, 2);
    const size_t from = size_t(sequence) * kPieceTextSize;
    if (from >= text.size()) return;
    const size_t n = std::min(kPieceTextSize, text.size() - from);
    std::memcpy(out + kPieceText, text.data() + from, n);
}

uint32_t ExtensionId(const uint8_t* in) {
    return uint32_t(GetLe(in + kExtensionId, 4));
}

int64_t ExtensionSize(const uint8_t* in) {
    return int64_t(GetLe(in + kExtensionSize, 8));
}

int64_t ExtensionFreeSpace(const uint8_t* in) {
    return int64_t(GetLe(in + kExtensionFreeSpace, 8));
}

TextPiece DecodeTextPiece(const uint8_t* in) {
    return TextPiece{uint16_t(GetLe(in + kPieceLength, 2)), uint16_t(GetLe(in + kPieceSequence, 2)),
                     in + kPieceText};
}

} // namespace shelfmap::catfile
