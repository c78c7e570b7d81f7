// Rows, lines and statistics with Long Names on and off: on, the real names, sizes and labels
// where the catalog holds them, in columns as wide as the longest; off, exactly the DOS rows.
#include "catalog/CatalogTestUtil.h"
#include "catalog/FileColumns.h"
#include "catalog/RecordNames.h"
#include "catalog/StatisticsFigures.h"
#include "common/ListingLine.h"
#include "search/ComplexSearch.h"
#include "search/SearchLines.h"
#include "views/CatalogLines.h"
#include "views/CatalogRowCells.h"
#include "views/DiskLines.h"
#include "views/FileRowCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

class LongNameRows : public ::testing::Test {
protected:
    LongNameRows() {
        volume = test::AddVolume(cat, 1, "HOLIDAY PHO");
        cat.Extensions().SetRealLabel(*volume, "holiday photos 2023");
        cat.Extensions().SetRealSpace(*volume, {64'000'000'000, 6'000'000'000});
        dir = test::AddFile(cat, 1, "PICTUR~1", nullptr, FileKind::Directory);
        cat.Extensions().SetRealName(*dir, "pictures of summer");
        film = test::AddStampedFile(cat, 1, "SUMMER~1.MP4", dir, 2147483647, stamp);
        cat.Extensions().SetRealName(*film, "summer film.mp4");
        cat.Extensions().SetRealSize(*film, 6'000'000'000);
        small = test::AddStampedFile(cat, 1, "A.TXT", dir, 5, stamp);
    }

    Catalog cat;
    const uint32_t stamp = PackStamp(1993, 3, 7, 9, 5, 0);
    VolumeRecord* volume = nullptr;
    FileRecord* dir = nullptr;
    FileRecord* film = nullptr;
    FileRecord* small = nullptr;
};

TEST_F(LongNameRows, DiskAndSearchRows) {
    const std::vector<const FileRecord*> rows{film, small};
    EXPECT_EQ(RowCellsText(DiskRowCells(cat, *film, 0, RowWidthsFor(cat, rows))),
              "[OTHER]SUMMER~1.MP4 [SIZE]2147483647  [DATE]03/07/1993 [TIME]09:05:00 [DRIVE]a: "
              "[FOLDER]PICTUR~1");
    cat.longNames = true;
    const FileRowWidths widths = RowWidthsFor(cat, rows);
    EXPECT_EQ(widths.name, 16);  // "summer film.mp4" and a blank
    EXPECT_EQ(widths.label, 20); // "holiday photos 2023" and a blank
    EXPECT_EQ(RowCellsText(DiskRowCells(cat, *film, 0, widths)),
              "[OTHER]summer film.mp4 [SIZE]6000000000  [DATE]03/07/1993 [TIME]09:05:00 [DRIVE]a: "
              "[FOLDER]pictures of summer");
    // The short name is padded to the same width, so the columns behind it line up.
    EXPECT_EQ(RowCellsText(DiskRowCells(cat, *small, 0, widths)),
              "[OTHER]A.TXT           [SIZE]        5   [DATE]03/07/1993 [TIME]09:05:00 [DRIVE]a: "
              "[FOLDER]pictures of summer");
    EXPECT_EQ(RowCellsText(SearchRowCells(cat, *small, 0, widths)),
              "[OTHER]A.TXT               1 [DISK720]holiday photos 2023 [SIZE]        5   [DATE]03/07/1993 "
              "[TIME]09:05:00 [DRIVE]a: [FOLDER]pictures of summer");
}

TEST_F(LongNameRows, CopyAndListingLines) {
    const struct {
        bool longNames;
        std::string disk;
        std::string search;
        std::string listing;
    } cases[] = {
        {false, "SUMMER~1.MP4 2147483647 03/07/1993 09:05:00 \\PICTUR~1",
         "SUMMER~1.MP4     1 HOLIDAY PHO  2147483647 03/07/1993 09:05:00 \\PICTUR~1",
         "SUMMER~1.MP4 2147483647 03/07/1993 09:05:00 a:\\PICTUR~1"},
        // Paths of real names as Linux writes them.
        {true, "summer film.mp4 6000000000 03/07/1993 09:05:00 /pictures of summer",
         "summer film.mp4     1 holiday photos 2023 6000000000 03/07/1993 09:05:00 /pictures of summer",
         "summer film.mp4 6000000000 03/07/1993 09:05:00 a:/pictures of summer"},
    };
    for (const auto& c : cases) {
        cat.longNames = c.longNames;
        EXPECT_EQ(DiskCopyLine(cat, *film, 0), c.disk);
        EXPECT_EQ(SearchCopyLine(cat, *film, 0), c.search);
        EXPECT_EQ(DiskListingRow(cat, *film, "a:", 0), c.listing);
    }
}

// The Copy lines of a list (the windows' Copy, `shelfmap files` and `search`) line up their columns
// on the widest name, size and label of the list, as the rows of the windows do; with long names
// off they are the lines of one row alone, a ten-digit size pushing its line along as it always
// did.
TEST_F(LongNameRows, LinesOfAListLineUp) {
    FileRecord* wide = test::AddStampedFile(cat, 1, "_____~1.TXT", dir, 7, stamp);
    cat.Extensions().SetRealName(*wide, "\u65e5\u672c\u8a9e\u306e\u30d5\u30a1\u30a4\u30eb.txt");
    const std::vector<const FileRecord*> rows{film, small, wide};
    const struct {
        bool longNames;
        FileColumns columns;
    } cases[] = {
        {false, {12, 8, 12}},
        // "日本語のファイル.txt": 8 characters of two columns and 4 of one (16 columns, 28 bytes).
        {true, {20, 10, 19}},
    };
    for (const auto& c : cases) {
        cat.longNames = c.longNames;
        const FileColumns columns = FileColumnsOf(cat, rows);
        EXPECT_EQ(columns.name, c.columns.name) << c.longNames;
        EXPECT_EQ(columns.size, c.columns.size) << c.longNames;
        EXPECT_EQ(columns.label, c.columns.label) << c.longNames;
        for (const FileRecord* row : rows) {
            const std::string disk = DiskCopyLine(cat, *row, 0, columns);
            const std::string search = SearchCopyLine(cat, *row, 0, columns);
            if (!c.longNames) {
                EXPECT_EQ(disk, DiskCopyLine(cat, *row, 0));
                EXPECT_EQ(search, SearchCopyLine(cat, *row, 0));
                continue;
            }
            // The date starts in the same column of every line: name, blank, size, blank (and in
            // a search line the volume's number text and label between).
            EXPECT_EQ(DisplayWidth(disk.substr(0, disk.find("03/07/1993"))), 20 + 1 + 10 + 1) << disk;
            EXPECT_EQ(DisplayWidth(search.substr(0, search.find("03/07/1993"))),
                      20 + 1 + 5 + 1 + 19 + 1 + 10 + 1)
                << search;
        }
    }
    // The least widths are the DOS ones: a list of short names gives the lines of one row.
    cat.longNames = true;
    EXPECT_EQ(DiskCopyLine(cat, *small, 0, FileColumnsOf(cat, {small})), DiskCopyLine(cat, *small, 0));
}

// A catalog without real values and without lower-case names gives the same lines either way,
// but for the paths' separators: "\" as DOS writes them, "/" with long names.
TEST_F(LongNameRows, PlainCatalogGivesTheSameLines) {
    Catalog plain;
    test::AddVolume(plain, 3, "WORK");
    FileRecord* docs = test::AddFile(plain, 3, "DOCS", nullptr, FileKind::Directory);
    FileRecord* file = test::AddStampedFile(plain, 3, "README.TXT", docs, 1200, stamp);
    std::vector<std::string> lines[2];
    for (const bool longNames : {false, true}) {
        plain.longNames = longNames;
        lines[longNames] = {DiskCopyLine(plain, *file, 0),
                            SearchCopyLine(plain, *file, 0),
                            SearchListingRow(plain, *file, 0),
                            DiskListingRow(plain, *file, "a:", 0),
                            CatalogCopyLine(plain, *plain.FindVolume(3), DisplayStyle::DiskData, 0),
                            RowCellsText(SearchRowCells(plain, *file, 0, RowWidthsFor(plain, {file}))),
                            RowCellsText(CatalogRowCells(plain, *plain.FindVolume(3), DisplayStyle::DiskData,
                                                         0, CatalogColumnWidthsFor(plain)))};
    }
    std::vector<std::string> slashed = lines[0];
    for (std::string& line : slashed)
        std::replace(line.begin(), line.end(), '\\', '/');
    EXPECT_EQ(lines[1], slashed);
    EXPECT_NE(lines[0], lines[1]);
}

TEST_F(LongNameRows, CatalogRowsAndStatistics) {
    EXPECT_EQ(CatalogCopyLine(cat, *volume, DisplayStyle::DiskData, 0).substr(0, 41),
              "    1 HOLIDAY PHO     1457664       1000 ");
    EXPECT_DOUBLE_EQ(ComputeCatalogStatistics(cat).residency, (1457664.0 - 1000) / 1457664.0 * 100);
    EXPECT_EQ(ComputeDiskStatistics(cat, 1, 0).largest, 2147483647);
    cat.longNames = true;
    EXPECT_EQ(CatalogCopyLine(cat, *volume, DisplayStyle::DiskData, 0).substr(0, 49),
              "    1 holiday photos 2023 64000000000 6000000000 ");
    // The sizes take the digits of the largest (11), in cells two wider.
    const std::string row = "    1 [DISK720]holiday photos 2023 [SIZE]64000000000  [FREE] 6000000000  [DATE]";
    EXPECT_EQ(
        RowCellsText(CatalogRowCells(cat, *volume, DisplayStyle::DiskData, 0, CatalogColumnWidthsFor(cat)))
            .substr(0, row.size()),
        row);
    const CatalogStatistics figures = ComputeCatalogStatistics(cat);
    EXPECT_EQ(figures.totalSpace, 64'000'000'000);
    EXPECT_EQ(figures.usedSpace, 58'000'000'000);
    EXPECT_DOUBLE_EQ(figures.residency, 58.0 / 64.0 * 100);
    const DiskStatistics disk = ComputeDiskStatistics(cat, 1, 0);
    EXPECT_EQ(disk.label, "holiday photos 2023");
    EXPECT_EQ(disk.largest, 6'000'000'000);
    EXPECT_EQ(disk.smallest, 5);
}

TEST_F(LongNameRows, SortOrdersUseTheShownNamesAndSizes) {
    FileRecord* gz = test::AddStampedFile(cat, 1, "BACKUP~1.GZ", dir, 7, stamp);
    cat.Extensions().SetRealName(*gz, "backup.tar.gz");
    const auto sorted = [this](DiskSortOrder order) {
        std::vector<const FileRecord*> rows = DiskRecords(cat, 1);
        SortDiskRows(cat, rows, order);
        std::vector<std::string> names;
        for (const FileRecord* r : rows)
            names.push_back(std::string(RecordName(cat, *r)));
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(sorted(DiskSortOrder::ByName), (Names{"A.TXT", "BACKUP~1.GZ", "SUMMER~1.MP4"}));
    EXPECT_EQ(sorted(DiskSortOrder::ByExtension), (Names{"BACKUP~1.GZ", "SUMMER~1.MP4", "A.TXT"}));
    cat.longNames = true;
    EXPECT_EQ(sorted(DiskSortOrder::ByName), (Names{"A.TXT", "backup.tar.gz", "summer film.mp4"}));
    // Upper and lower case alike: gz, mp4, TXT.
    EXPECT_EQ(sorted(DiskSortOrder::ByExtension), (Names{"backup.tar.gz", "summer film.mp4", "A.TXT"}));
    EXPECT_EQ(sorted(DiskSortOrder::BySize), (Names{"A.TXT", "backup.tar.gz", "summer film.mp4"}));
}

} // namespace
} // namespace shelfmap
