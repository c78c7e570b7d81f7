// The search with long names: real names matched as a shell matches file names, every DOS name
// matched in either case, size bounds on the real sizes; without long names the DOS search as it
// always was.
#include "catalog/CatalogTestUtil.h"
#include "catalog/RecordNames.h"
#include "search/ComplexSearch.h"
#include "search/RealNamePattern.h"
#include "search/SearchPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

TEST(RealNamePattern, MatchesTheWholeNameIgnoringAsciiCase) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.gz", "backup.tar.gz", true},       // the extension is what follows the last dot
        {"*.tar", "backup.tar.gz", false},
        {"*.TAR.*", "backup.tar.gz", true},
        {"*.JPEG", "holiday.jpeg", true},
        {"holiday*", "holiday-2019.jpeg", true},
        {"holiday*", "my holiday.jpeg", false},
        {"*holiday*", "my holiday.jpeg", true},
        {"h?liday.jpeg", "Holiday.JPEG", true},
        {"h?liday.jpeg", "hliday.jpeg", false},
        {"README", "readme.txt", false},        // the whole name, not a part of it
        {"*", "", true},
        {"?", "", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbYcZ", false},
        {"*.txt", "Müller.TXT", true},          // bytes beyond ASCII compare as they are
        {"MÜLLER.TXT", "müller.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealNamePattern(c.pattern).Matches(c.name), c.matches) << c.pattern << " / " << c.name;
    // A long run of stars against a long name that fails only at its end stays quick.
    EXPECT_FALSE(RealNamePattern(std::string(100, '*') + "x").Matches(std::string(255, 'a')));
}

class LongNameSearch : public ::testing::Test {
protected:
    LongNameSearch() {
        test::AddVolume(cat, 1, "DISK");
        FileRecord* zip = Add("PKG.ZIP", 500, FileKind::ZipArchive);
        member = test::AddFile(cat, 1, "readme.txt", zip, FileKind::File, 100); // stored byte for byte
        backup = Add("BACKUP~1.GZ", 2147483647, FileKind::File);
        cat.Extensions().SetRealName(*backup, "backup.tar.gz");
        cat.Extensions().SetRealSize(*backup, 6'000'000'000);
        photo = Add("HOLIDA~1.JPE", 3000, FileKind::File);
        cat.Extensions().SetRealName(*photo, "holiday-2019.jpeg");
        plain = Add("NOTES.TXT", 10, FileKind::File);
        test::AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    }

    FileRecord* Add(const std::string& name, int32_t size, FileKind kind) {
        return test::AddFile(cat, 1, name, nullptr, kind, size);
    }

    std::vector<std::string> Found(const std::string& pattern, bool longNames, int32_t minSize = kNoBound) {
        SearchCriteria criteria;
        criteria.longNames = longNames;
        std::string upper = pattern;
        for (char& c : upper) c = AsciiUpper(c); // as the dialogs and the tool take it
        SetSearchPattern(criteria, upper);
        criteria.minSize = minSize;
        cat.longNames = longNames;
        std::vector<std::string> names;
        for (const FileRecord* r : FindRecords(cat, SearchRun(criteria), 100, nullptr).rows)
            names.push_back(std::string(RecordName(cat, *r)));
        return names;
    }

    Catalog cat;
    FileRecord* member = nullptr;
    FileRecord* backup = nullptr;
    FileRecord* photo = nullptr;
    FileRecord* plain = nullptr;
};

TEST_F(LongNameSearch, PatternsFindRealNamesAndDosNamesInEitherCase) {
    using Names = std::vector<std::string>;
    const struct {
        const char* pattern;
        Names withLongNames;
        Names withDosNames;
    } cases[] = {
        {"*.TXT", {"readme.txt", "NOTES.TXT"}, {"NOTES.TXT"}},
        {"*.gz", {"backup.tar.gz"}, {"BACKUP~1.GZ"}}, // the alias has the extension too
        {"*.jpeg", {"holiday-2019.jpeg"}, {}},
        {"holiday*", {"holiday-2019.jpeg"}, {}},
        {"HOLIDA~1.*", {"holiday-2019.jpeg"}, {"HOLIDA~1.JPE"}}, // the DOS name still finds it
        {"backup.tar.gz", {"backup.tar.gz"}, {}},                // 13 characters: no DOS name has them
        {".TXT", {"PKG.ZIP", "readme.txt", "backup.tar.gz", "holiday-2019.jpeg", "NOTES.TXT"},
         {"PKG.ZIP", "readme.txt", "BACKUP~1.GZ", "HOLIDA~1.JPE", "NOTES.TXT"}}, // no name part: every file
        {"NOTHING", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Found(c.pattern, true), c.withLongNames) << c.pattern;
        if (std::string(c.pattern).size() <= 12) {
            EXPECT_EQ(Found(c.pattern, false), c.withDosNames) << c.pattern;
        }
    }
}

// A record keeps the first and last two bytes of its real name for the search to refuse names
// quickly; a new name, or none, must be what the search then sees.
TEST_F(LongNameSearch, ARenamedOrRemovedRealNameIsFoundByWhatItIsNow) {
    ASSERT_TRUE(cat.Extensions().SetRealName(*photo, "summer-2019.jpeg"));
    EXPECT_EQ(Found("holiday*", true), std::vector<std::string>{});
    EXPECT_EQ(Found("summer*", true), std::vector<std::string>{"summer-2019.jpeg"});
    ASSERT_TRUE(cat.Extensions().SetRealName(*photo, "summer-2019.mp4"));
    EXPECT_EQ(Found("*g", true), std::vector<std::string>{});
    EXPECT_EQ(Found("*4", true), std::vector<std::string>{"summer-2019.mp4"});
    ASSERT_TRUE(cat.Extensions().SetRealName(*photo, ""));
    EXPECT_EQ(Found("summer*", true), std::vector<std::string>{});
    EXPECT_EQ(Found("*4", true), std::vector<std::string>{});
    EXPECT_EQ(Found("HOLIDA~1.JPE", true), std::vector<std::string>{"HOLIDA~1.JPE"});
    // A freed slot taken by another record carries nothing of the old name.
    ASSERT_TRUE(cat.Extensions().SetRealName(*plain, "notes about the summer.txt"));
    EXPECT_EQ(Found("notes*", true), std::vector<std::string>{"notes about the summer.txt"});
    EXPECT_EQ(Found("summer*", true), std::vector<std::string>{});
}

// The record's first and last two bytes refuse names before the name is read; short names, where
// those bytes overlap or are missing, must still be found exactly when the whole rule finds them.
TEST_F(LongNameSearch, NameEndsRefuseOnlyNamesThatCannotMatch) {
    const struct {
        const char* realName;
        const char* pattern;
        bool found;
    } cases[] = {
        {"z", "*z", true},        {"z", "z", true},          {"z", "?z", false},      {"z", "*yz", false},
        {"yz", "*YZ", true},      {"yz", "yz", true},        {"yz", "*xz", false},    {"yz", "y*", true},
        {"a.mp4", "*.MP4", true}, {"a.mp3", "*.MP4", false}, {"a.mp4", "*?4", true},  {"a.mp4", "a*P4", true},
        {"a.mp4", "B*P4", false}, {"a.mp4", "*m?4", true},   {"a.mp4", "*x?4", false}, {"e.txt", "A*.TXT", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(cat.Extensions().SetRealName(*photo, c.realName));
        const std::vector<std::string> found = Found(c.pattern, true);
        EXPECT_EQ(std::find(found.begin(), found.end(), c.realName) != found.end(), c.found)
            << c.realName << " / " << c.pattern;
    }
}

TEST_F(LongNameSearch, SizeBoundsUseRealSizes) {
    EXPECT_EQ(Found("", true, 3'000), (std::vector<std::string>{"backup.tar.gz", "holiday-2019.jpeg"}));
    SearchCriteria criteria;
    criteria.longNames = true;
    criteria.maxSize = 99'999'999;
    cat.longNames = true;
    const SearchFindings found = FindRecords(cat, SearchRun(criteria), 100, nullptr);
    EXPECT_EQ(found.found, 4); // the 6 GB file is beyond the bound
    const SearchStatistics figures = found.tally.Statistics();
    EXPECT_EQ(figures.largest, 3000);
    criteria.maxSize = kNoBound;
    EXPECT_EQ(FindRecords(cat, SearchRun(criteria), 100, nullptr).tally.Statistics().largest, 6'000'000'000);
}

TEST_F(LongNameSearch, PatternLengthFollowsTheSetting) {
    SearchCriteria criteria;
    const std::string longest(300, 'A');
    SetSearchPattern(criteria, longest);
    EXPECT_EQ(FieldText(criteria.pattern), std::string(12, 'A'));
    EXPECT_TRUE(criteria.longPattern.empty());
    EXPECT_EQ(SimpleSearchTitle(criteria), "SIMPLE: " + std::string(12, 'A'));
    criteria.longNames = true;
    SetSearchPattern(criteria, longest);
    EXPECT_EQ(criteria.longPattern, std::string(255, 'A'));
    EXPECT_EQ(SimpleSearchTitle(criteria), "SIMPLE: " + std::string(255, 'A'));
}

} // namespace
} // namespace shelfmap
