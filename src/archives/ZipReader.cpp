// ZIP: the local file headers are walked from the start of the file; the first header that is
// not a local file header (normally the central directory) ends the reading. The central
// directory is never read.
//
// A local header holding 0xFFFFFFFF for a size (ZIP64) has the real sizes in its ZIP64 extra
// field; the compressed one is needed to find the next header.
#include "archives/ArchiveReaders.h"
#include "archives/HeaderInput.h"
#include "archives/MemberRecording.h"

#include <array>
#include <vector>

namespace shelfmap {

namespace {
// Local file header, offsets from its first byte.
constexpr size_t kSignature = 0;         // 4: 50 4B 03 04
constexpr size_t kStamp = 10;            // 4: DOS time (low) and date (high)
constexpr size_t kCompressedSize = 18;   // 4
constexpr size_t kUncompressedSize = 22; // 4
constexpr size_t kNameLength = 26;       // 2
constexpr size_t kExtraLength = 28;      // 2
constexpr size_t kHeaderSize = 30;       // the name follows, then the extra fields
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;

// A 32-bit size holding this value stands for a 64-bit one in the ZIP64 extra field.
constexpr uint32_t kZip64Marker = 0xFFFFFFFF;
// An extra field: 2-byte id, 2-byte data length, data.
constexpr size_t kExtraId = 0;
constexpr size_t kExtraDataLength = 2;
constexpr size_t kExtraHeaderSize = 4;
constexpr uint16_t kZip64ExtraId = 0x0001;
// A ZIP64 local header's extra field holds both sizes, whichever of them is too large.
constexpr size_t kZip64BothSizes = 16;

// The data of the ZIP64 extended-information field (id 0x0001) among a header's extra fields, or
// nullptr when there is none; every sub-field's length is checked against the end of the extra
// fields.
const uint8_t* FindZip64Data(const uint8_t* extra, size_t extraLength, size_t& dataLength) {
    size_t at = 0;
    while (extraLength - at >= kExtraHeaderSize) {
        size_t length = Le16(extra, at + kExtraDataLength);
        size_t data = at + kExtraHeaderSize;
        if (length > extraLength - data) return nullptr; // runs past the extra fields
        if (Le16(extra, at + kExtraId) == kZip64ExtraId) {
            dataLength = length;
            return extra + data;
        }
        at = data + length;
    }
    return nullptr;
}

// Fills in the values a ZIP64 extra field holds: its data is a series of 8-byte values, one for
// each of values[0..count) that holds kZip64Marker, in that order (uncompressed size, compressed
// size). A value the data is too short for keeps the marker.
void TakeZip64Values(const uint8_t* data, size_t dataLength, uint64_t* values, size_t count) {
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        if (values[i] != kZip64Marker) continue;
        if (dataLength - at < 8) return;
        values[i] = Le64(data, at);
        at += 8;
    }
}

// The real sizes of a ZIP64 local header from its extra fields; values not found there stay.
void TakeLocalZip64Sizes(const std::vector<uint8_t>& extra, uint64_t& size, uint64_t& compressed) {
    size_t dataLength = 0;
    const uint8_t* data = FindZip64Data(extra.data(), extra.size(), dataLength);
    if (data == nullptr) return;
    if (dataLength >= kZip64BothSizes) {
        size = Le64(data, 0);
        compressed = Le64(data, 8);
        return;
    }
    // Shorter data holds only the sizes marked too large, as in a central directory entry.
    uint64_t values[] = {size, compressed};
    TakeZip64Values(data, dataLength, values, 2);
    size = values[0];
    compressed = values[1];
}

// A member size for the sink, which holds 32 bits: larger sizes become the largest.
uint32_t MemberSize(uint64_t size) {
    return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}
} // namespace

void ParseZipMembers(ByteSource& source, MemberSink& sink) {
    HeaderInput in(source);
    std::array<uint8_t, kHeaderSize> header{};
    std::vector<uint8_t> name;
    std::vector<uint8_t> extra;
    while (true) {
        if (!in.Need(header.data(), 4) || Le32(header.data(), kSignature) != kLocalHeaderSignature) return;
        if (!in.Need(header.data() + 4, kHeaderSize - 4)) return;
        name.resize(Le16(header.data(), kNameLength));
        if (!in.Need(name.data(), name.size())) return;
        uint64_t size = Le32(header.data(), kUncompressedSize);
        uint64_t compressed = Le32(header.data(), kCompressedSize);
        size_t extraLength = Le16(header.data(), kExtraLength);
        if (size == kZip64Marker || compressed == kZip64Marker) {
            extra.resize(extraLength);
            if (!in.Need(extra.data(), extra.size())) return;
            TakeLocalZip64Sizes(extra, size, compressed);
        } else if (!in.Skip(extraLength)) {
            return;
        }
        // A record's name ends at a NUL, so a name holding one ends there.
        sink.Member(StripMemberPath(TextUpToNul(name.data(), name.size()), "/"), MemberSize(size),
                    Le32(header.data(), kStamp));
        if (!in.Skip(compressed)) return;
    }
}

} // namespace shelfmap
