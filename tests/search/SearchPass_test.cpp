#include "search/SearchPass.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {
using test::AddFile;
using test::AddVolume;

TEST(SearchPass, RunKeepsItsOwnCopyOfTheCriteria) {
    Catalog cat;
    AddVolume(cat, 1, "V");
    FileRecord* dir = AddFile(cat, 1, "TXT", nullptr, FileKind::Directory);
    AddFile(cat, 1, "A.TXT", dir);
    AddFile(cat, 1, "B.DOC", nullptr);
    AddFile(cat, 1, "C.TXT", nullptr);
    SearchCriteria criteria;
    SetField(criteria.pattern, "*.TXT");
    const SearchRun run(criteria);
    SetField(criteria.pattern, "*.DOC"); // a later dialog does not change a running search
    std::vector<std::string> found;
    for (const FileRecord& r : cat.Files())
        if (run.Matches(r)) found.push_back(FieldText(r.name));
    EXPECT_EQ(found, (std::vector<std::string>{"A.TXT", "C.TXT"}));
}

SearchStatistics Tally(std::initializer_list<int32_t> sizes) {
    SearchTally tally;
    for (int32_t size : sizes) {
        FileRecord r;
        r.size = size;
        tally.Add(r);
    }
    return tally.Statistics();
}

TEST(SearchPass, Tally) {
    const struct {
        const char* what;
        std::initializer_list<int32_t> sizes;
        int64_t found, smallest, largest, average, total;
    } cases[] = {
        {"nothing", {}, 0, 0, 0, 0, 0},
        {"all empty", {0, 0, 0}, 3, 0, 0, 0, 0},
        {"one of 500", {500}, 1, 500, 500, 500, 500},
        {"average truncates", {1, 2}, 2, 1, 2, 1, 3},
        // Larger than the old start value of the smallest size: still the true smallest.
        {"all large", {150000000, 120000000}, 2, 120000000, 150000000, 135000000, 270000000},
        // The total goes past 2 GiB without wrapping.
        {"past 2 GiB", {2147483647, 2147483647}, 2, 2147483647, 2147483647, 2147483647, 4294967294},
    };
    for (const auto& c : cases) {
        const SearchStatistics s = Tally(c.sizes);
        EXPECT_EQ(s.filesFound, c.found) << c.what;
        EXPECT_EQ(s.smallest, c.smallest) << c.what;
        EXPECT_EQ(s.largest, c.largest) << c.what;
        EXPECT_EQ(s.average, c.average) << c.what;
        EXPECT_EQ(s.total, c.total) << c.what;
    }
}

} // namespace
} // namespace shelfmap
