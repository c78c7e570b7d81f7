// The end of a ZIP archive: end record, ZIP64 end record, central directory entries. Every count
// and offset found there comes from the file and is checked before it is used: the directory must
// lie inside the file, in front of its end record; the entries read are bounded by the end
// record's count and by how many the directory's size can hold; the reading only moves forward.
#include "archives/ZipCentralDirectory.h"

#include "archives/MemberRecording.h"

#include <algorithm>
#include <array>
#include <vector>

namespace shelfmap {

namespace {
// End-of-central-directory record, offsets from its first byte.
constexpr size_t kEndSignature = 0;        // 4: 50 4B 05 06
constexpr size_t kEndThisDisk = 4;         // 2
constexpr size_t kEndDirectoryDisk = 6;    // 2: the disk the directory starts on
constexpr size_t kEndDiskEntries = 8;      // 2: entries on this disk
constexpr size_t kEndEntries = 10;         // 2
constexpr size_t kEndDirectorySize = 12;   // 4
constexpr size_t kEndDirectoryOffset = 16; // 4
constexpr size_t kEndCommentLength = 20;   // 2
constexpr size_t kEndSize = 22;            // the comment follows
constexpr size_t kMaxComment = 0xFFFF;
constexpr uint32_t kEndSignatureValue = 0x06054B50;
constexpr uint16_t kZip64Marker16 = 0xFFFF;

// ZIP64 end-of-central-directory locator, right in front of the end record.
constexpr size_t kLocatorSignature = 0; // 4: 50 4B 06 07
constexpr size_t kLocatorOffset = 8;    // 8: offset of the ZIP64 end record
constexpr size_t kLocatorSize = 20;
constexpr uint32_t kLocatorSignatureValue = 0x07064B50;

// ZIP64 end-of-central-directory record, normally right in front of the locator.
// 4: 50 4B 06 06, then the 8-byte size of the rest and the versions made by and needed
constexpr size_t kEnd64ThisDisk = 16;        // 4
constexpr size_t kEnd64DirectoryDisk = 20;   // 4
constexpr size_t kEnd64DiskEntries = 24;     // 8
constexpr size_t kEnd64Entries = 32;         // 8
constexpr size_t kEnd64DirectorySize = 40;   // 8
constexpr size_t kEnd64DirectoryOffset = 48; // 8
constexpr size_t kEnd64Size = 56;            // without the extensible data no writer adds
constexpr uint32_t kEnd64SignatureValue = 0x06064B50;

// Central directory entry, offsets from its first byte.
constexpr size_t kEntrySignature = 0;         // 4: 50 4B 01 02
constexpr size_t kEntryFlags = 8;             // 2
constexpr size_t kEntryStamp = 12;            // 4: DOS time (low) and date (high)
constexpr size_t kEntryCompressedSize = 20;   // 4
constexpr size_t kEntryUncompressedSize = 24; // 4
constexpr size_t kEntryNameLength = 28;       // 2
constexpr size_t kEntryExtraLength = 30;      // 2
constexpr size_t kEntryCommentLength = 32;    // 2
constexpr size_t kEntryLocalHeader = 42;      // 4: offset of the member's local header
constexpr size_t kEntrySize = 46;             // the name follows, then extra fields and comment
constexpr uint32_t kEntrySignatureValue = 0x02014B50;

constexpr uint32_t kLocalHeaderSignature = 0x04034B50;

// An extra field: 2-byte id, 2-byte data length, data.
constexpr size_t kExtraId = 0;
constexpr size_t kExtraDataLength = 2;
constexpr size_t kExtraHeaderSize = 4;
constexpr uint16_t kZip64ExtraId = 0x0001;

// What the end records say, widened to the ZIP64 record's sizes.
struct EndFields {
    uint64_t thisDisk, directoryDisk, diskEntries, entries, directorySize, directoryOffset;
    uint64_t directoryEnd; // where the directory must end: at the (ZIP64) end record
};

// Whether the 4-byte signature that starts a record is at offset.
bool SignatureAt(HeaderInput& in, uint64_t offset, uint32_t signature) {
    std::array<uint8_t, 4> bytes{};
    return in.SeekTo(offset) && in.Need(bytes.data(), bytes.size()) && Le32(bytes.data(), 0) == signature;
}

// The end record: the last signature in the file's tail whose comment reaches exactly to the end
// of the file. A signature inside the comment, or inside a member's data when the archive has no
// end record, does not pass that test unless its comment length happens to fit.
bool FindEndRecord(HeaderInput& in, uint64_t length, uint64_t& at, std::array<uint8_t, kEndSize>& record) {
    if (length < kEndSize) return false;
    size_t tailLength = static_cast<size_t>(std::min<uint64_t>(length, kEndSize + kMaxComment));
    uint64_t tailStart = length - tailLength;
    std::vector<uint8_t> tail(tailLength);
    if (!in.SeekTo(tailStart) || !in.Need(tail.data(), tail.size())) return false;
    for (size_t p = tailLength - kEndSize + 1; p-- > 0;) {
        if (Le32(tail.data(), p + kEndSignature) != kEndSignatureValue) continue;
        if (p + kEndSize + Le16(tail.data(), p + kEndCommentLength) != tailLength) continue;
        std::copy_n(tail.begin() + static_cast<std::ptrdiff_t>(p), kEndSize, record.begin());
        at = tailStart + p;
        return true;
    }
    return false;
}

// The ZIP64 end record, for an end record with a field too small for its value. It is looked for
// right in front of the locator, where writers put it and where it stays whatever bytes precede
// the archive; then at the offset the locator states. False when there is no locator or no record.
bool ReadZip64End(HeaderInput& in, uint64_t endAt, EndFields& fields) {
    if (endAt < kLocatorSize) return false;
    uint64_t locatorAt = endAt - kLocatorSize;
    std::array<uint8_t, kLocatorSize> locator{};
    if (!in.SeekTo(locatorAt) || !in.Need(locator.data(), locator.size()) ||
        Le32(locator.data(), kLocatorSignature) != kLocatorSignatureValue)
        return false;
    uint64_t recordAt = 0;
    uint64_t stated = Le64(locator.data(), kLocatorOffset);
    if (locatorAt >= kEnd64Size && SignatureAt(in, locatorAt - kEnd64Size, kEnd64SignatureValue)) {
        recordAt = locatorAt - kEnd64Size;
    } else if (stated <= locatorAt && locatorAt - stated >= kEnd64Size &&
               SignatureAt(in, stated, kEnd64SignatureValue)) {
        recordAt = stated;
    } else {
        return false;
    }
    std::array<uint8_t, kEnd64Size> record{};
    if (!in.SeekTo(recordAt) || !in.Need(record.data(), record.size())) return false;
    fields.thisDisk = Le32(record.data(), kEnd64ThisDisk);
    fields.directoryDisk = Le32(record.data(), kEnd64DirectoryDisk);
    fields.diskEntries = Le64(record.data(), kEnd64DiskEntries);
    fields.entries = Le64(record.data(), kEnd64Entries);
    fields.directorySize = Le64(record.data(), kEnd64DirectorySize);
    fields.directoryOffset = Le64(record.data(), kEnd64DirectoryOffset);
    fields.directoryEnd = recordAt;
    return true;
}

// Whether the local header at offset + prefix holds its signature, and is at header if given.
bool LocalHeaderAt(HeaderInput& in, uint64_t offset, uint64_t prefix, std::optional<uint64_t> header) {
    uint64_t length = 0;
    if (!in.Length(length) || offset > length || prefix > length - offset) return false;
    uint64_t at = offset + prefix;
    if (header && at != *header) return false;
    uint64_t resume = in.Position();
    bool found = SignatureAt(in, at, kLocalHeaderSignature);
    return in.SeekTo(resume) && found;
}
} // namespace

std::string ZipMemberName(const uint8_t* field, size_t count) {
    return StripMemberPath(TextUpToNul(field, count), "/");
}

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

void TakeZip64Values(const uint8_t* data, size_t dataLength, uint64_t* values, size_t count) {
    size_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        if (values[i] != kZip64Marker) continue;
        if (dataLength - at < 8) return;
        values[i] = Le64(data, at);
        at += 8;
    }
}

bool FindZipDirectory(HeaderInput& in, ZipDirectory& directory) {
    uint64_t length = 0;
    uint64_t endAt = 0;
    std::array<uint8_t, kEndSize> end{};
    if (!in.Length(length) || !FindEndRecord(in, length, endAt, end)) return false;
    EndFields fields{Le16(end.data(), kEndThisDisk),
                     Le16(end.data(), kEndDirectoryDisk),
                     Le16(end.data(), kEndDiskEntries),
                     Le16(end.data(), kEndEntries),
                     Le32(end.data(), kEndDirectorySize),
                     Le32(end.data(), kEndDirectoryOffset),
                     endAt};
    bool tooSmall = fields.thisDisk == kZip64Marker16 || fields.directoryDisk == kZip64Marker16 ||
                    fields.diskEntries == kZip64Marker16 || fields.entries == kZip64Marker16 ||
                    fields.directorySize == kZip64Marker || fields.directoryOffset == kZip64Marker;
    // Without a ZIP64 end record the fields stand as they are: Info-ZIP's streamed ZIP64 archives
    // hold 0xFFFFFFFF for the directory offset and have none.
    if (tooSmall) ReadZip64End(in, endAt, fields);
    // One file of a split or spanned archive: its members' headers lie in other files.
    if (fields.thisDisk != 0 || fields.directoryDisk != 0 || fields.diskEntries != fields.entries)
        return false;
    if (fields.directorySize > fields.directoryEnd) return false;
    directory.start = fields.directoryEnd - fields.directorySize;
    directory.size = fields.directorySize;
    directory.entries = std::min<uint64_t>(fields.entries, directory.size / kEntrySize);
    // The directory ends at the end record, so its stated offset tells how many bytes precede the
    // archive, as unzip works it out. A stated offset behind the directory's place gives none:
    // the members' offsets are then taken as they stand (which is right for the streamed ZIP64
    // archives above).
    directory.prefix =
        fields.directoryOffset <= directory.start ? directory.start - fields.directoryOffset : 0;
    return true;
}

bool ReadZipDirectoryMembers(HeaderInput& in, const ZipDirectory& directory, uint64_t first,
                             std::optional<uint64_t> header, MemberSink& sink) {
    if (first >= directory.entries || !in.SeekTo(directory.start)) return false;
    uint64_t directoryEnd = directory.start + directory.size;
    std::array<uint8_t, kEntrySize> entry{};
    std::vector<uint8_t> name;
    std::vector<uint8_t> extra;
    for (uint64_t i = 0; i < directory.entries; ++i) {
        bool taken = i > first; // the members are the directory's once entry first has passed
        if (!in.Need(entry.data(), entry.size()) ||
            Le32(entry.data(), kEntrySignature) != kEntrySignatureValue)
            return taken;
        uint64_t variable = uint64_t{Le16(entry.data(), kEntryNameLength)} +
                            Le16(entry.data(), kEntryExtraLength) + Le16(entry.data(), kEntryCommentLength);
        if (in.Position() > directoryEnd || variable > directoryEnd - in.Position()) return taken;
        if (i < first) {
            if (!in.Skip(variable)) return false;
            continue;
        }
        name.resize(Le16(entry.data(), kEntryNameLength));
        if (!in.Need(name.data(), name.size())) return taken;
        uint64_t values[] = {Le32(entry.data(), kEntryUncompressedSize),
                             Le32(entry.data(), kEntryCompressedSize), Le32(entry.data(), kEntryLocalHeader)};
        size_t extraLength = Le16(entry.data(), kEntryExtraLength);
        if (values[0] == kZip64Marker || values[1] == kZip64Marker || values[2] == kZip64Marker) {
            extra.resize(extraLength);
            if (!in.Need(extra.data(), extra.size())) return taken;
            size_t dataLength = 0;
            if (const uint8_t* data = FindZip64Data(extra.data(), extra.size(), dataLength))
                TakeZip64Values(data, dataLength, values, 3);
            extraLength = 0;
        }
        if (!in.Skip(uint64_t{extraLength} + Le16(entry.data(), kEntryCommentLength))) return taken;
        if (i == first && !LocalHeaderAt(in, values[2], directory.prefix, header)) return false;
        sink.Member({.name = ZipMemberName(name.data(), name.size()),
                     .size = values[0],
                     .stamp = Le32(entry.data(), kEntryStamp),
                     .nameIsUtf8 = (Le16(entry.data(), kEntryFlags) & kUtf8NameFlag) != 0});
    }
    return true;
}

} // namespace shelfmap
