// Every fixture archive made by a real archiver is read, and the members found must be the ones
// the archiver itself lists (saved by the fixture script): same order, names (the last part of
// the listed path), sizes, and stamps to the precision the listing shows.
#include "ArchiveTestSupport.h"

#include "archives/ArchiveReaders.h"

#include <gtest/gtest.h>

namespace shelfmap::test {
namespace {

using Listing = std::vector<ListedMember> (*)(const std::string&);

struct ToolCase {
    const char* archive;
    Listing listing;
    Parser parse;
    // How many of the listed members the reader finds: all of them (-1), or the first n when the
    // reading rightly ends early.
    int found;
};

void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << c.archive;
}

class ToolListingTest : public ::testing::TestWithParam<ToolCase> {
protected:
    void SetUp() override { UseUtc(); }
};

TEST_P(ToolListingTest, MembersAgreeWithTheArchiversListing) {
    const ToolCase& c = GetParam();
    std::vector<ListedMember> listed = c.listing(std::string(c.archive) + ".txt");
    ASSERT_FALSE(listed.empty()) << "listing unreadable";
    if (c.found >= 0) listed.resize(static_cast<size_t>(c.found));

    std::vector<FoundMember> found = ParseBytes(c.parse, ReadFixture(c.archive));

    ASSERT_EQ(found.size(), listed.size());
    for (size_t i = 0; i < found.size(); ++i) {
        const ListedMember& want = listed[i];
        const FoundMember& got = found[i];
        SCOPED_TRACE(want.path);
        EXPECT_EQ(got.name, want.path.substr(want.path.find_last_of('/') + 1));
        EXPECT_EQ(got.size, want.size);
        uint32_t date = got.stamp >> 16, time = got.stamp & 0xFFFF;
        EXPECT_EQ(static_cast<int>((date >> 9) + 1980), want.year);
        EXPECT_EQ(static_cast<int>((date >> 5) & 15), want.month);
        EXPECT_EQ(static_cast<int>(date & 31), want.day);
        if (want.hour >= 0) {
            EXPECT_EQ(static_cast<int>(time >> 11), want.hour);
        }
        if (want.minute >= 0) {
            EXPECT_EQ(static_cast<int>((time >> 5) & 63), want.minute);
        }
        if (want.second >= 0) {
            EXPECT_EQ(static_cast<int>((time & 31) * 2), want.second);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ToolListingTest,
    ::testing::Values(
        // Stored and deflated members, a directory entry (empty name), a path, a long name.
        ToolCase{"members.zip", UnzipListing, ParseZipMembers, -1},
        // Sizes in a data descriptor (written to a pipe): the local headers cannot be walked,
        // the members come from the central directory.
        ToolCase{"descriptor.zip", UnzipListing, ParseZipMembers, -1},
        // The same with a directory entry, a path and a long name.
        ToolCase{"stream.zip", UnzipListing, ParseZipMembers, -1},
        // Read from a pipe: a ZIP64 local header whose extra field holds sizes of 0.
        ToolCase{"stdin.zip", UnzipListing, ParseZipMembers, -1},
        // ZIP64 local headers: the sizes, and the way to the next header, in the extra field.
        ToolCase{"zip64.zip", UnzipListing, ParseZipMembers, -1},
        // Streamed ZIP64: the directory's entries have their sizes in the extra field, and the end
        // record holds 0xFFFFFFFF for the directory's offset.
        ToolCase{"stream64.zip", UnzipListing, ParseZipMembers, -1},
        // A program in front of the archive, the offsets not corrected (as cat makes it) and
        // corrected (zip -A).
        ToolCase{"sfx.zip", UnzipListing, ParseZipMembers, -1},
        ToolCase{"sfxfixed.zip", UnzipListing, ParseZipMembers, -1},
        // A program in front of a ZIP64 archive: the directory is found through the ZIP64 end
        // record, which is not where the locator says.
        ToolCase{"sfx64.zip", UnzipListing, ParseZipMembers, -1},
        // Names beyond ASCII as zip on Linux stores them (UTF-8 and code page 437 bytes), and as
        // jar stores them (flag bit 11) from the local headers and from the directory.
        ToolCase{"names.zip", UnzipListing, ParseZipMembers, -1},
        ToolCase{"utf8.zip", UnzipListing, ParseZipMembers, -1},
        ToolCase{"utf8sfx.zip", UnzipListing, ParseZipMembers, -1},
        // A member of 4.4 GB: its ZIP64 size from the local header and from the directory.
        ToolCase{"big.zip", UnzipListing, ParseZipMembers, -1},
        ToolCase{"bigsfx.zip", UnzipListing, ParseZipMembers, -1},
        // Stored, squeezed and crunched members.
        ToolCase{"members.arc", ArcListing, ParseArcMembers, -1},
        // Made on Unix (Unix times), paths, archive and file comments.
        ToolCase{"members.arj", ArjListing, ParseArjMembers, -1},
        // Made in DOS compatibility mode (DOS stamps).
        ToolCase{"dos.arj", ArjListing, ParseArjMembers, -1},
        // Extended headers behind every local header.
        ToolCase{"owner.arj", ArjListing, ParseArjMembers, -1},
        // DOS compatibility mode with names in code page 437.
        ToolCase{"cp437.arj", ArjListing, ParseArjMembers, -1},
        ToolCase{"level0.lzh", LhaListing, ParseLzhMembers, -1},
        ToolCase{"level1.lzh", LhaListing, ParseLzhMembers, -1},
        ToolCase{"level2.lzh", LhaListing, ParseLzhMembers, -1},
        // A member of 4.4 GB at level 2: its size from the file-size extended header.
        ToolCase{"big.lzh", LhaListing, ParseLzhMembers, -1},
        // A level-2 header with a padding byte, which its CRC covers.
        ToolCase{"padded.lzh", LhaListing, ParseLzhMembers, -1}),
    [](const auto& info) {
        std::string name = info.param.archive;
        for (char& ch : name)
            if (ch == '.') ch = '_';
        return name;
    });

// ZIP's flag bit 11 (the name is UTF-8) goes with every member it is set for, whether the member
// comes from its local header or from the directory; zip on Linux does not set it.
TEST(ZipNameFlag, GoesWithEachMember) {
    const struct {
        const char* archive;
        bool flagged;
    } cases[] = {{"utf8.zip", true}, {"utf8sfx.zip", true}, {"names.zip", false}, {"stream.zip", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        std::vector<FoundMember> found = ParseBytes(ParseZipMembers, ReadFixture(c.archive));
        ASSERT_FALSE(found.empty());
        for (const FoundMember& member : found)
            EXPECT_EQ(member.nameIsUtf8, c.flagged) << member.name;
    }
}

} // namespace
} // namespace shelfmap::test
