/*
 * Lays out and reads back the variable parts of extension records: Begin clears a record and sets
 * its tag and id, and each encoder then adds its own fields in little-endian order. SourceText and
 * SourceOfText turn a volume source into one text and back.
 */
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
    // Clearing first makes every byte that no field covers 0, whatever the caller's buffer held.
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
    // Every piece carries the length of the whole text, not its own, so a reader can check that
    // the pieces belong together.
    PutLe<2>(out + kPieceLength, text.size());
    PutLe<2>(out + kPieceSequence, sequence);
    const size_t from = size_t(sequence) * kPieceTextSize;
    if (from >= text.size()) return;
    // For a text of 70 bytes, piece 2 starts at 64 and copies 6 bytes.
    const size_t n = std::min(kPieceTextSize, text.size() - from);
    std::memcpy(out + kPieceText, text.data() + from, n);
}

std::string SourceText(const VolumeSource& source) {
    std::string text = source.path;
    if (source.IsFolder()) {
        text += '\0';
        text += source.fileSystem;
    }
    return text;
}

VolumeSource SourceOfText(std::string_view text) {
    const size_t nul = text.find('\0');
    VolumeSource source;
    // Without a NUL, nul is npos and the whole text becomes the path.
    source.path = std::string(text.substr(0, nul));
    if (nul == std::string_view::npos) return source;
    // A NUL names the file system; one with nothing behind it names none.
    if (nul + 1 == text.size()) return {};
    source.fileSystem = std::string(text.substr(nul + 1));
    return source;
}

} // namespace shelfmap::catfile
