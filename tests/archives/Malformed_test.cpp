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

} // namespace
} // namespace shelfmap::test
