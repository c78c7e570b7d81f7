// Bad input ends the reading cleanly: a first header that is not recognised records nothing; a
// file that ends inside a header keeps the members before it; sizes that point past the end of
// the file end the reading behind the member that holds them. The archives are the real tools'
// fixtures, cut or with one field changed.
#include "ArchiveTestSupport.h"

#include "archives/Crc.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shelfmap::test {
namespace {

struct FixtureCase {
    const char* archive;
    Parser parse;
};
void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.archive;
}

const FixtureCase kFixtures[] = {
    {"members.zip", ParseZipMembers}, {"descriptor.zip", ParseZipMembers}, {"members.arc", ParseArcMembers},
    {"members.arc", ParsePakMembers}, {"members.arj", ParseArjMembers},    {"dos.arj", ParseArjMembers},
    {"owner.arj", ParseArjMembers},   {"level0.lzh", ParseLzhMembers},     {"level1.lzh", ParseLzhMembers},
    {"level2.lzh", ParseLzhMembers},  {"big.lzh", ParseLzhMembers},        {"cp437.arj", ParseArjMembers},
};

class CutArchiveTest : public ::testing::TestWithParam<FixtureCase> {};

// The archive cut after every length: what is found is always the beginning of what the whole
// archive gives, never shrinks as the cut moves on, and every count from none to all occurs, so
// a cut inside any header keeps exactly the members before it.
TEST_P(CutArchiveTest, EveryCutKeepsTheMembersBeforeIt) {
    const FixtureCase& c = GetParam();
    std::vector<uint8_t> bytes = ReadFixture(c.archive);
    std::vector<FoundMember> whole = ParseBytes(c.parse, bytes);
    ASSERT_FALSE(whole.empty());

    std::vector<bool> seen(whole.size() + 1, false);
    size_t previous = 0;
    for (size_t length = 0; length <= bytes.size(); ++length) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        std::vector<FoundMember> found = ParseBytes(c.parse, cut);
        ASSERT_LE(found.size(), whole.size()) << "cut at " << length;
        ASSERT_TRUE(std::equal(found.begin(), found.end(), whole.begin())) << "cut at " << length;
        ASSERT_GE(found.size(), previous) << "cut at " << length;
        previous = found.size();
        seen[found.size()] = true;
    }
    for (size_t k = 0; k <= whole.size(); ++k)
        EXPECT_TRUE(seen[k]) << k << " members";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CutArchiveTest, ::testing::ValuesIn(kFixtures));

void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}
void PutLe16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Where the first member's header begins in a fixture of the given kind.
size_t FirstMemberHeader(const std::vector<uint8_t>& bytes, Parser parse) {
    if (parse != ParseArjMembers) return 0;
    // Behind the main header: id, size, basic header, CRC and an empty extended header chain.
    return 4 + (bytes[2] | bytes[3] << 8) + 4 + 2;
}

// Sets the checksum of the ARJ or LZH header at `header` again, as the archiver would have
// written it for the header's bytes as they stand now; a header running past the end of the file
// is left as it is. The tests below change a field to see what the field does: the checksum,
// which the change breaks, must not be what ends the reading.
void Reseal(std::vector<uint8_t>& bytes, Parser parse, size_t header) {
    auto le16 = [&](size_t at) { return static_cast<size_t>(bytes[at] | bytes[at + 1] << 8); };
    if (parse == ParseArjMembers) {
        size_t size = le16(header + 2), basic = header + 4;
        if (basic + size + 4 > bytes.size()) return;
        PutLe32(bytes, basic + size, Crc32(bytes.data() + basic, size));
    } else if (parse == ParseLzhMembers && bytes[header + 20] == 2) {
        // Level 2: the CRC-16 of the whole header, its own field counted as zero, in the common
        // extended header (type 0).
        size_t total = le16(header), at = header + 26, next = le16(header + 24);
        if (header + total > bytes.size()) return;
        while (next != 0 && next >= 3 && at + next <= header + total && bytes[at] != 0) {
            at += next;
            next = le16(at - 2);
        }
        if (next < 5 || at + next > header + total) return;
        PutLe16(bytes, at + 1, 0);
        PutLe16(bytes, at + 1, Crc16(bytes.data() + header, total));
    } else if (parse == ParseLzhMembers) {
        // Level 0/1: the sum of the h header bytes behind the checksum byte.
        size_t h = bytes[header];
        if (header + 2 + h > bytes.size()) return;
        unsigned sum = 0;
        for (size_t i = 0; i < h; ++i)
            sum += bytes[header + 2 + i];
        bytes[header + 1] = static_cast<uint8_t>(sum);
    }
}

struct FieldCase {
    const char* archive;
    Parser parse;
    size_t fieldOffset; // in the first member's header
    int width;          // 2 or 4
    uint32_t value;
    size_t found; // members found afterwards
    const char* what;
};
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.archive << ": " << c.what;
}

class ChangedFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ChangedFieldTest, ReadingEndsCleanly) {
    const FieldCase& c = GetParam();
    std::vector<uint8_t> bytes = ReadFixture(c.archive);
    std::vector<FoundMember> whole = ParseBytes(c.parse, bytes);
    size_t at = FirstMemberHeader(bytes, c.parse) + c.fieldOffset;
    if (c.width == 4) {
        PutLe32(bytes, at, c.value);
    } else {
        PutLe16(bytes, at, static_cast<uint16_t>(c.value));
    }
    Reseal(bytes, c.parse, FirstMemberHeader(bytes, c.parse));
    std::vector<FoundMember> found = ParseBytes(c.parse, bytes);
    ASSERT_EQ(found.size(), c.found);
    if (c.found == 1) {
        EXPECT_EQ(found[0].name, whole[0].name);
    }
}

constexpr uint32_t kPastTheEnd = 0xFFFFFFF0;

INSTANTIATE_TEST_SUITE_P(
    Fields, ChangedFieldTest,
    ::testing::Values(
        // Compressed sizes pointing past the end of the file: the first member stays, nothing more.
        FieldCase{"members.zip", ParseZipMembers, 18, 4, kPastTheEnd, 1, "compressed size"},
        FieldCase{"members.zip", ParseZipMembers, 28, 2, 0xFFFF, 1, "extra field length"},
        FieldCase{"members.arc", ParseArcMembers, 15, 4, kPastTheEnd, 1, "compressed size"},
        FieldCase{"members.arc", ParsePakMembers, 15, 4, kPastTheEnd, 1, "compressed size"},
        FieldCase{"members.arj", ParseArjMembers, 4 + 12, 4, kPastTheEnd, 1, "compressed size"},
        FieldCase{"level0.lzh", ParseLzhMembers, 7, 4, kPastTheEnd, 1, "compressed size"},
        FieldCase{"level1.lzh", ParseLzhMembers, 7, 4, kPastTheEnd, 1, "compressed size"},
        FieldCase{"level2.lzh", ParseLzhMembers, 7, 4, kPastTheEnd, 1, "compressed size"},
        // Header sizes and name lengths pointing past the end: the header is cut short.
        FieldCase{"members.zip", ParseZipMembers, 26, 2, 0xFFFF, 0, "name length"},
        FieldCase{"members.arj", ParseArjMembers, 2, 2, 0xFFFF, 0, "basic header size"},
        FieldCase{"level2.lzh", ParseLzhMembers, 0, 2, 0xFFFF, 0, "level-2 header size"},
        FieldCase{"level2.lzh", ParseLzhMembers, 24, 2, 0xFFFF, 0, "level-2 extended header size"},
        // Implausible sizes inside the headers.
        FieldCase{"members.arj", ParseArjMembers, 4, 2, 0x0013, 0, "first header size below 20"},
        FieldCase{"members.arj", ParseArjMembers, 4, 2, 0x00FF, 0, "first header size above s"},
        FieldCase{"level0.lzh", ParseLzhMembers, 0, 2, 0x0013, 0, "header size below 20"},
        FieldCase{"level2.lzh", ParseLzhMembers, 24, 2, 0x0002, 0, "extended header of 2 bytes"},
        FieldCase{"level2.lzh", ParseLzhMembers, 0, 2, 0x0019, 0, "level-2 header below 26"}));

// --- first header not recognised, and the smallest archives -------------------------------

struct BytesCase {
    const char* what;
    Parser parse;
    std::vector<uint8_t> bytes;
};
void PrintTo(const BytesCase& c, std::ostream* os) {
    *os << c.what;
}

class NoMemberTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(NoMemberTest, RecordsNothing) {
    EXPECT_TRUE(ParseBytes(GetParam().parse, GetParam().bytes).empty());
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// The fixture with its first bytes replaced (and the first header's checksum set again, so that
// the bytes replaced are what is not recognised).
std::vector<uint8_t> FixtureStartingWith(const char* archive, std::initializer_list<int> start,
                                         Parser reseal = nullptr) {
    std::vector<uint8_t> bytes = ReadFixture(archive);
    size_t i = 0;
    for (int v : start)
        bytes[i++] = static_cast<uint8_t>(v);
    if (reseal != nullptr) Reseal(bytes, reseal, 0);
    return bytes;
}

// An ARJ archive of its main header and the end header only.
std::vector<uint8_t> ArjWithoutMembers() {
    std::vector<uint8_t> bytes = ReadFixture("members.arj");
    bytes.resize(FirstMemberHeader(bytes, ParseArjMembers));
    for (int v : {0x60, 0xEA, 0, 0})
        bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoMemberTest,
    ::testing::Values(
        BytesCase{"empty zip file", ParseZipMembers, {}},
        BytesCase{"zip of its end record only", ParseZipMembers,
                  Bytes({'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        BytesCase{"self-extracting program named zip", ParseZipMembers,
                  FixtureStartingWith("members.zip", {'M', 'Z'})},
        BytesCase{"zip starting with a central directory header", ParseZipMembers,
                  FixtureStartingWith("members.zip", {'P', 'K', 1, 2})},
        BytesCase{"arc of its end marker only", ParseArcMembers, Bytes({0x1A, 0})},
        BytesCase{"arc not starting with 1A", ParseArcMembers, FixtureStartingWith("members.arc", {0x1B})},
        BytesCase{"pak of its end marker only", ParsePakMembers, Bytes({0x1A, 0})},
        BytesCase{"pak not starting with 1A", ParsePakMembers, FixtureStartingWith("members.arc", {0})},
        BytesCase{"arj of main and end header only", ParseArjMembers, ArjWithoutMembers()},
        BytesCase{"arj not starting with 60 EA", ParseArjMembers,
                  FixtureStartingWith("members.arj", {0xEA, 0x60})},
        BytesCase{"lzh of its closing zero byte only", ParseLzhMembers, Bytes({0})},
        BytesCase{"lzh whose third byte is not -", ParseLzhMembers,
                  FixtureStartingWith("level0.lzh", {0x1b, 0x6b, 'x'}, ParseLzhMembers)},
        BytesCase{"lzh level 2 whose method does not end in -", ParseLzhMembers,
                  FixtureStartingWith("level2.lzh", {0x27, 0, '-', 'l', 'h', '0', 'x'}, ParseLzhMembers)},
        BytesCase{"empty lzh file", ParseLzhMembers, {}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// An LZH archive whose last member's data reaches the end of the file (no closing zero byte).
TEST(LzhEnd, MissingClosingZeroByteKeepsAllMembers) {
    for (const char* archive : {"level0.lzh", "level1.lzh", "level2.lzh"}) {
        std::vector<uint8_t> bytes = ReadFixture(archive);
        std::vector<FoundMember> whole = ParseBytes(ParseLzhMembers, bytes);
        ASSERT_EQ(bytes.back(), 0) << archive;
        bytes.pop_back();
        EXPECT_EQ(ParseBytes(ParseLzhMembers, bytes), whole) << archive;
    }
}

// Zero bytes behind the closing zero byte are consumed two at a time and end the reading.
TEST(LzhEnd, ZeroBytesBehindTheEndAreConsumed) {
    std::vector<uint8_t> bytes = ReadFixture("level1.lzh");
    std::vector<FoundMember> whole = ParseBytes(ParseLzhMembers, bytes);
    bytes.insert(bytes.end(), 7, 0);
    EXPECT_EQ(ParseBytes(ParseLzhMembers, bytes), whole);
}

// --- ZIP: members from the central directory, and ZIP64 ------------------------------------
//
// Streamed archives (data descriptors) and archives behind a program have their members read
// from the central directory; ZIP64 ones take sizes from the ZIP64 extra field. Every count and
// offset found there is checked like a header's: a damaged end record or directory leaves what
// the local headers give (for a streamed archive, the first member), and a damaged entry ends
// the reading behind the members before it.

// An archive of the kinds above, cut after every length: it never gives more members than the
// whole archive, and those are its first ones by name and date. (A cut takes the end record, so
// a streamed archive then gives what its first local header says, whose size may be 0.) Where the
// members come from the local headers (ZIP64), every count from none to all occurs, each with
// the whole archive's sizes.
struct ZipCutCase {
    const char* archive;
    bool fromTheLocalHeaders;
};
void PrintTo(const ZipCutCase& c, std::ostream* os) {
    *os << c.archive;
}

class ZipCutTest : public ::testing::TestWithParam<ZipCutCase> {};

TEST_P(ZipCutTest, EveryCutGivesNoMoreThanTheWhole) {
    const ZipCutCase& c = GetParam();
    std::vector<uint8_t> bytes = ReadFixture(c.archive);
    std::vector<FoundMember> whole = ParseBytes(ParseZipMembers, bytes);
    std::vector<ListedMember> listed = UnzipListing(std::string(c.archive) + ".txt");
    ASSERT_EQ(whole.size(), listed.size());
    for (size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(whole[i].size, listed[i].size) << listed[i].path;

    std::vector<bool> seen(whole.size() + 1, false);
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        std::vector<FoundMember> found = ParseBytes(ParseZipMembers, cut);
        ASSERT_LE(found.size(), whole.size()) << "cut at " << length;
        for (size_t i = 0; i < found.size(); ++i) {
            ASSERT_EQ(found[i].name, whole[i].name) << "cut at " << length;
            ASSERT_EQ(found[i].stamp, whole[i].stamp) << "cut at " << length;
            if (c.fromTheLocalHeaders) {
                ASSERT_EQ(found[i].size, whole[i].size) << "cut at " << length;
            }
        }
        seen[found.size()] = true;
    }
    if (c.fromTheLocalHeaders) {
        for (size_t k = 0; k < whole.size(); ++k)
            EXPECT_TRUE(seen[k]) << k << " members";
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ZipCutTest,
                         ::testing::Values(ZipCutCase{"zip64.zip", true}, ZipCutCase{"stream.zip", false},
                                           ZipCutCase{"stdin.zip", false}, ZipCutCase{"stream64.zip", false},
                                           ZipCutCase{"sfx.zip", false}, ZipCutCase{"sfxfixed.zip", false},
                                           ZipCutCase{"sfx64.zip", false}, ZipCutCase{"big.zip", true},
                                           ZipCutCase{"bigsfx.zip", false}));

// Where a changed field lies: a record of the fixture, found by its signature "PK" c d.
enum class Anchor {
    FirstLocalHeader,
    SecondLocalHeader,
    FirstLocalExtra, // the extra fields of the first local header
    FirstEntry,      // the first central directory entry
    FirstEntryExtra, // its extra fields
    ThirdEntry,
    Zip64EndRecord,
    Zip64Locator,
    EndRecord,
};

size_t FindSignature(const std::vector<uint8_t>& bytes, uint8_t c, uint8_t d, int occurrence) {
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == c && bytes[i + 3] == d &&
            --occurrence == 0)
            return i;
    }
    ADD_FAILURE() << "signature not in the fixture";
    return 0;
}

uint64_t GetLe(const std::vector<uint8_t>& bytes, size_t at, int width) {
    uint64_t value = 0;
    for (int i = width; i-- > 0;)
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}
void PutLe(std::vector<uint8_t>& bytes, size_t at, int width, uint64_t value) {
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

size_t AnchorOffset(const std::vector<uint8_t>& bytes, Anchor anchor) {
    constexpr size_t kLocalNameLength = 26, kLocalName = 30, kEntryNameLength = 28, kEntryName = 46;
    switch (anchor) {
    case Anchor::FirstLocalHeader:
        return FindSignature(bytes, 3, 4, 1);
    case Anchor::SecondLocalHeader:
        return FindSignature(bytes, 3, 4, 2);
    case Anchor::FirstLocalExtra: {
        size_t header = FindSignature(bytes, 3, 4, 1);
        return header + kLocalName + GetLe(bytes, header + kLocalNameLength, 2);
    }
    case Anchor::FirstEntry:
        return FindSignature(bytes, 1, 2, 1);
    case Anchor::FirstEntryExtra: {
        size_t entry = FindSignature(bytes, 1, 2, 1);
        return entry + kEntryName + GetLe(bytes, entry + kEntryNameLength, 2);
    }
    case Anchor::ThirdEntry:
        return FindSignature(bytes, 1, 2, 3);
    case Anchor::Zip64EndRecord:
        return FindSignature(bytes, 6, 6, 1);
    case Anchor::Zip64Locator:
        return FindSignature(bytes, 6, 7, 1);
    case Anchor::EndRecord:
        return FindSignature(bytes, 5, 6, 1);
    }
    return 0;
}

struct Change {
    Anchor anchor;
    size_t offset;
    int width; // 2, 4 or 8 bytes
    uint64_t value;
    bool add; // the value is added to the field (modulo its width) rather than stored
};
Change Set(Anchor anchor, size_t offset, int width, uint64_t value) {
    return {anchor, offset, width, value, false};
}
Change Add(Anchor anchor, size_t offset, int width, uint64_t value) {
    return {anchor, offset, width, value, true};
}

struct ZipFieldCase {
    const char* archive;
    size_t found;
    const char* what;
    std::vector<Change> changes;
    int64_t firstSize = -1; // the first member's size, checked unless -1

    ZipFieldCase FirstSize(int64_t size) const {
        ZipFieldCase c = *this;
        c.firstSize = size;
        return c;
    }
};
template <typename... Changes>
ZipFieldCase Case(const char* archive, size_t found, const char* what, Changes... changes) {
    return {archive, found, what, {changes...}};
}
void PrintTo(const ZipFieldCase& c, std::ostream* os) {
    *os << c.archive << ": " << c.what;
}

class ZipFieldTest : public ::testing::TestWithParam<ZipFieldCase> {};

// The intact archive gives every member unzip lists; changed, it gives the first c.found of them.
TEST_P(ZipFieldTest, ReadingEndsCleanly) {
    const ZipFieldCase& c = GetParam();
    std::vector<uint8_t> bytes = ReadFixture(c.archive);
    std::vector<FoundMember> whole = ParseBytes(ParseZipMembers, bytes);
    ASSERT_EQ(whole.size(), UnzipListing(std::string(c.archive) + ".txt").size()) << "intact archive";
    for (const Change& change : c.changes) {
        size_t at = AnchorOffset(bytes, change.anchor) + change.offset;
        uint64_t value = change.add ? GetLe(bytes, at, change.width) + change.value : change.value;
        PutLe(bytes, at, change.width, value);
    }
    std::vector<FoundMember> found = ParseBytes(ParseZipMembers, bytes);
    ASSERT_EQ(found.size(), c.found);
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].name, whole[i].name);
        EXPECT_EQ(found[i].stamp, whole[i].stamp);
    }
    if (c.firstSize >= 0 && !found.empty()) {
        EXPECT_EQ(found[0].size, static_cast<uint64_t>(c.firstSize));
    }
}

// End record fields, offsets from its signature.
constexpr size_t kThisDisk = 4, kDiskEntries = 8, kEntries = 10, kDirectorySize = 12, kDirectoryOffset = 16,
                 kCommentLength = 20;
// ZIP64 end record fields.
constexpr size_t kThisDisk64 = 16, kDiskEntries64 = 24, kEntries64 = 32, kDirectorySize64 = 40,
                 kDirectoryOffset64 = 48;
// Central directory entry and local header fields.
constexpr size_t kEntryNameLength = 28, kEntryExtraLength = 30, kEntryLocalHeader = 42;
constexpr size_t kLocalFlags = 6, kLocalCompressedSize = 18, kLocalExtraLength = 28;
// ZIP64 extra field, offsets from its id: data length, uncompressed size, compressed size.
constexpr size_t kZip64Length = 2, kZip64Size = 4, kZip64Compressed = 12;

constexpr uint64_t kMinusOne = UINT64_MAX; // added, takes one from a field
constexpr uint64_t kHuge = UINT64_MAX;
constexpr int64_t kMarkerSize = UINT32_MAX; // the 32-bit field's 0xFFFFFFFF, taken as it stands
constexpr int64_t kFiveGiB = int64_t{5} << 30;

INSTANTIATE_TEST_SUITE_P(
    Fields, ZipFieldTest,
    ::testing::Values(
        // Streamed: the end record or the directory unusable leaves the first local header's member.
        Case("stream.zip", 1, "comment length one short of the end of the file",
             Add(Anchor::EndRecord, kCommentLength, 2, kMinusOne)),
        Case("stream.zip", 1, "comment length past the end of the file",
             Add(Anchor::EndRecord, kCommentLength, 2, 1)),
        Case("stream.zip", 1, "one file of a split archive", Set(Anchor::EndRecord, kThisDisk, 2, 1)),
        Case("stream.zip", 1, "not all entries on this disk", Set(Anchor::EndRecord, kDiskEntries, 2, 3)),
        Case("stream.zip", 1, "directory larger than the file",
             Set(Anchor::EndRecord, kDirectorySize, 4, 0xFFFFFFF0)),
        Case("stream.zip", 1, "directory one byte larger: no entry where it would start",
             Add(Anchor::EndRecord, kDirectorySize, 4, 1)),
        Case("stream.zip", 1, "directory one byte smaller",
             Add(Anchor::EndRecord, kDirectorySize, 4, kMinusOne)),
        Case("stream.zip", 1, "offset one short: the entries' offsets miss the local headers by one",
             Add(Anchor::EndRecord, kDirectoryOffset, 4, kMinusOne)),
        Case("stream.zip", 1, "first entry's signature", Set(Anchor::FirstEntry, 0, 4, 0)),
        Case("stream.zip", 1, "first entry's name running past the directory",
             Set(Anchor::FirstEntry, kEntryNameLength, 2, 0xFFFF)),
        Case("stream.zip", 1, "first entry's extra fields running past the directory",
             Set(Anchor::FirstEntry, kEntryExtraLength, 2, 0xFFFF)),
        Case("stream.zip", 1, "first entry not describing the first local header",
             Set(Anchor::FirstEntry, kEntryLocalHeader, 4, 1)),
        // Counts and offsets the directory can still be read with.
        Case("stream.zip", 4, "entry count far above what the directory holds",
             Set(Anchor::EndRecord, kDiskEntries, 2, 0xFFFF), Set(Anchor::EndRecord, kEntries, 2, 0xFFFF)),
        Case("stream.zip", 2, "entry count below the directory's", Set(Anchor::EndRecord, kDiskEntries, 2, 2),
             Set(Anchor::EndRecord, kEntries, 2, 2)),
        Case("stream.zip", 4, "offset one past the directory: no bytes in front, offsets as stated",
             Add(Anchor::EndRecord, kDirectoryOffset, 4, 1)),
        Case("stream.zip", 4, "offset 0xFFFFFFFF without a ZIP64 end record",
             Set(Anchor::EndRecord, kDirectoryOffset, 4, 0xFFFFFFFF)),
        // A damaged entry behind the ones recorded ends the reading.
        Case("stream.zip", 2, "third entry's signature", Set(Anchor::ThirdEntry, 0, 4, 0)),
        Case("stream.zip", 2, "third entry's name running past the directory",
             Set(Anchor::ThirdEntry, kEntryNameLength, 2, 0xFFFF)),
        // The first member without a data descriptor (its compressed size covering its data and
        // the 16-byte descriptor behind it): it and the directory entry that follows come from
        // the local headers, and the directory is read from the entry of the third member, the
        // first one with a descriptor, on; should that entry not describe it, the reading goes on
        // with the local headers and ends behind the third member, whose data follows.
        Case("stream.zip", 4, "data descriptors from the third member on",
             Set(Anchor::FirstLocalHeader, kLocalFlags, 2, 0),
             Set(Anchor::FirstLocalHeader, kLocalCompressedSize, 4, 30)),
        Case("stream.zip", 3, "data descriptors from the third member on, its entry not describing it",
             Set(Anchor::FirstLocalHeader, kLocalFlags, 2, 0),
             Set(Anchor::FirstLocalHeader, kLocalCompressedSize, 4, 30),
             Add(Anchor::ThirdEntry, kEntryLocalHeader, 4, 1)),
        // Behind a program: with no directory there is nothing.
        Case("sfx.zip", 0, "comment length past the end of the file",
             Set(Anchor::EndRecord, kCommentLength, 2, 1)),
        Case("sfx.zip", 0, "offset one past: the first entry's local header one byte into the program",
             Add(Anchor::EndRecord, kDirectoryOffset, 4, 1)),
        Case("sfx.zip", 0, "first entry's local header offset one past",
             Add(Anchor::FirstEntry, kEntryLocalHeader, 4, 1)),
        Case("sfx.zip", 0, "directory an entry's size larger", Add(Anchor::EndRecord, kDirectorySize, 4, 46)),
        Case("sfx.zip", 2, "third entry's extra fields running past the directory",
             Set(Anchor::ThirdEntry, kEntryExtraLength, 2, 0xFFFF)),
        // ZIP64 end record (behind a program, where the locator's offset is off by its length).
        Case("sfx64.zip", 0, "no ZIP64 end record: offset 0xFFFFFFFF, no bytes in front",
             Set(Anchor::Zip64EndRecord, 0, 4, 0)),
        Case("sfx64.zip", 0, "no ZIP64 locator", Set(Anchor::Zip64Locator, 0, 4, 0)),
        Case("sfx64.zip", 3, "locator's offset far off: the record in front of the locator is taken",
             Set(Anchor::Zip64Locator, 8, 8, kHuge)),
        Case("sfx64.zip", 0, "one file of a split archive", Set(Anchor::Zip64EndRecord, kThisDisk64, 4, 1)),
        Case("sfx64.zip", 0, "directory larger than the file",
             Set(Anchor::Zip64EndRecord, kDirectorySize64, 8, kHuge)),
        Case("sfx64.zip", 0, "offset far behind the directory: no bytes in front, so no local header",
             Set(Anchor::Zip64EndRecord, kDirectoryOffset64, 8, kHuge)),
        Case("sfx64.zip", 3, "entry count far above what the directory holds",
             Set(Anchor::Zip64EndRecord, kDiskEntries64, 8, kHuge),
             Set(Anchor::Zip64EndRecord, kEntries64, 8, kHuge)),
        // ZIP64 sizes of a directory entry.
        Case("stream64.zip", 2, "no ZIP64 extra field: the size stays 0xFFFFFFFF",
             Set(Anchor::FirstEntryExtra, 0, 2, 0x0009))
            .FirstSize(kMarkerSize),
        Case("stream64.zip", 2, "ZIP64 extra field running past the extra fields",
             Set(Anchor::FirstEntryExtra, kZip64Length, 2, 0xFFFF))
            .FirstSize(kMarkerSize),
        Case("stream64.zip", 2, "ZIP64 extra field too short for the size",
             Set(Anchor::FirstEntryExtra, kZip64Length, 2, 7))
            .FirstSize(kMarkerSize),
        Case("stream64.zip", 2, "a size of 5 GiB", Set(Anchor::FirstEntryExtra, kZip64Size, 8, kFiveGiB))
            .FirstSize(kFiveGiB),
        // ZIP64 local headers: the sizes in the extra field find the next header.
        Case("zip64.zip", 3, "a size of 5 GiB", Set(Anchor::FirstLocalExtra, kZip64Size, 8, kFiveGiB))
            .FirstSize(kFiveGiB),
        Case("zip64.zip", 1, "compressed size past the end of the file",
             Set(Anchor::FirstLocalExtra, kZip64Compressed, 8, uint64_t{1} << 40)),
        Case("zip64.zip", 1, "compressed size wrapping the position back to the first header",
             Set(Anchor::FirstLocalExtra, kZip64Compressed, 8, 0 - uint64_t{30 + 5 + 20})),
        Case("zip64.zip", 1, "ZIP64 extra field of the size only: the compressed size stays 0xFFFFFFFF",
             Set(Anchor::FirstLocalExtra, kZip64Length, 2, 8))
            .FirstSize(12),
        Case("zip64.zip", 1, "ZIP64 extra field running past the extra fields",
             Set(Anchor::FirstLocalExtra, kZip64Length, 2, 0xFFFF))
            .FirstSize(kMarkerSize),
        Case("zip64.zip", 1, "no ZIP64 extra field", Set(Anchor::FirstLocalExtra, 0, 2, 0x0009))
            .FirstSize(kMarkerSize),
        Case("zip64.zip", 1, "second header's extra fields past the end of the file",
             Set(Anchor::SecondLocalHeader, kLocalExtraLength, 2, 0xFFFF))));

// --- LZH: sizes of 4 GiB and more ---------------------------------------------------------

// The file-size header of LZH level 2 (type 0x42: 8-byte compressed size, 8-byte original size).
// big.lzh holds a member of 4400000000 bytes, whose 32-bit fields hold the low 32 bits
// (105032704), and a.txt behind it.
TEST(LzhFileSize, WholeSizesComeFromTheFileSizeHeader) {
    const std::vector<uint8_t> intact = ReadFixture("big.lzh");
    // The header's size (19, in the two bytes before it) and its type.
    const uint8_t start[] = {0x13, 0x00, 0x42};
    auto found = std::search(intact.begin(), intact.end(), std::begin(start), std::end(start));
    ASSERT_NE(found, intact.end());
    const size_t type = static_cast<size_t>(found - intact.begin()) + 2;
    const size_t compressed = type + 1, original = type + 9;
    ASSERT_EQ(GetLe(intact, original, 8), 4400000000u);

    const struct {
        const char* what;
        size_t at;
        int width;
        uint64_t add;
        size_t found;
        uint64_t firstSize;
    } cases[] = {
        {"intact", type, 1, 0, 2, 4400000000},
        {"another type: the 32-bit fields stand", type, 1, 1, 2, 105032704},
        {"compressed size 4 GiB larger: the data reaches past the end", compressed, 8, uint64_t{1} << 32, 1,
         4400000000},
        {"compressed size wrapping the position", compressed, 8, 0 - (uint64_t{1} << 40), 1, 4400000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = intact;
        PutLe(bytes, c.at, c.width, GetLe(bytes, c.at, c.width) + c.add);
        Reseal(bytes, ParseLzhMembers, 0);
        std::vector<FoundMember> members = ParseBytes(ParseLzhMembers, bytes);
        ASSERT_EQ(members.size(), c.found);
        EXPECT_EQ(members[0].name, "huge.bin");
        EXPECT_EQ(members[0].size, c.firstSize);
    }
}

} // namespace
} // namespace shelfmap::test
