// A header whose checksum does not match ends the reading there. The fixtures are the real
// archivers' archives and copies of them with one byte of the second member's header changed
// (make_damaged.sh); the archivers' own listings of the copies show the members in front of the
// damage, and the readers must find exactly those, with nothing made up from the damaged header.
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace shelfmap::test {
namespace {

using Listing = std::vector<ListedMember> (*)(const std::string&);

struct ChecksumCase {
    const char* intact;
    const char* damaged;
    Listing listing;
    Parser parse;
};
void PrintTo(const ChecksumCase& c, std::ostream* os) {
    *os << c.damaged;
}

class HeaderChecksumTest : public ::testing::TestWithParam<ChecksumCase> {
protected:
    void SetUp() override { UseUtc(); }
};

std::vector<std::string> Names(const std::vector<ListedMember>& listed) {
    std::vector<std::string> names;
    for (const ListedMember& member : listed)
        names.push_back(member.path.substr(member.path.find_last_of('/') + 1));
    return names;
}
std::vector<std::string> Names(const std::vector<FoundMember>& found) {
    std::vector<std::string> names;
    for (const FoundMember& member : found)
        names.push_back(member.name);
    return names;
}

TEST_P(HeaderChecksumTest, DamagedHeaderEndsTheReading) {
    const ChecksumCase& c = GetParam();
    const std::vector<uint8_t> intact = ReadFixture(c.intact);
    const std::vector<uint8_t> damaged = ReadFixture(c.damaged);
    ASSERT_EQ(damaged.size(), intact.size());
    ASSERT_EQ(std::inner_product(intact.begin(), intact.end(), damaged.begin(), size_t{0}, std::plus<>(),
                                 std::not_equal_to<>()),
              1u)
        << "the copy differs by one byte";

    // The intact archive: every member the archiver lists.
    std::vector<FoundMember> whole = ParseBytes(c.parse, intact);
    std::vector<ListedMember> listed = c.listing(std::string(c.intact) + ".txt");
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(Names(whole), Names(listed));

    // The copy: the members in front of the second member's header, as the archiver lists them
    // too, and as the intact archive gives them.
    std::vector<FoundMember> found = ParseBytes(c.parse, damaged);
    std::vector<ListedMember> listedDamaged = c.listing(std::string(c.damaged) + ".txt");
    ASSERT_EQ(listedDamaged.size(), 1u);
    EXPECT_EQ(Names(found), Names(listedDamaged));
    ASSERT_LE(found.size(), whole.size());
    EXPECT_EQ(found, std::vector<FoundMember>(whole.begin(),
                                              whole.begin() + static_cast<std::ptrdiff_t>(found.size())));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, HeaderChecksumTest,
    ::testing::Values(
        // Levels 0 and 1: the header sum; level 2: the header CRC-16 in the common extended header.
        ChecksumCase{"level0.lzh", "level0-damaged.lzh", LhaListing, ParseLzhMembers},
        ChecksumCase{"level1.lzh", "level1-damaged.lzh", LhaListing, ParseLzhMembers},
        ChecksumCase{"level2.lzh", "level2-damaged.lzh", LhaListing, ParseLzhMembers},
        // The basic header CRC-32.
        ChecksumCase{"members.arj", "members-damaged.arj", ArjListing, ParseArjMembers}),
    [](const auto& info) {
        std::string name = info.param.damaged;
        for (char& ch : name)
            if (ch == '.' || ch == '-') ch = '_';
        return name;
    });

} // namespace
} // namespace shelfmap::test
