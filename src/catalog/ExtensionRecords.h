#pragma once
// The extension records of a catalog file: a file's real size and name, a volume's real disk
// size, free space and label, each in records of its own that follow the record they extend.
// Readers that know only the base records skip them by their tags, so a file with them still
// loads there as the plain catalog it also is. Offsets are named here once; the layout is in
// docs/catalog-file.md.

#include "catalog/CatalogRecords.h"
#include "catalog/RecordExtensions.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace shelfmap::catfile {

constexpr uint8_t kFileSizeTag = 16;
constexpr uint8_t kFileNameTag = 17;
constexpr uint8_t kVolumeSpaceTag = 18;
constexpr uint8_t kVolumeLabelTag = 19;
// Written after the space and the label of its volume: a reader that stops at tags it does not
// know has read them by then.
constexpr uint8_t kVolumeSourceTag = 20;
// A comment longer than its comment record holds, in full; written last of its volume's.
constexpr uint8_t kVolumeCommentTag = 21;

// Every extension record: the tag, then the id of the record it extends.
constexpr size_t kExtensionId = 1;

// Size records (file size, volume space).
constexpr size_t kExtensionSize = 5;       // 64-bit signed: the file's size, the volume's disk size
constexpr size_t kExtensionFreeSpace = 13; // 64-bit signed, volume space only

// Text pieces (file name, volume label): the text cut into pieces of kPieceText bytes.
constexpr size_t kPieceLength = 5;   // 16-bit: the whole text's length in bytes
constexpr size_t kPieceSequence = 7; // 16-bit: 0 for the first piece
constexpr size_t kPieceText = 9;
constexpr size_t kPieceTextSize = kRecordSize - kPieceText; // 32

constexpr bool IsExtensionTag(uint8_t tag) {
    return tag >= kFileSizeTag && tag <= kVolumeCommentTag;
}

// How many pieces a text of this length takes.
constexpr size_t PieceCount(size_t length) {
    return (length + kPieceTextSize - 1) / kPieceTextSize;
}

// Each Encode fills all 41 bytes of out.
void EncodeFileSize(uint8_t* out, uint32_t id, int64_t size);
void EncodeVolumeSpace(uint8_t* out, uint32_t id, int64_t diskSize, int64_t freeSpace);
// Piece number sequence of text (at most 65535 bytes), under the tag of a file name or label.
void EncodeTextPiece(uint8_t* out, uint8_t tag, uint32_t id, std::string_view text, uint16_t sequence);

// Inline, as a load reads every extension record through them; on a little-endian machine each
// is one load (the compiler does not merge the byte loop into one).
template <int Bytes> uint64_t GetLe(const uint8_t* in) {
    uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, in, Bytes);
    } else {
        for (int i = 0; i < Bytes; ++i)
            v |= uint64_t(in[i]) << (8 * i);
    }
    return v;
}

inline uint32_t ExtensionId(const uint8_t* in) {
    return uint32_t(GetLe<4>(in + kExtensionId));
}
inline int64_t ExtensionSize(const uint8_t* in) {
    return int64_t(GetLe<8>(in + kExtensionSize));
}
inline int64_t ExtensionFreeSpace(const uint8_t* in) {
    return int64_t(GetLe<8>(in + kExtensionFreeSpace));
}

// The text of a volume source record: the path, and for a folder of a larger file system a NUL
// and the mount point of that file system.
std::string SourceText(const VolumeSource& source);
// The source a text of a source record names, split at its first NUL; not Known() when it has
// no path, or a NUL with nothing behind it. RecordExtensions::SetSource refuses the rest of what
// is not a source (a relative path, a second NUL, ...).
VolumeSource SourceOfText(std::string_view text);

struct TextPiece {
    uint16_t length = 0; // the whole text's
    uint16_t sequence = 0;
    const uint8_t* bytes = nullptr; // kPieceTextSize bytes; those past the text are not significant
};
inline TextPiece DecodeTextPiece(const uint8_t* in) {
    return TextPiece{uint16_t(GetLe<2>(in + kPieceLength)), uint16_t(GetLe<2>(in + kPieceSequence)),
                     in + kPieceText};
}

} // namespace shelfmap::catfile
