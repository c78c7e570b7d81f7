// ZIP: the local file headers are walked from the start of the file; the first header that is
// not a local file header (normally the central directory) ends the reading. The central
// directory is never read.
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
constexpr size_t kHeaderSize = 30;       // the name follows
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
} // namespace

void ParseZipMembers(ByteSource& source, MemberSink& sink) {
    HeaderInput in(source);
    std::array<uint8_t, kHeaderSize> header{};
    std::vector<uint8_t> name;
    while (true) {
        if (!in.Need(header.data(), 4) || Le32(header.data(), kSignature) != kLocalHeaderSignature) return;
        if (!in.Need(header.data() + 4, kHeaderSize - 4)) return;
        name.resize(Le16(header.data(), kNameLength));
        if (!in.Need(name.data(), name.size())) return;
        // A record's name ends at a NUL, so a name holding one ends there.
        sink.Member(StripMemberPath(TextUpToNul(name.data(), name.size()), "/"),
                    Le32(header.data(), kUncompressedSize), Le32(header.data(), kStamp));
        if (!in.Skip(uint64_t{Le16(header.data(), kExtraLength)} + Le32(header.data(), kCompressedSize)))
            return;
    }
}

} // namespace shelfmap
