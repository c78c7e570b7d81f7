// ARC: a sequence of member headers, each followed by the member's compressed data, closed by an
// end marker (0x1A, 0). PAK archives share the layout, so both readers are built on it here.
#include "archives/ArcLayout.h"
#include "archives/HeaderInput.h"

#include <array>

namespace shelfmap {

namespace {
// Member header, offsets from the marker byte.
constexpr size_t kMarker = 0; // 1: 0x1A
constexpr size_t kMethod = 1; // 1: 0 end, 1 old short form, 2 and above full form
constexpr size_t kName = 2;   // 13: zero-terminated
constexpr size_t kNameField = 13;
constexpr size_t kCompressedSize = 15;   // 4
constexpr size_t kDate = 19;             // 2: DOS date
constexpr size_t kTime = 21;             // 2: DOS time
constexpr size_t kUncompressedSize = 25; // 4: absent in the short form
constexpr size_t kShortHeaderSize = 25;  // method 1: the data starts here
constexpr size_t kFullHeaderSize = 29;   // method 2 and above
constexpr uint8_t kMarkerByte = 0x1A;
constexpr uint8_t kEndMethod = 0;
constexpr uint8_t kShortFormMethod = 1;
} // namespace

void ParseArcLayout(ByteSource& source, MemberSink& sink, ArcMethodOne methodOne) {
    HeaderInput in(source);
    std::array<uint8_t, kFullHeaderSize> header{};
    while (true) {
        if (!in.Need(header.data(), 2)) return;
        if (header[kMarker] != kMarkerByte || header[kMethod] == kEndMethod) return;
        bool shortForm = header[kMethod] == kShortFormMethod;
        size_t headerSize = shortForm ? kShortHeaderSize : kFullHeaderSize;
        if (!in.Need(header.data() + 2, headerSize - 2)) return;
        uint32_t compressed = Le32(header.data(), kCompressedSize);
        // The header stores the date before the time; the packed stamp has the time low.
        uint32_t stamp = uint32_t{Le16(header.data(), kDate)} << 16 | Le16(header.data(), kTime);
        std::string name = TextUpToNul(header.data() + kName, kNameField);
        if (!shortForm) {
            sink.Member({.name = name, .size = Le32(header.data(), kUncompressedSize), .stamp = stamp});
        } else if (methodOne == ArcMethodOne::Record) {
            // The short form holds no uncompressed size.
            sink.Member({.name = name, .size = compressed, .stamp = stamp});
        }
        if (!in.Skip(compressed)) return;
    }
}

void ParseArcMembers(ByteSource& source, MemberSink& sink) {
    // Entries of method 1 are not recorded by the ARC reader; their layout is known, so they are
    // stepped over and the members behind them are still found.
    ParseArcLayout(source, sink, ArcMethodOne::Skip);
}

} // namespace shelfmap
