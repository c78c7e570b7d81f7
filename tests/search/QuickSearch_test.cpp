// The quick search field's text: a part of a name found in any case with long names, a pattern as
// the Simple Search takes it, names that begin with the text under the DOS rule; and the pass taken
// a piece at a time, which finds what the whole pass finds.
#include "search/QuickSearch.h"

#include "catalog/CatalogTestUtil.h"
#include "catalog/RecordNames.h"
#include "search/SearchPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelfmap {
namespace {

// The names the text finds among `names` (given real names with long names, else DOS names), in
// catalog order.
std::vector<std::string> Found(const std::string& text, bool longNames,
                               const std::vector<std::string>& names) {
    Catalog cat;
    cat.longNames = longNames;
    test::AddVolume(cat, 1, "ONE");
    for (const std::string& name : names) {
        FileRecord* record = test::AddFile(cat, 1, longNames ? "ALIAS~1.TXT" : name, nullptr);
        if (longNames) {
            EXPECT_TRUE(cat.Extensions().SetRealName(*record, name));
        }
    }
    test::AddFile(cat, 1, "FOODIR", nullptr, FileKind::Directory); // never found
    const SearchRun run(QuickSearchCriteria(text, longNames));
    std::vector<std::string> found;
    for (const FileRecord* record : FindRecords(cat, run, 100, nullptr).rows)
        found.emplace_back(RecordName(cat, *record));
    return found;
}

using Names = std::vector<std::string>;

TEST(QuickSearch, PlainTextIsAPartOfTheNameInAnyCase) {
    const Names names{"Foo.txt",  "my food.md",         "project-FOO-notes.pdf", "bar.txt",
                      "a*b.txt",  "a\\b.txt",           "[draft] x.md",          "what?.txt",
                      "über.txt", "Übersicht 2024.pdf", "half]bracket.c",        "fo.o"};
    const struct {
        const char* text;
        Names found;
    } cases[] = {
        {"foo", {"Foo.txt", "my food.md", "project-FOO-notes.pdf"}},
        {"FOO", {"Foo.txt", "my food.md", "project-FOO-notes.pdf"}},
        {".txt", {"Foo.txt", "bar.txt", "a*b.txt", "a\\b.txt", "what?.txt", "über.txt"}},
        {"a\\b", {"a\\b.txt"}}, // a backslash typed is one of the name
        {"]", {"[draft] x.md", "half]bracket.c"}},
        {"ÜBER", {"über.txt", "Übersicht 2024.pdf"}},
        {"u\u0308ber", {"über.txt", "Übersicht 2024.pdf"}}, // decomposed, as a Mac writes it
        {"t 20", {"Übersicht 2024.pdf"}},
        {"zzz", {}},
        // Patterns, as the Simple Search takes them: the whole name.
        {"*.TXT", {"Foo.txt", "bar.txt", "a*b.txt", "a\\b.txt", "what?.txt", "über.txt"}},
        {"fo*", {"Foo.txt", "fo.o"}},
        {"a\\*b*", {"a*b.txt"}},
        {"[!a-z]*", {"[draft] x.md", "über.txt", "Übersicht 2024.pdf"}},
        {"what?.txt", {"what?.txt"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(c.text, true, names), c.found) << c.text;
}

TEST(QuickSearch, PlainTextBecomesAnEscapedPartPattern) {
    const SearchCriteria plain = QuickSearchCriteria("a\\b]c", true);
    EXPECT_EQ(plain.longPattern, "*a\\\\b\\]c*");
    EXPECT_TRUE(plain.longNames);
    EXPECT_EQ(plain.minSize, kNoBound);
    EXPECT_EQ(plain.firstDate, kNoBound);
    EXPECT_FALSE(plain.matchPath);
    EXPECT_STREQ(plain.pattern, "*a\\\\b\\]c*");
    // A long text is kept whole, escapes and all, beyond what the 12-character field holds.
    const std::string longText(200, '\\');
    EXPECT_EQ(QuickSearchCriteria(longText, true).longPattern.size(), 402u);
    EXPECT_EQ(QuickSearchCriteria("*.txt", true).longPattern, "*.txt");
    EXPECT_EQ(QuickSearchCriteria("", true).longPattern, "");
    EXPECT_EQ(QuickSearchCriteria("", true).pattern[0], '\0');
    EXPECT_EQ(EscapeNamePatternText("*?[]\\x"), "\\*\\?\\[\\]\\\\x");
    EXPECT_TRUE(IsQuickSearchPattern("a[b"));
    EXPECT_FALSE(IsQuickSearchPattern("a]b\\c"));
    EXPECT_EQ(QuickSearchTitle("Foo bar", 3, 3), "QUICK: Foo bar");
    EXPECT_EQ(QuickSearchTitle("*.txt", 3000, 3000), "QUICK: *.txt");
    EXPECT_EQ(QuickSearchTitle("*.txt", 45693, 3000), "QUICK: *.txt (3000 of 45693)");
}

TEST(QuickSearch, WithoutLongNamesTheNamesThatBeginWithTheText) {
    const Names names{"FOO.TXT", "FOOD.TXT", "FOOBAR.C", "MYFOO.TXT", "FOO", "FOOT", "FOO.T", "FOO.TX"};
    const struct {
        const char* text;
        const char* pattern;
        Names found;
    } cases[] = {
        // The DOS star stands for one character at least: FOO itself is not found by "foo".
        {"foo", "FOO*.*", {"FOOD.TXT", "FOOBAR.C", "FOOT"}},
        {"foo.", "FOO.*", {"FOO.TXT", "FOO", "FOO.T", "FOO.TX"}},
        {"foo.t", "FOO.T*", {"FOO.TXT", "FOO.TX"}},
        {"*.txt", "*.TXT", {"FOO.TXT", "FOOD.TXT", "MYFOO.TXT"}}, // a pattern: upper case, as typed
        {"f?o", "F?O", {"FOO"}},
    };
    for (const auto& c : cases) {
        const SearchCriteria criteria = QuickSearchCriteria(c.text, false);
        EXPECT_STREQ(criteria.pattern, c.pattern) << c.text;
        EXPECT_TRUE(criteria.longPattern.empty());
        EXPECT_FALSE(criteria.longNames);
        EXPECT_EQ(Found(c.text, false, names), c.found) << c.text;
    }
}

TEST(SearchSteps, PiecesFindWhatTheWholePassFinds) {
    Catalog cat;
    cat.longNames = true;
    test::AddVolume(cat, 1, "ONE");
    for (int i = 0; i < 5000; ++i) {
        FileRecord* record = test::AddFile(cat, 1, "F" + std::to_string(i), nullptr, FileKind::File, i);
        if (i % 3 == 0) cat.Extensions().SetRealName(*record, "name-" + std::to_string(i) + ".txt");
    }
    const SearchCriteria criteria = QuickSearchCriteria("1", true);
    const SearchRun run(criteria);
    const SearchFindings whole = FindRecords(cat, run, 100, nullptr);
    ASSERT_GT(whole.found, 100);
    for (const size_t piece : {size_t(1), size_t(7), kSearchPumpStride, size_t(5000), size_t(100000)}) {
        SearchSteps steps(cat, criteria, 100);
        EXPECT_FALSE(steps.Done());
        size_t pieces = 0;
        while (!steps.Step(piece))
            ++pieces;
        EXPECT_EQ(pieces, (5000 + piece - 1) / piece - 1) << piece;
        EXPECT_EQ(steps.Tested(), 5000u);
        EXPECT_EQ(steps.Findings().rows, whole.rows) << piece;
        EXPECT_EQ(steps.Findings().found, whole.found);
        EXPECT_EQ(steps.Findings().tally.Statistics().total, whole.tally.Statistics().total);
        EXPECT_TRUE(steps.Step(piece)); // nothing more to test
        EXPECT_EQ(steps.Tested(), 5000u);
    }
}

} // namespace
} // namespace shelfmap
