// The index of shown names: a pass through it finds what the pass over the records finds, in the
// same order and with the same figures, for every pattern it answers and in pieces of any size;
// it forgets itself when the catalog changes.
#include "search/NameText.h"

#include "catalog/CatalogTestUtil.h"
#include "catalog/RecordNames.h"
#include "search/QuickSearch.h"
#include "search/SearchPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelfmap {
namespace {

// Names of every kind: real names in any case, beyond ASCII, composed and decomposed, names that
// only an 8.3 field gives, one with a byte beyond ASCII in that field, and directories, which
// are never found.
void FillCatalog(Catalog& cat) {
    cat.longNames = true;
    test::AddVolume(cat, 1, "ONE");
    const char* const real[] = {"Foo.txt",        "my food.md",       "FOOTER.HTML",    "über.txt",
                                "U\u0308BER.TXT", "a\\b.txt",         "notes",          "foo",
                                "x.txt",          "report final.pdf", "\u212Aelvin.txt"}; // the Kelvin sign
                                                                                          // folds to k
    const char* const fields[] = {"FOO.TXT", "README", "AB.C", "TXT", "\x81XYZ.TXT"};
    for (int round = 0; round < 300; ++round) {
        for (const char* name : real) {
            FileRecord* record = test::AddFile(cat, 1, "ALIAS~1.TXT", nullptr, FileKind::File, round);
            EXPECT_TRUE(cat.Extensions().SetRealName(*record, std::to_string(round % 7) + name));
        }
        for (const char* name : fields)
            test::AddFile(cat, 1, name, nullptr, FileKind::File, round);
        for (const char* name : real) {
            FileRecord* record = test::AddFile(cat, 1, "ALIAS~2.TXT", nullptr, FileKind::File, round);
            EXPECT_TRUE(cat.Extensions().SetRealName(*record, std::string(name) + std::to_string(round % 5)));
        }
        test::AddFile(cat, 1, "FOODIR", nullptr, FileKind::Directory);
    }
}

TEST(NameText, FindsWhatThePassFinds) {
    Catalog cat;
    FillCatalog(cat);
    NameText index(cat);
    index.Build();
    ASSERT_TRUE(index.Fits());
    EXPECT_EQ(index.Records(), cat.fileCount);
    // Patterns the index answers (one ASCII run, with or without stars) and some it leaves to the
    // pass; plain texts go through the quick search's own rule.
    const char* const texts[] = {"foo",    "FOO",   ".txt",   "t",    "a\\b",           "txt0",
                                 "über",   "ÜBER",  "kelvin", "zzz",  "1foo",           "2",
                                 "*.txt",  "*.TXT", "ab*",    "foo*", "*foo",           "notes",
                                 "3notes", "*o?t*", "[f]oo*", "*",    "*report*final*", "readme"};
    for (const char* text : texts) {
        const SearchCriteria criteria = QuickSearchCriteria(text, true);
        const SearchFindings whole = FindRecords(cat, SearchRun(criteria), 50, nullptr);
        for (const size_t piece : {size_t(1), size_t(13), kSearchPumpStride, SIZE_MAX}) {
            SearchSteps steps(cat, criteria, 50, &index);
            while (!steps.Step(piece)) {
            }
            EXPECT_EQ(steps.Tested(), cat.fileCount);
            EXPECT_EQ(steps.Findings().found, whole.found) << text << " in pieces of " << piece;
            EXPECT_EQ(steps.Findings().rows, whole.rows) << text;
            EXPECT_EQ(steps.Findings().tally.Statistics().total, whole.tally.Statistics().total) << text;
        }
    }
    // Which patterns it answers.
    EXPECT_TRUE(SearchSteps(cat, QuickSearchCriteria("foo", true), 50, &index).UsesIndex());
    EXPECT_TRUE(SearchSteps(cat, QuickSearchCriteria("*.txt", true), 50, &index).UsesIndex());
    EXPECT_TRUE(SearchSteps(cat, QuickSearchCriteria("über", true), 50, &index).UsesIndex());
    EXPECT_FALSE(SearchSteps(cat, QuickSearchCriteria("*o?t*", true), 50, &index).UsesIndex());
    EXPECT_FALSE(SearchSteps(cat, QuickSearchCriteria("*report*final*", true), 50, &index).UsesIndex());
    SearchCriteria bounded = QuickSearchCriteria("foo", true);
    bounded.minSize = 3;
    EXPECT_FALSE(SearchSteps(cat, bounded, 50, &index).UsesIndex());
    SearchCriteria path = QuickSearchCriteria("foo", true);
    path.matchPath = true;
    EXPECT_FALSE(SearchSteps(cat, path, 50, &index).UsesIndex());
}

TEST(NameText, ForgetsItselfWhenTheCatalogChanges) {
    Catalog cat;
    FillCatalog(cat);
    NameText index(cat);
    index.Build();
    EXPECT_TRUE(index.Fits());
    // Files added.
    test::AddFile(cat, 1, "NEW.TXT", nullptr);
    EXPECT_FALSE(index.Fits());
    EXPECT_FALSE(SearchSteps(cat, QuickSearchCriteria("new", true), 50, &index).UsesIndex());
    index.Build();
    EXPECT_TRUE(index.Fits());
    EXPECT_TRUE(SearchSteps(cat, QuickSearchCriteria("new", true), 50, &index).UsesIndex());
    // A record changed in place, and one deleted.
    cat.NotifyFileRecordChanged(&*cat.Files().begin());
    EXPECT_FALSE(index.Fits());
    index.Build();
    cat.DeleteVolume(1);
    EXPECT_FALSE(index.Fits());
    index.Build();
    EXPECT_TRUE(index.Fits()); // an empty catalog
    EXPECT_EQ(index.Records(), 0u);
    // Long Names switched: the DOS rule is never answered by the index.
    Catalog other;
    FillCatalog(other);
    NameText second(other);
    second.Build();
    other.longNames = false;
    EXPECT_FALSE(second.Fits());
    second.Build();
    EXPECT_FALSE(second.Fits());
}

} // namespace
} // namespace shelfmap
