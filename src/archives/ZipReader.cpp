// ZIP: the local file headers are walked from the start of the file; the first header that is
// not a local file header (normally the central directory) ends the reading. Walking the local
// headers needs no seek to the end of the file and gives the members in the order they are
// stored, so it is how every archive that allows it is read.
//
// Two kinds of archive do not allow it, and their members come from the central directory
// instead (ZipCentralDirectory.h): a member written with a data descriptor (flag bit 3: zip
// writing to a pipe, jar, many web servers) has no compressed size in its local header, so the
// next header cannot be found; and an archive behind other bytes (a self-extracting program)
// does not start with a local header at all. Should the directory not be usable there, the
// members the local headers give are kept as before.
//
// A local header holding 0xFFFFFFFF for a size (ZIP64) has the real sizes in its ZIP64 extra
// field; the compressed one is needed to find the next header, the uncompressed one is the
// member's size with all its 64 bits. Flag bit 11, in a local header and a directory entry alike,
// says the member's name is UTF-8 (MemberNameText.h).
#include "archives/ArchiveReaders.h"
#include "archives/HeaderInput.h"
#include "archives/ZipCentralDirectory.h"

#include <array>
#include <vector>

namespace shelfmap {

namespace {
// Local file header, offsets from its first byte.
constexpr size_t kSignature = 0;         // 4: 50 4B 03 04
constexpr size_t kFlags = 6;             // 2
constexpr size_t kStamp = 10;            // 4: DOS time (low) and date (high)
constexpr size_t kCompressedSize = 18;   // 4
constexpr size_t kUncompressedSize = 22; // 4
constexpr size_t kNameLength = 26;       // 2
constexpr size_t kExtraLength = 28;      // 2
constexpr size_t kHeaderSize = 30;       // the name follows, then the extra fields
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint16_t kDataDescriptorFlag = 0x0008;
// A ZIP64 local header's extra field holds both sizes, whichever of them is too large.
constexpr size_t kZip64BothSizes = 16;

// The members from the central directory, from its entry number first on; header is the position
// of the local header that entry must describe. False when the directory cannot be used.
bool TakeDirectoryMembers(HeaderInput& in, uint64_t first, std::optional<uint64_t> header, MemberSink& sink) {
    ZipDirectory directory;
    return FindZipDirectory(in, directory) && ReadZipDirectoryMembers(in, directory, first, header, sink);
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
} // namespace

void ParseZipMembers(ByteSource& source, MemberSink& sink) {
    HeaderInput in(source);
    std::array<uint8_t, kHeaderSize> header{};
    std::vector<uint8_t> name;
    std::vector<uint8_t> extra;
    uint64_t recorded = 0;
    bool directoryTried = false;
    for (bool first = true;; first = false) {
        if (!in.Need(header.data(), 4)) return;
        if (Le32(header.data(), kSignature) != kLocalHeaderSignature) {
            // Not a ZIP from its first byte: a self-extracting program or other bytes in front.
            if (first) TakeDirectoryMembers(in, 0, std::nullopt, sink);
            return;
        }
        if (!in.Need(header.data() + 4, kHeaderSize - 4)) return;
        name.resize(Le16(header.data(), kNameLength));
        if (!in.Need(name.data(), name.size())) return;
        if ((Le16(header.data(), kFlags) & kDataDescriptorFlag) != 0 && !directoryTried) {
            // Tried once: an archive of many such members without a usable directory must not
            // search its end for every one of them.
            directoryTried = true;
            uint64_t resume = in.Position();
            if (TakeDirectoryMembers(in, recorded, resume - kHeaderSize - name.size(), sink)) return;
            if (!in.SeekTo(resume)) return;
        }
        uint64_t size = Le32(header.data(), kUncompressedSize);
        uint64_t compressed = Le32(header.data(), kCompressedSize);
        size_t extraLength = Le16(header.data(), kExtraLength);
        if (size == kZip64Marker || compressed == kZip64Marker) {
            extra.resize(extraLength);
            if (!in.Need(extra.data(), extra.size())) return;
            TakeLocalZip64Sizes(extra, size, compressed);
            extraLength = 0; // read, not to be skipped
        }
        // A record's name ends at a NUL, so a name holding one ends there.
        sink.Member({.name = ZipMemberName(name.data(), name.size()),
                     .size = size,
                     .stamp = Le32(header.data(), kStamp),
                     .nameIsUtf8 = (Le16(header.data(), kFlags) & kUtf8NameFlag) != 0});
        ++recorded;
        // The extra fields and the data in one move; a 64-bit compressed size comes with no
        // extra fields left to add, so the sum cannot wrap.
        if (!in.Skip(extraLength + compressed)) return;
    }
}

} // namespace shelfmap
