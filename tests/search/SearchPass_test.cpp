/*
 * Exercises the search from a single record up to a whole pass over a small catalog built in
 * memory. Criteria go into a SearchRun, which judges records one at a time, either directly
 * through Matches or inside FindRecords, which gathers rows, a count of finds and a tally of their
 * sizes. ArchiveMembers returns the same kind of findings for an archive record without taking
 * criteria. Rows and finds are checked separately because a limit shortens the rows and leaves the
 * count and the tally whole. The tests share no catalog, and where progress matters the scripted
 * progress is set up before OpenProgress is called.
 */
#include "search/SearchPass.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "common/Progress.h"
#include "search/ComplexSearch.h"
#include "support/ScriptedProgress.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {
using test::AddFile;
using test::AddVolume;

// If the run only referred to the caller's criteria, the change to *.DOC would make B.DOC the one
// find. A.TXT lies inside a directory and is still found, since its own name is what the pattern
// is held against.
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
    // The finds are collected in catalog order and compared as a vector, so a different order
    // fails as well as a different set.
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
    // Bounds are signed while a record's stamp is unsigned, hence the casts. Both 1993 values fit
    // in the signed range, so these bounds stay positive.
    const int32_t first = static_cast<int32_t>(day(1993, 1, 1));
    const int32_t last = static_cast<int32_t>(day(1993, 12, 31, 23));
    const struct {
        const char* what;
        const char* pattern;
        // Both ends of a range are inclusive: with 100 to 200, sizes 100 and 200 are found, 99 and
        // 201 are not. kNoBound leaves its side open, as in the archive row, where size 5 passes a
        // minimum of 0 with no maximum. The two rows for 2050 fit a signed comparison in which so
        // late a stamp counts as negative: it falls below a first date of 1993, yet passes a last
        // date of 1993.
        int32_t minSize, maxSize, firstDate, lastDate;
        FileKind kind;
        int32_t size;
        uint32_t stamp;
        // A directory is expected to be refused even when its date lies within the bounds or *.*
        // covers its name; an archive is judged like a file.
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
        // The name is the same in every case, so *.TXT takes it and *.DOC refuses it whatever the
        // bounds say.
        SetField(record.name, "A.TXT");
        record.kind = c.kind;
        record.size = c.size;
        record.stamp = c.stamp;
        EXPECT_EQ(SearchRun(criteria).Matches(record), c.found) << c.what;
    }
}

SearchStatistics Tally(std::initializer_list<int32_t> sizes) {
    SearchTally tally;
    for (int32_t size : sizes)
        tally.Add(size);
    return tally.Statistics();
}

// With no sizes added every figure must be 0, including the average, which has no count to divide
// by. The average is integer division: sizes 1 and 2 total 3, and 3 / 2 gives 1.
TEST(SearchPass, Tally) {
    const struct {
        const char* what;
        std::initializer_list<int32_t> sizes;
        // The expected values are 64-bit because twice 2147483647 is 4294967294, beyond what a
        // 32-bit signed total can hold.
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

namespace shelfmap {
namespace {

// Rows are pointers to records, so this must be called while the catalog is alive. The names are
// copied into strings, which compare by content.
std::vector<std::string> RowNames(const SearchFindings& findings) {
    std::vector<std::string> names;
    for (const FileRecord* r : findings.rows)
        names.push_back(FieldText(r->name));
    return names;
}

// Five text files among a directory and other files: every find counts, only the first `limit`
// become rows, in catalog order.
TEST(SearchPass, FindRecordsKeepsTheFirstRowsAndCountsEveryFind) {
    Catalog cat;
    test::AddVolume(cat, 1, "V");
    test::AddFile(cat, 1, "TXT", nullptr, FileKind::Directory);
    for (const char* name : {"E.TXT", "B.DOC", "D.TXT", "C.TXT", "A.TXT", "F.TXT"})
        test::AddFile(cat, 1, name, nullptr, FileKind::File, 10);
    SearchCriteria criteria;
    SetField(criteria.pattern, "*.TXT");
    const SearchRun run(criteria);
    // The limits lie at, above and below the five finds, and at zero. The names are deliberately
    // out of alphabetical order in the catalog, so a sorted result would fail.
    const struct {
        size_t limit;
        std::vector<std::string> rows;
    } cases[] = {
        {5, {"E.TXT", "D.TXT", "C.TXT", "A.TXT", "F.TXT"}},
        {6, {"E.TXT", "D.TXT", "C.TXT", "A.TXT", "F.TXT"}},
        {4, {"E.TXT", "D.TXT", "C.TXT", "A.TXT"}},
        {0, {}},
    };
    for (const auto& c : cases) {
        // A null display runs the pass without progress, which leaves nothing to cancel it.
        const SearchFindings findings = FindRecords(cat, run, c.limit, nullptr);
        EXPECT_EQ(RowNames(findings), c.rows) << c.limit;
        EXPECT_EQ(findings.found, 5) << c.limit;
        // Five finds of 10 bytes give 50 even at limit 0, so the tally has to be fed from the
        // finds and not from the rows.
        EXPECT_EQ(findings.tally.Statistics().total, 50) << c.limit;
        EXPECT_FALSE(findings.cancelled);
    }
}

// With a progress display every record (directories too) counts towards the percentage, Pump is
// asked before the first record and then once a stride, and a cancel stops the pass there.
TEST(SearchPass, FindRecordsReportsProgressAndStopsAtCancel) {
    Catalog cat;
    test::AddVolume(cat, 1, "V");
    const size_t stride = kSearchPumpStride;
    // The directory is the first record and the files fill the rest, so exactly four strides hold
    // 4 * stride - 1 files that match.
    const size_t records = 4 * stride;
    test::AddFile(cat, 1, "DIR", nullptr, FileKind::Directory);
    for (size_t i = 1; i < records; ++i)
        test::AddFile(cat, 1, "F" + std::to_string(i) + ".TXT", nullptr);
    SearchCriteria criteria;
    SetField(criteria.pattern, "*.TXT");
    const SearchRun run(criteria);
    {
        // The scripted progress has to exist before OpenProgress, since the display opened next is
        // the one it reports as Opened()[0]. The braces end its life before the cancel cases set
        // up their own.
        test::ScriptedProgress progress;
        std::unique_ptr<Progress> display = OpenProgress(1);
        const SearchFindings findings = FindRecords(cat, run, records, display.get());
        EXPECT_FALSE(findings.cancelled);
        EXPECT_EQ(findings.found, int64_t(records - 1));
        // Pump comes before records 0, stride, 2 * stride and 3 * stride, which matches 0, 25, 50
        // and 75 percent; 100 belongs to the end of the pass.
        EXPECT_EQ(progress.Opened()[0].percents, (std::vector<int16_t>{0, 25, 50, 75, 100}));
        EXPECT_EQ(progress.Opened()[0].pumps, 5); // four strides and the last PumpAll
        EXPECT_EQ(progress.Opened()[0].pumpAlls, 1);
    }
    // A cancel at pump n leaves the finds of the n - 1 strides already looked at. At pump 5 all
    // records have been looked at, so the findings are complete and still marked cancelled.
    const struct {
        int cancelAt;
        int64_t found;
    } cases[] = {
        {1, 0},                    // before the first record
        {2, int64_t(stride - 1)},  // one stride looked at, the directory among it
        {5, int64_t(records - 1)}, // the last PumpAll after the loop still cancels
    };
    for (const auto& c : cases) {
        test::ScriptedProgress progress;
        progress.CancelAtPump(c.cancelAt);
        std::unique_ptr<Progress> display = OpenProgress(1);
        const SearchFindings findings = FindRecords(cat, run, records, display.get());
        EXPECT_TRUE(findings.cancelled) << c.cancelAt;
        EXPECT_EQ(findings.found, c.found) << c.cancelAt;
        // What was found before the cancel stays in the rows. The limit equals the number of
        // records, so it never cuts them and both counts must agree.
        EXPECT_EQ(int64_t(findings.rows.size()), c.found) << c.cancelAt;
    }
}

// The members of an archive are the records right behind it that it holds; the listing stops at
// the first record that is not one of them, and the limit bounds the rows only.
TEST(SearchPass, ArchiveMembersAreTheRecordsBehindTheArchive) {
    Catalog cat;
    test::AddVolume(cat, 1, "V");
    // The pointer is used again after more records are added, so the catalog must not move its
    // records. The order of the AddFile calls matters too, because members are recognised by
    // following their archive directly.
    FileRecord* zip = test::AddFile(cat, 1, "PKG.ZIP", nullptr, FileKind::ZipArchive, 900);
    test::AddFile(cat, 1, "one.txt", zip, FileKind::File, 100);
    test::AddFile(cat, 1, "two.txt", zip, FileKind::File, 200);
    test::AddFile(cat, 1, "AFTER.TXT", nullptr, FileKind::File, 5);
    FileRecord* empty = test::AddFile(cat, 1, "EMPTY.ARJ", nullptr, FileKind::ArjArchive);
    EXPECT_EQ(RowNames(ArchiveMembers(cat, *zip, 10)), (std::vector<std::string>{"one.txt", "two.txt"}));
    const SearchFindings limited = ArchiveMembers(cat, *zip, 1);
    EXPECT_EQ(RowNames(limited), (std::vector<std::string>{"one.txt"}));
    EXPECT_EQ(limited.found, 2);
    // The average covers both members although only one became a row: (100 + 200) / 2 is 150.
    // Counting the archive's own 900 bytes as well would give 400.
    EXPECT_EQ(limited.tally.Statistics().average, 150);
    EXPECT_EQ(ArchiveMembers(cat, *empty, 10).found, 0); // the last record: nothing behind it
}

} // namespace
} // namespace shelfmap
