/*
 * Checks the wildcard matching of DOS-style names and the search criteria built on it. A pattern
 * and a name are each cut at the first dot, and the two halves are compared separately by
 * MatchPattern, which a table of pattern and name pairs exercises directly. MatchesCriteria takes
 * the same split halves plus a whole record and adds the conditions on kind, size and date; small
 * helpers build bare records and criteria so that a test sets just the fields it is about. No
 * catalog is needed, as the records stand alone.
 */
#include "search/PatternMatcher.h"

#include "catalog/Catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace shelfmap {
namespace {

// Splits at the first dot, as patterns and names are split for matching.
void Split(std::string_view text, std::string_view& name, std::string_view& extension) {
    // A text without a dot gives npos, which substr takes as "up to the end", so the whole text
    // becomes the name part.
    const size_t dot = text.find('.');
    name = text.substr(0, dot);
    // The test for npos is needed because npos + 1 wraps to 0 and the whole text would come back
    // as its own extension. README and "README." therefore split alike, into README and an empty
    // extension, which is why the patterns * and *. behave the same below.
    extension = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
}

// The parts are views into the caller's text, so both texts must outlive the call; the string
// literals of the table do.
bool Matches(std::string_view pattern, std::string_view fileName) {
    std::string_view pn, pe, fn, fe;
    Split(pattern, pn, pe);
    Split(fileName, fn, fe);
    return MatchPattern(pn, pe, fn, fe);
}

struct PatternCase {
    const char* pattern;
    const char* name;
    bool matches;
};

// Characters after a star in the name part are not compared but still count towards the least
// length. A*B takes ABC and AXXXXXX, neither ending in B, yet refuses AB, which has two characters
// against the pattern's three.
const PatternCase kPatternCases[] = {
    // *.* takes every name, with or without extension, in any case.
    {"*.*", "README", true},
    {"*.*", "README.TXT", true},
    {"*.*", "readme.txt", true},
    {"*.*", "READ.ME.TXT", true},
    // A bare * (empty extension part) takes only names without an extension.
    {"*", "README", true},
    {"*", "README.TXT", false},
    {"*.", "X", true},
    {"*.", "X.A", false},
    // A star counts towards the length the file part must at least have.
    {"A*", "AB", true},
    {"A*", "ABCDEFGH", true},
    {"A*", "A", false},
    {"A*", "BA", false},
    {"A*", "AB.TXT", false},
    {"AB*.TXT", "AB.TXT", false},
    {"AB*.TXT", "ABC.TXT", true},
    {"AB*.TXT", "ABC.DOC", false},
    {"A*B.TXT", "ABC.TXT", true},
    {"A*B.TXT", "AXXXXXX.TXT", true},
    {"A*B.TXT", "AB.TXT", false},
    {"A*B.TXT", "XBC.TXT", false},
    // The leading-star exception holds for the extension part only.
    {"*.T*", "X.T", false},
    {"*.T*", "X.TX", true},
    {"*.T*", "X.TXT", true},
    {"X.*", "X", true},
    {"X.*", "X.DOC", true},
    {"X.*", "XY.DOC", false},
    {"*.*XY", "A", true},
    {"*XY.*", "A.B", false},
    // ? stands for exactly one character.
    {"????????.???", "ABCDEFGH.TXT", true},
    {"????????.???", "ABCDEFG.TXT", false},
    {"????????.???", "ABCDEFGH.TX", false},
    {"?.?", "A.B", true},
    {"?.?", "A", false},
    {"?.?", "AB.C", false},
    {"?", "A", true},
    {"?", "AB", false},
    {"R?ADME.*", "README.1", true},
    {"*.?", "A", false},
    // Without wildcards only the very same name matches.
    {"README", "README", true},
    {"README", "README.TXT", false},
    {"README", "READMEX", false},
    {"README.TXT", "README.TXT", true},
    {"README.TXT", "README.TX", false},
    {"README.TXT", "readme.txt", false},
    // Dots after the first belong to the extension part.
    {"*.TXT", "A.B.TXT", false},
    {"*.ME.TXT", "READ.ME.TXT", true},
    {"*.TXT", "readme.txt", false},
    {"*.TXT", "read.TXT", true},
    // A part may fill a whole 13-byte field (one without its NUL); every character counts.
    {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM", true},
    {"ABCDEFGHIJKLM", "ABCDEFGHIJKL", false},
    {"?????????????", "ABCDEFGHIJKL", false},
    {"????????????*", "ABCDEFGHIJKLM", true},
};

TEST(MatchPattern, FollowsThePartRule) {
    for (const PatternCase& c : kPatternCases) {
        EXPECT_EQ(Matches(c.pattern, c.name), c.matches) << "pattern " << c.pattern << " name " << c.name;
    }
}

// Size 0 and stamp 0 are ordinary values here, not "unset": a test with a size or date bound has
// to pass its own.
FileRecord Record(const char* name, FileKind kind = FileKind::File, int32_t size = 0, uint32_t stamp = 0) {
    FileRecord r;
    SetField(r.name, name);
    r.kind = kind;
    r.size = size;
    r.stamp = stamp;
    return r;
}

// MatchesCriteria expects the pattern already split, so this helper does it from the criteria's
// own field. The views point into that field and stay valid for the call.
bool Accepts(const FileRecord& record, const SearchCriteria& criteria) {
    std::string_view pn, pe;
    Split(criteria.pattern, pn, pe);
    return MatchesCriteria(record, criteria, pn, pe);
}

// The size and date bounds keep their defaults, which put no condition on a record.
SearchCriteria WithPattern(const char* pattern) {
    SearchCriteria c;
    SetField(c.pattern, pattern);
    return c;
}

// Packs a DOS date into the upper 16 bits and leaves the time at midnight. For 1 January 1995: 15
// << 9 is 0x1E00, month and day add 0x21, and the shift gives 0x1E210000. From 2044 on the year
// offset is 64 or more and reaches bit 31.
constexpr uint32_t Stamp(unsigned year, unsigned month, unsigned day) {
    return ((year - 1980u) << 9 | month << 5 | day) << 16;
}

// DOCS equals the record's name and the empty pattern sets no condition, so it is the kind alone
// that refuses the record.
TEST(MatchesCriteria, DirectoriesNeverMatch) {
    for (const char* pattern : {"", ".TXT", "*.*", "DOCS"}) {
        EXPECT_FALSE(Accepts(Record("DOCS", FileKind::Directory), WithPattern(pattern))) << pattern;
    }
}

// The extension part goes unused as well: .TXT accepts X.DOC.
TEST(MatchesCriteria, EmptyNamePartPutsNoConditionOnTheName) {
    const SearchCriteria dotText = WithPattern(".TXT");
    EXPECT_TRUE(Accepts(Record("README"), dotText));
    EXPECT_TRUE(Accepts(Record("X.DOC"), dotText));
    EXPECT_TRUE(Accepts(Record("PKG.ZIP", FileKind::ZipArchive), dotText));
}

TEST(MatchesCriteria, ArchivesAndMembersMatchLikeFiles) {
    const SearchCriteria zip = WithPattern("*.ZIP");
    EXPECT_TRUE(Accepts(Record("PKG.ZIP", FileKind::ZipArchive), zip));
    EXPECT_TRUE(Accepts(Record("PKG.ZIP", FileKind::File), zip));
    EXPECT_FALSE(Accepts(Record("PKG.ARJ", FileKind::ArjArchive), zip));
}

TEST(MatchesCriteria, SizeBoundsAreInclusive) {
    SearchCriteria c;
    c.minSize = 100;
    c.maxSize = 200;
    const struct {
        int32_t size;
        bool matches;
    } cases[] = {{99, false}, {100, true}, {150, true}, {200, true}, {201, false}};
    for (const auto& k : cases)
        EXPECT_EQ(Accepts(Record("A.B", FileKind::File, k.size), c), k.matches) << k.size;
    // With the upper bound unset even the largest 32-bit size passes.
    SearchCriteria onlyMin;
    onlyMin.minSize = 0;
    EXPECT_TRUE(Accepts(Record("A.B", FileKind::File, 2147483647), onlyMin));
}

TEST(MatchesCriteria, DateBoundsAreInclusiveAndSigned) {
    SearchCriteria c;
    c.firstDate = static_cast<int32_t>(Stamp(1995, 1, 1));
    // The time belongs in the upper bound. The bare date would mean midnight and shut out files
    // written later on 31 December.
    c.lastDate = static_cast<int32_t>(Stamp(1995, 12, 31) | 0xBF7D); // 23:59:58
    EXPECT_FALSE(Accepts(Record("A", FileKind::File, 0, Stamp(1994, 12, 31) | 0xBF7D), c));
    EXPECT_TRUE(Accepts(Record("A", FileKind::File, 0, Stamp(1995, 1, 1)), c));
    EXPECT_TRUE(Accepts(Record("A", FileKind::File, 0, Stamp(1995, 12, 31) | 0xBF7D), c));
    EXPECT_FALSE(Accepts(Record("A", FileKind::File, 0, Stamp(1996, 1, 1)), c));
    // A stamp of 2044 or later has its top bit set and so lies below every earlier stamp.
    SearchCriteria sinceBase;
    // 1 June 2050 packs to 0x8CC10000, negative as a signed number, while this bound is
    // 0x00210000; hence the record fails a lower bound it should pass by the calendar.
    sinceBase.firstDate = static_cast<int32_t>(Stamp(1980, 1, 1));
    EXPECT_FALSE(Accepts(Record("A", FileKind::File, 0, Stamp(2050, 6, 1)), sinceBase));
    SearchCriteria untilThen;
    untilThen.lastDate = static_cast<int32_t>(Stamp(1990, 1, 1));
    EXPECT_TRUE(Accepts(Record("A", FileKind::File, 0, Stamp(2050, 6, 1)), untilThen));
}

// Each refused record breaks just one condition, the size in one and the extension in the other.
TEST(MatchesCriteria, AllConditionsMustHold) {
    SearchCriteria c = WithPattern("*.TXT");
    c.minSize = 10;
    EXPECT_TRUE(Accepts(Record("A.TXT", FileKind::File, 10), c));
    EXPECT_FALSE(Accepts(Record("A.TXT", FileKind::File, 9), c));
    EXPECT_FALSE(Accepts(Record("A.DOC", FileKind::File, 10), c));
}

// Eight characters, the dot and three more fill the name to twelve. The second pattern is one
// character short, so it would match if the last T were dropped in reading.
TEST(MatchesCriteria, FullTwelveCharacterNamesAreRead) {
    EXPECT_TRUE(Accepts(Record("ABCDEFGH.TXT"), WithPattern("????????.TXT")));
    EXPECT_FALSE(Accepts(Record("ABCDEFGH.TXT"), WithPattern("????????.TX")));
}

} // namespace
} // namespace shelfmap
