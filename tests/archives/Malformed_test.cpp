// Bad input ends the reading cleanly: a first header that is not recognised records nothing; a
// file that ends inside a header keeps the members before it; sizes that point past the end of
// the file end the reading behind the member that holds them. The archives are the real tools'
// fixtures, cut or with one field changed.
#include "ArchiveTestSupport.h"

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
    {"level2.lzh", ParseLzhMembers},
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

// The fixture with its first bytes replaced.
std::vector<uint8_t> FixtureStartingWith(const char* archive, std::initializer_list<int> start) {
    std::vector<uint8_t> bytes = ReadFixture(archive);
    size_t i = 0;
    for (int v : start)
        bytes[i++] = static_cast<uint8_t>(v);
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
                  FixtureStartingWith("level0.lzh", {0x1b, 0x6b, 'x'})},
        BytesCase{"lzh level 2 whose method does not end in -", ParseLzhMembers,
                  FixtureStartingWith("level2.lzh", {0x27, 0, '-', 'l', 'h', '0', 'x'})},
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

// --- ZIP64 ------------------------------------------------------------------------------------
//
// ZIP64 local headers take their sizes, and the way to the next header, from the ZIP64 extra
// field, whose lengths and values are checked like a header's.

// A ZIP64 archive cut after every length: what is found is always the beginning of what the whole
// archive gives, which is what unzip lists, and every count from none to all occurs.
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

INSTANTIATE_TEST_SUITE_P(Fixtures, ZipCutTest, ::testing::Values(ZipCutCase{"zip64.zip", true}));

// Where a changed field lies: a record of the fixture, found by its signature "PK" c d.
enum class Anchor {
    SecondLocalHeader,
    FirstLocalExtra, // the extra fields of the first local header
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
    constexpr size_t kLocalNameLength = 26, kLocalName = 30;
    switch (anchor) {
    case Anchor::SecondLocalHeader:
        return FindSignature(bytes, 3, 4, 2);
    case Anchor::FirstLocalExtra: {
        size_t header = FindSignature(bytes, 3, 4, 1);
        return header + kLocalName + GetLe(bytes, header + kLocalNameLength, 2);
    }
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

// Local header fields.
constexpr size_t kLocalExtraLength = 28;
// ZIP64 extra field, offsets from its id: data length, uncompressed size, compressed size.
constexpr size_t kZip64Length = 2, kZip64Size = 4, kZip64Compressed = 12;

constexpr int64_t kClamped = UINT32_MAX;

INSTANTIATE_TEST_SUITE_P(
    Fields, ZipFieldTest,
    ::testing::Values(
        // ZIP64 local headers: the sizes in the extra field find the next header.
        Case("zip64.zip", 3, "a size of 5 GiB", Set(Anchor::FirstLocalExtra, kZip64Size, 8, 0x140000000))
            .FirstSize(kClamped),
        Case("zip64.zip", 1, "compressed size past the end of the file",
             Set(Anchor::FirstLocalExtra, kZip64Compressed, 8, uint64_t{1} << 40)),
        Case("zip64.zip", 1, "compressed size wrapping the position back to the first header",
             Set(Anchor::FirstLocalExtra, kZip64Compressed, 8, 0 - uint64_t{30 + 5 + 20})),
        Case("zip64.zip", 1, "ZIP64 extra field of the size only: the compressed size stays 0xFFFFFFFF",
             Set(Anchor::FirstLocalExtra, kZip64Length, 2, 8))
            .FirstSize(12),
        Case("zip64.zip", 1, "ZIP64 extra field running past the extra fields",
             Set(Anchor::FirstLocalExtra, kZip64Length, 2, 0xFFFF))
            .FirstSize(kClamped),
        Case("zip64.zip", 1, "no ZIP64 extra field", Set(Anchor::FirstLocalExtra, 0, 2, 0x0009))
            .FirstSize(kClamped),
        Case("zip64.zip", 1, "second header's extra fields past the end of the file",
             Set(Anchor::SecondLocalHeader, kLocalExtraLength, 2, 0xFFFF))));

} // namespace
} // namespace shelfmap::test
