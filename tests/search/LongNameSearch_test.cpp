// The search with long names: real names matched as a shell matches file names, every DOS name
// matched in either case, size bounds on the real sizes; without long names the DOS search as it
// always was.
#include "catalog/CatalogTestUtil.h"
#include "catalog/RecordNames.h"
#include "search/ComplexSearch.h"
#include "search/NamePattern.h"
#include "search/SearchPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

TEST(NamePattern, MatchesTheWholeNameAsFindDoes) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.gz", "backup.tar.gz", true}, // the extension is what follows the last dot
        {"*.tar", "backup.tar.gz", false},
        {"*.TAR.*", "backup.tar.gz", true},
        {"*.JPEG", "holiday.jpeg", true},
        {"holiday*", "holiday-2019.jpeg", true},
        {"holiday*", "my holiday.jpeg", false},
        {"*holiday*", "my holiday.jpeg", true},
        {"h?liday.jpeg", "Holiday.JPEG", true},
        {"h?liday.jpeg", "hliday.jpeg", false},
        {"README", "readme.txt", false}, // the whole name, not a part of it
        {"readme*", "README", true},     // an 8.3 name is a name like any other
        {"rep*", "REPORT.DOC", true},
        {"*.*", "README", false}, // as find: a dot must be there
        {".txt", "notes.txt", false},
        {"*", "", true},
        {"?", "", false},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbYcZ", false},
        // Classes and the backslash.
        {"report[0-9].txt", "Report7.TXT", true},
        {"report[0-9].txt", "reportx.txt", false},
        {"report[!0-9].txt", "reportx.txt", true},
        {"report[^0-9].txt", "report7.txt", false},
        {"[]x]*", "]ab", true},
        {"[a-", "[a-", true}, // a [ without its ] is itself
        {"\\*", "*", true},
        {"\\*", "a", false},
        {"what\\?", "what?", true},
        {"what\\?", "whatx", false},
        // Letters beyond ASCII in either case, composed or decomposed.
        {"übersicht*", "Übersicht 2024.txt", true},
        {"ÜBERSICHT*", "übersicht.txt", true},
        {"übersicht*", "U\u0308bersicht.txt", true}, // decomposed, as a Mac writes it
        {"u\u0308bersicht*", "Übersicht.txt", true},
        {"uber*", "Übersicht.txt", false},
        {"*.TXT", "Müller.TXT", true},
        {"straße", "STRASSE", true},  // full case folding
        {"?ber*", "Übersicht", true}, // ? is one character, not one byte
        {"??ber*", "Übersicht", false},
        {"k*", "\u212A.txt", true}, // the Kelvin sign folds to k
        {"[à-ä]*", "Ärger", true},
        {"Σίσυφος*", "ΣΊΣΥΦΟΣ.txt", true},
        // Bytes that are not UTF-8 match only themselves.
        {"a\xff*", "A\xff.txt", true},
        {"a*", "\xff.txt", false},
        {"*", "\xff\xfe", true},
        {"?", "\xff", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamePattern(c.pattern).Matches(c.name), c.matches) << c.pattern << " / " << c.name;
    // A long run of stars against a long name that fails only at its end stays quick.
    EXPECT_FALSE(NamePattern(std::string(100, '*') + "x").Matches(std::string(255, 'a')));
    EXPECT_TRUE(NamePattern("").MatchesEveryName());
    EXPECT_TRUE(NamePattern("**").MatchesEveryName());
    EXPECT_FALSE(NamePattern("*?").MatchesEveryName());
}

// The names of what a search of the catalog finds, in catalog order, the pattern taken as the
// dialogs and the tool take it (upper case for DOS names, as typed with long names).
std::vector<std::string> FoundNames(Catalog& cat, const std::string& pattern, bool longNames,
                                    int64_t minSize = kNoBound, bool matchPath = false) {
    SearchCriteria criteria;
    criteria.longNames = longNames;
    criteria.matchPath = matchPath;
    std::string typed = pattern;
    if (!longNames)
        for (char& c : typed)
            c = AsciiUpper(c);
    SetSearchPattern(criteria, typed);
    criteria.minSize = minSize;
    cat.longNames = longNames;
    std::vector<std::string> names;
    for (const FileRecord* r : FindRecords(cat, SearchRun(criteria), 100, nullptr).rows)
        names.push_back(std::string(RecordName(cat, *r)));
    return names;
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

    std::vector<std::string> Found(const std::string& pattern, bool longNames, int64_t minSize = kNoBound,
                                   bool matchPath = false) {
        return FoundNames(cat, pattern, longNames, minSize, matchPath);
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
        // With long names a file is found by the name it shows, not by its alias.
        {"HOLIDA~1.*", {}, {"HOLIDA~1.JPE"}},
        {"backup.tar.gz", {"backup.tar.gz"}, {}}, // 13 characters: no DOS name has them
        {"*",
         {"PKG.ZIP", "readme.txt", "backup.tar.gz", "holiday-2019.jpeg", "NOTES.TXT"},
         {}}, // DOS: no extension
        {"p*", {"PKG.ZIP"}, {}},
        {"read*", {"readme.txt"}, {}},
        // No name part: every file for the DOS rule, only a file named ".TXT" as find has it.
        {".TXT", {}, {"PKG.ZIP", "readme.txt", "BACKUP~1.GZ", "HOLIDA~1.JPE", "NOTES.TXT"}},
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
    EXPECT_EQ(Found("HOLIDA~1.JPE", true),
              std::vector<std::string>{"HOLIDA~1.JPE"}); // the alias is shown again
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
        {"z", "*z", true},
        {"z", "z", true},
        {"z", "?z", false},
        {"z", "*yz", false},
        {"yz", "*YZ", true},
        {"yz", "yz", true},
        {"yz", "*xz", false},
        {"yz", "y*", true},
        {"a.mp4", "*.MP4", true},
        {"a.mp3", "*.MP4", false},
        {"a.mp4", "*?4", true},
        {"a.mp4", "a*P4", true},
        {"a.mp4", "B*P4", false},
        {"a.mp4", "*m?4", true},
        {"a.mp4", "*x?4", false},
        {"e.txt", "A*.TXT", false},
        // Beyond ASCII the kept bytes refuse a name only where they are ASCII: a byte beyond it
        // may belong to a character that folds or composes into what the pattern asks.
        {"Straße", "*SSE", true},
        {"\u212Aelvin.txt", "k*", true},
        {"5\u212A", "*5k", true},
        {"cafe\u0301", "café", true},
        {"e\u0301cole.txt", "école*", true},
        {"école.txt", "É*", true},
        {"école.txt", "e*", false},
        {"notes.txt", "*é", false},
        {"Übersicht 2024.txt", "ü*", true},
        {"Übersicht 2024.txt", "*T", true},
        {"Übersicht 2024.txt", "*TXU", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(cat.Extensions().SetRealName(*photo, c.realName));
        const std::vector<std::string> found = Found(c.pattern, true);
        EXPECT_EQ(std::find(found.begin(), found.end(), c.realName) != found.end(), c.found)
            << c.realName << " / " << c.pattern;
    }
}

// A catalog as a Linux disk gives it: names that fit 8.3 keep no real name, and must be found by
// the same rule as every other.
TEST(LongNameSearchOfAFolder, EveryFileIsFoundByTheNameItShows) {
    Catalog cat;
    test::AddVolume(cat, 1, "HOME");
    test::AddFile(cat, 1, "REPORT.DOC", nullptr, FileKind::File, 100);
    FileRecord* notes = test::AddFile(cat, 1, "NOTES.DOC", nullptr, FileKind::File, 200);
    ASSERT_TRUE(cat.Extensions().SetRealName(*notes, "notes.doc"));
    test::AddFile(cat, 1, "README", nullptr, FileKind::File, 300);
    test::AddFile(cat, 1, "CHESS.EXE", nullptr, FileKind::File, 400);
    FileRecord* iso = test::AddFile(cat, 1, "BIGIMAGE.ISO", nullptr, FileKind::File, 2147483647);
    cat.Extensions().SetRealSize(*iso, 5'000'000'000);
    FileRecord* img = test::AddFile(cat, 1, "DISKIM~1.IMG", nullptr, FileKind::File, 2147483647);
    ASSERT_TRUE(cat.Extensions().SetRealName(*img, "disk image of the old laptop.img"));
    cat.Extensions().SetRealSize(*img, 5'000'000'000);
    FileRecord* zip = test::AddFile(cat, 1, "ARCHIVE.ZIP", nullptr, FileKind::ZipArchive, 500);
    test::AddFile(cat, 1, "readme.txt", zip, FileKind::File, 50);
    cat.longNames = true;

    const auto found = [&](const char* pattern, int64_t minSize = kNoBound) {
        std::vector<std::string> names = FoundNames(cat, pattern, true, minSize);
        std::sort(names.begin(), names.end());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(found("*"), (Names{"ARCHIVE.ZIP", "BIGIMAGE.ISO", "CHESS.EXE", "README", "REPORT.DOC",
                                 "disk image of the old laptop.img", "notes.doc", "readme.txt"}));
    EXPECT_EQ(found("REP*"), Names{"REPORT.DOC"});
    EXPECT_EQ(found("*.doc"), (Names{"REPORT.DOC", "notes.doc"}));
    EXPECT_EQ(found("C*"), Names{"CHESS.EXE"});
    EXPECT_EQ(found("chess*"), Names{"CHESS.EXE"});
    EXPECT_EQ(found("read*"), (Names{"README", "readme.txt"}));
    EXPECT_EQ(found("a*"), Names{"ARCHIVE.ZIP"});
    EXPECT_EQ(found("", 3'000'000'000), (Names{"BIGIMAGE.ISO", "disk image of the old laptop.img"}));
    EXPECT_EQ(found("*.iso", 3'000'000'000), Names{"BIGIMAGE.ISO"});
}

// --path and the dialog's "Match the whole path": the pattern against the path below the volume
// root, "/" between the names with long names, "\" (typed as either) without.
TEST_F(LongNameSearch, PathSearchMatchesThePathBelowTheRoot) {
    FileRecord* photos = test::AddFile(cat, 1, "PHOTOS", nullptr, FileKind::Directory);
    FileRecord* year = test::AddFile(cat, 1, "2019", photos, FileKind::Directory);
    FileRecord* beach = test::AddFile(cat, 1, "BEACHD~1.JPG", year, FileKind::File, 10);
    ASSERT_TRUE(cat.Extensions().SetRealName(*beach, "beach day.jpg"));
    test::AddFile(cat, 1, "2019.TXT", nullptr, FileKind::File, 10);
    using Names = std::vector<std::string>;
    const struct {
        const char* pattern;
        Names withLongNames;
        Names withDosNames;
    } cases[] = {
        {"*/2019/*", {"beach day.jpg"}, {"BEACHD~1.JPG"}},
        {"/photos/*", {"beach day.jpg"}, {"BEACHD~1.JPG"}},
        {"*2019*", {"holiday-2019.jpeg", "beach day.jpg", "2019.TXT"}, {"BEACHD~1.JPG", "2019.TXT"}},
        {"\\2019.txt", {}, {"2019.TXT"}}, // with long names a \ takes the next character as it is
        {"/2019.txt", {"2019.TXT"}, {"2019.TXT"}},
        {"/pkg.zip/readme.txt", {"readme.txt"}, {"readme.txt"}}, // a member lies below its archive
        {"*/beach day.jpg", {"beach day.jpg"}, {}},
        {"beach*", {}, {}}, // a path begins at the root
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Found(c.pattern, true, kNoBound, true), c.withLongNames) << c.pattern;
        EXPECT_EQ(Found(c.pattern, false, kNoBound, true), c.withDosNames) << c.pattern;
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
