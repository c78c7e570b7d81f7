#include "search/SearchPass.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "search/ComplexSearch.h"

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

// The bounds the pass applies before it looks at a name, each at its edges.
TEST(SearchPass, RunAppliesEveryBound) {
    const int32_t none = kNoBound;
    const auto day = [](unsigned year, unsigned month, unsigned d, unsigned hour = 0) {
        return PackStamp(year, month, d, hour, 0, 0);
    };
    const int32_t first = static_cast<int32_t>(day(1993, 1, 1));
    const int32_t last = static_cast<int32_t>(day(1993, 12, 31, 23));
    const struct {
        const char* what;
        const char* pattern;
        int32_t minSize, maxSize, firstDate, lastDate;
        FileKind kind;
        int32_t size;
        uint32_t stamp;
        bool found;
    } cases[] = {
        {"a directory, only a date given", "", none, none, first, none, FileKind::Directory, 0,
         day(1994, 1, 1), false},
        {"a directory the pattern takes", "*.*", none, none, none, none, FileKind::Directory, 0, 0, false},
        {"an archive", "", 0, none, none, none, FileKind::ZipArchive, 5, 0, true},
        {"below the smallest size", "", 100, 200, none, none, FileKind::File, 99, 0, false},
        {"the smallest size", "", 100, 200, none, none, FileKind::File, 100, 0, true},
        {"the largest size", "", 100, 200, none, none, FileKind::File, 200, 0, true},
        {"above the largest size", "", 100, 200, none, none, FileKind::File, 201, 0, false},
        {"before the first date", "", none, none, first, last, FileKind::File, 0, day(1992, 12, 31, 23),
         false},
        {"on the first date", "", none, none, first, last, FileKind::File, 0, day(1993, 1, 1), true},
        {"on the last date", "", none, none, first, last, FileKind::File, 0, day(1993, 12, 31, 23), true},
        {"after the last date", "", none, none, first, last, FileKind::File, 0, day(1994, 1, 1), false},
        {"2044 or later, after a first date", "", none, none, first, none, FileKind::File, 0, day(2050, 1, 1),
         false},
        {"2044 or later, before a last date", "", none, none, none, last, FileKind::File, 0, day(2050, 1, 1),
         true},
        {"within the bounds, not the pattern", "*.DOC", 0, none, first, none, FileKind::File, 0,
         day(1994, 1, 1), false},
        {"within the bounds and the pattern", "*.TXT", 0, none, first, none, FileKind::File, 0,
         day(1994, 1, 1), true},
    };
    for (const auto& c : cases) {
        SearchCriteria criteria;
        SetField(criteria.pattern, c.pattern);
        criteria.minSize = c.minSize;
        criteria.maxSize = c.maxSize;
        criteria.firstDate = c.firstDate;
        criteria.lastDate = c.lastDate;
        FileRecord record;
        SetField(record.name, "A.TXT");
        record.kind = c.kind;
        record.size = c.size;
        record.stamp = c.stamp;
        EXPECT_EQ(SearchRun(criteria).Matches(record), c.found) << c.what;
    }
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
