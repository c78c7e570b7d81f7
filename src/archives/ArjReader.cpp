// ARJ: a main header that describes the archive, then one local header per member, each followed
// by the member's compressed data; a header whose basic header size is 0 ends the archive.
//
// Behind every basic header (the main header's too) comes the CRC-32 of its bytes; it is checked
// before any field of the header is taken, so that a header damaged on the medium ends the
// reading instead of giving a junk member and a junk position for the next header.
#include "archives/ArchiveReaders.h"
#include "archives/Crc.h"
#include "archives/HeaderInput.h"
#include "archives/MemberRecording.h"
#include "platform/DosDateTime.h"

#include <array>
#include <vector>

namespace shelfmap {

namespace {
// Every header begins with the id and the size s of the basic header.
constexpr size_t kHeaderId = 0;        // 2: 60 EA
constexpr size_t kBasicHeaderSize = 2; // 2: 0 ends the archive
constexpr size_t kHeaderStart = 4;
constexpr uint16_t kHeaderIdValue = 0xEA60;

// Basic header, offsets from its first byte.
constexpr size_t kFirstHeaderSize = 0;   // 1: f, the fixed part with this byte
constexpr size_t kHostOs = 3;            // 1
constexpr size_t kStamp = 8;             // 4: DOS date-time (a Unix time on Unix hosts)
constexpr size_t kCompressedSize = 12;   // 4
constexpr size_t kUncompressedSize = 16; // 4
constexpr size_t kFixedPartMinimum = 20; // the fields above end here
// Behind the basic header: its CRC, then extended headers, each a 2-byte size e (0 ends them),
// e bytes and their own CRC.
constexpr size_t kCrcSize = 4;
constexpr size_t kExtendedSizeField = 2;

// ARJ made on Unix stores the modification time as a Unix time, not in the DOS form.
constexpr uint8_t kHostUnix = 2;

// Reads the CRC behind a basic header; false when the file ends or the CRC does not match.
bool BasicHeaderIntact(HeaderInput& in, const std::vector<uint8_t>& basic) {
    std::array<uint8_t, kCrcSize> crc{};
    return in.Need(crc.data(), crc.size()) && Le32(crc.data(), 0) == Crc32(basic.data(), basic.size());
}

// Reads the chain of extended headers behind a basic header's CRC.
bool SkipExtendedHeaders(HeaderInput& in) {
    std::array<uint8_t, kExtendedSizeField> size{};
    while (true) {
        if (!in.Need(size.data(), size.size())) return false;
        uint16_t extended = Le16(size.data(), 0);
        if (extended == 0) return true;
        if (!in.Skip(uint64_t{extended} + kCrcSize)) return false;
    }
}
} // namespace

void ParseArjMembers(ByteSource& source, MemberSink& sink) {
    HeaderInput in(source);
    std::array<uint8_t, kHeaderStart> start{};
    std::vector<uint8_t> basic;
    bool mainHeader = true;
    while (true) {
        if (!in.Need(start.data(), start.size()) || Le16(start.data(), kHeaderId) != kHeaderIdValue) return;
        uint16_t size = Le16(start.data(), kBasicHeaderSize);
        if (size == 0) return;
        basic.resize(size);
        if (!in.Need(basic.data(), basic.size()) || !BasicHeaderIntact(in, basic)) return;
        size_t fixed = basic[kFirstHeaderSize];
        // A fixed part too short for its fields, or longer than the whole basic header, is not
        // an ARJ header.
        if (fixed < kFixedPartMinimum || fixed > size) return;
        if (mainHeader) {
            mainHeader = false; // describes the archive itself: nothing to record
            if (!SkipExtendedHeaders(in)) return;
            continue;
        }
        std::string name = TextUpToNul(basic.data() + fixed, size - fixed);
        uint32_t stamp = Le32(basic.data(), kStamp);
        if (basic[kHostOs] == kHostUnix) stamp = PackDosDateTime(static_cast<time_t>(stamp));
        sink.Member({.name = StripMemberPath(name, "/\\"),
                     .size = Le32(basic.data(), kUncompressedSize),
                     .stamp = stamp});
        if (!SkipExtendedHeaders(in)) return;
        if (!in.Skip(Le32(basic.data(), kCompressedSize))) return;
    }
}

} // namespace shelfmap
