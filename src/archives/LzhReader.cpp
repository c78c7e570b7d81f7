// LZH (LHA): a sequence of member headers, each followed by the member's compressed data,
// normally closed by a single zero byte. The end of the file is tested before every header.
//
// Headers of level 0 and 1 share one layout: a 1-byte header size h (the bytes behind the
// checksum byte), the fields below, the name in the header itself; for level 1 the compressed
// size also covers the extended headers that follow, so skipping it lands on the next header.
// Level 2, which today's LHA tools write by default, has a layout of its own: a 16-bit size of
// the whole header, the name in an extended header, a Unix time, and the data right behind the
// header. Reading it as level 0/1 would give a garbage member and lose the position, so it is
// read by its own layout. For a member of 4 GiB or more, the 32-bit size fields of a level-2
// header hold only the low 32 bits of the sizes; the whole sizes follow in a file-size extended
// header (type 0x42: 8-byte compressed size, 8-byte original size), which jlha writes.
//
// Every header carries a checksum of its own bytes, checked before a member is taken from it: a
// header damaged on the medium would otherwise give a junk member and a junk position for the
// next one. Level 0/1: the checksum byte behind the size is the sum, modulo 256, of the h header
// bytes behind it (extended headers of level 1 are not covered). Level 2: the common extended
// header (type 0x00) holds the CRC-16 of the whole header as it stands with that CRC field read as
// zero. A level-2 header without a common header has no CRC to check.
#include "archives/ArchiveReaders.h"
#include "archives/Crc.h"
#include "archives/HeaderInput.h"
#include "archives/MemberRecording.h"
#include "platform/DosDateTime.h"

#include <array>
#include <vector>

namespace shelfmap {

namespace {
// Offsets from the first byte of a header, shared by all levels.
constexpr size_t kHeaderSize = 0;        // level 0/1: 1 byte h; level 2: 2 bytes, the whole header
constexpr size_t kChecksum = 1;          // level 0/1: 1 byte, the sum of the h bytes behind it
constexpr size_t kMethodFirst = 2;       // "-" of a method id such as -lh5-
constexpr size_t kMethodLast = 6;        // "-"
constexpr size_t kCompressedSize = 7;    // 4
constexpr size_t kUncompressedSize = 11; // 4
constexpr size_t kStamp = 15;            // 4: level 0/1 DOS date-time, level 2 Unix time
constexpr size_t kLevel = 20;            // 1
constexpr size_t kCommonSize = 21;       // bytes up to and with the level
// Level 0/1.
constexpr size_t kNameLength = 21; // 1: n
constexpr size_t kName = 22;       // n bytes
constexpr size_t kHeaderLead = 2;  // h counts the bytes behind the size and checksum bytes
// Level 2.
constexpr size_t kFirstExtendedSize = 24; // 2: size of the first extended header, 0 for none
constexpr size_t kLevel2BaseSize = 26;
constexpr uint8_t kLevel2 = 2;
// A level-2 extended header: type, data, and the 2-byte size of the next one; its size counts
// all three.
constexpr size_t kExtendedType = 0;
constexpr size_t kExtendedData = 1;
constexpr size_t kExtendedMinimum = 3;
constexpr uint8_t kCommonHeader = 0x00; // data: the header's 2-byte CRC-16 (and maybe more)
constexpr size_t kHeaderCrcSize = 2;
constexpr uint8_t kFileNameHeader = 0x01;
constexpr uint8_t kFileSizeHeader = 0x42;
constexpr size_t kFileSizeCompressed = 0; // 8, from the extended header's data
constexpr size_t kFileSizeOriginal = 8;   // 8
constexpr size_t kFileSizeData = 16;

const char* const kSeparators = "\\/";

bool HasMethodId(const uint8_t* header) {
    return header[kMethodFirst] == '-' && header[kMethodLast] == '-';
}

uint8_t ByteSum(const uint8_t* bytes, size_t count) {
    unsigned sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return static_cast<uint8_t>(sum);
}

// The CRC-16 of a level-2 header of `total` bytes whose CRC field lies at crcAt: the field counts
// as zero, as it stood when the archiver computed the CRC.
uint16_t Level2HeaderCrc(const uint8_t* header, size_t total, size_t crcAt) {
    const uint8_t zero[kHeaderCrcSize] = {};
    uint16_t crc = Crc16(header, crcAt);
    crc = Crc16(zero, kHeaderCrcSize, crc);
    return Crc16(header + crcAt + kHeaderCrcSize, total - crcAt - kHeaderCrcSize, crc);
}

// The rest of a level-0/1 header, whose first kCommonSize bytes are read. False: stop reading.
bool ReadLevel01(HeaderInput& in, std::vector<uint8_t>& header, MemberSink& sink) {
    size_t h = header[kHeaderSize];
    // The reader takes fields up to the name length at offset 21; a shorter header is not one.
    if (h + kHeaderLead <= kNameLength) return false;
    header.resize(h + kHeaderLead);
    if (!in.Need(header.data() + kCommonSize, header.size() - kCommonSize)) return false;
    if (!HasMethodId(header.data())) return false;
    if (ByteSum(header.data() + kHeaderLead, h) != header[kChecksum]) return false;
    size_t nameLength = header[kNameLength];
    size_t room = header.size() - kName;
    std::string name = TextUpToNul(header.data() + kName, nameLength < room ? nameLength : room);
    sink.Member({.name = StripMemberPath(name, kSeparators),
                 .size = Le32(header.data(), kUncompressedSize),
                 .stamp = Le32(header.data(), kStamp)});
    return in.Skip(Le32(header.data(), kCompressedSize));
}

// The rest of a level-2 header, whose first kCommonSize bytes are read.
bool ReadLevel2(HeaderInput& in, std::vector<uint8_t>& header, MemberSink& sink) {
    if (!HasMethodId(header.data())) return false;
    size_t total = Le16(header.data(), kHeaderSize);
    if (total < kLevel2BaseSize) return false;
    header.resize(total);
    if (!in.Need(header.data() + kCommonSize, total - kCommonSize)) return false;
    std::string name;
    uint64_t size = Le32(header.data(), kUncompressedSize);
    uint64_t compressed = Le32(header.data(), kCompressedSize);
    size_t at = kLevel2BaseSize;
    size_t next = Le16(header.data(), kFirstExtendedSize);
    size_t crcAt = 0; // 0: no common header met
    while (next != 0) {
        if (next < kExtendedMinimum || next > total - at) return false;
        const uint8_t* data = header.data() + at + kExtendedData;
        const size_t dataLength = next - kExtendedMinimum;
        if (header[at + kExtendedType] == kCommonHeader && crcAt == 0) {
            if (dataLength < kHeaderCrcSize) return false; // a common header without its CRC
            crcAt = at + kExtendedData;
        } else if (header[at + kExtendedType] == kFileNameHeader) {
            name = TextUpToNul(data, dataLength);
        } else if (header[at + kExtendedType] == kFileSizeHeader && dataLength >= kFileSizeData) {
            compressed = Le64(data, kFileSizeCompressed);
            size = Le64(data, kFileSizeOriginal);
        }
        at += next;
        next = Le16(header.data(), at - 2);
    }
    if (crcAt != 0 && Level2HeaderCrc(header.data(), total, crcAt) != Le16(header.data(), crcAt))
        return false;
    sink.Member({.name = StripMemberPath(name, kSeparators),
                 .size = size,
                 .stamp = PackDosDateTime(static_cast<time_t>(Le32(header.data(), kStamp)))});
    // The data follows the whole header (which may end in a padding byte), where the reading
    // stands now. A 64-bit compressed size that would carry the position past its range ends
    // the reading.
    return in.Skip(compressed);
}
} // namespace

void ParseLzhMembers(ByteSource& source, MemberSink& sink) {
    HeaderInput in(source);
    std::vector<uint8_t> header(kCommonSize);
    while (in.BytesLeft()) {
        header.resize(kCommonSize);
        if (!in.Need(header.data(), kHeaderLead)) return;
        if (header[kHeaderSize] == 0) continue; // the closing zero byte (and any zero pairs behind)
        if (!in.Need(header.data() + kHeaderLead, kCommonSize - kHeaderLead)) return;
        bool more = header[kLevel] == kLevel2 ? ReadLevel2(in, header, sink) : ReadLevel01(in, header, sink);
        if (!more) return;
    }
}

} // namespace shelfmap
