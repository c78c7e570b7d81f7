/*
 * Checks the way from a catalog to the lines of a statistics listing. ComputeCatalogStatistics
 * adds up the volumes and files, CatalogStatisticsRows puts the totals into labelled rows in a
 * fixed order, and StatisticsLine writes a row as text. The number formats are checked on their
 * own first. Disk and search statistics are filled in by hand here, so for them only the rows are
 * tested, not the counting.
 */
#include "catalog/StatisticsFigures.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {
using test::AddFile;
using test::AddVolume;

TEST(StatisticsFigures, TextForms) {
    EXPECT_EQ(PercentageText(100), "100.00%");
    EXPECT_EQ(PercentageText(5.5), "5.50%");
    EXPECT_EQ(PercentageText(0), "0.00%");
    EXPECT_EQ(PercentageText(33.333333), "33.33%");
    // A megabyte is a million bytes here: 1457664 gives 1.457664, rounded to 1.46. The number is
    // padded to six characters and grows beyond that when it must, as 1234.57 does.
    EXPECT_EQ(MegabytesText(1457664), "  1.46Mb");
    EXPECT_EQ(MegabytesText(0), "  0.00Mb");
    EXPECT_EQ(MegabytesText(1234567890), "1234.57Mb");
    // A millionth below zero rounds to zero but keeps its sign.
    EXPECT_EQ(MegabytesText(-1), " -0.00Mb");
    EXPECT_EQ(NumberText(-1), "-1");
    EXPECT_EQ(NumberText(4294967294), "4294967294");
}

TEST(StatisticsFigures, EmptyCatalogGivesZeros) {
    Catalog cat;
    std::vector<std::string> lines;
    for (const StatisticsRow& row : CatalogStatisticsRows(ComputeCatalogStatistics(cat)))
        lines.push_back(StatisticsLine(row));
    // Rows with a space figure show bytes and then megabytes. The last row must be a plain 0.00%
    // although there is no total space to divide by.
    const std::vector<std::string> expected = {
        "Volumes in Catalog: 0",
        "Total Disk Space: 0   0.00Mb",
        "Total Used Space: 0   0.00Mb",
        "Total Free Space: 0   0.00Mb",
        "Total Files: 0",
        "Residency: 0.00%",
    };
    EXPECT_EQ(lines, expected);
}

TEST(StatisticsFigures, CatalogFiguresCountFilesAndMembersNotArchivesOrDirectories) {
    Catalog cat;
    VolumeRecord* a = AddVolume(cat, 1, "A");
    a->diskSize = 1457664;
    // Exactly half of volume A is free and all of B, so 728832 of 2915328 bytes are used, which is
    // the 25% expected below.
    a->freeSpace = 728832;
    VolumeRecord* b = AddVolume(cat, 2, "B");
    b->diskSize = 1457664;
    b->freeSpace = 1457664;
    FileRecord* dir = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    AddFile(cat, 1, "A.TXT", dir);
    FileRecord* zip = AddFile(cat, 1, "PKG.ZIP", dir, FileKind::ZipArchive);
    AddFile(cat, 1, "README", zip);
    AddFile(cat, 1, "INSTALL", zip);
    AddFile(cat, 2, "EMPTY.ZIP", nullptr); // an archive without recorded members is a file

    const CatalogStatistics f = ComputeCatalogStatistics(cat);
    EXPECT_EQ(f.volumes, 2);
    EXPECT_EQ(f.totalSpace, 2915328);
    EXPECT_EQ(f.freeSpace, 2186496);
    EXPECT_EQ(f.usedSpace, 728832);
    // A.TXT, README, INSTALL and EMPTY.ZIP. DOCS and PKG.ZIP are left out.
    EXPECT_EQ(f.files, 4);
    EXPECT_EQ(PercentageText(f.residency), "25.00%");
    const std::vector<StatisticsRow> rows = CatalogStatisticsRows(f);
    EXPECT_EQ(StatisticsLine(rows[1]), "Total Disk Space: 2915328   2.92Mb");
    EXPECT_EQ(rows[1].fieldId, 102);
    EXPECT_EQ(rows[1].secondFieldId, 107);
}

TEST(StatisticsFigures, SumsPastTwoGigabytesDoNotWrap) {
    Catalog cat;
    for (uint16_t n = 1; n <= 3; ++n) {
        VolumeRecord* v = AddVolume(cat, n, "BIG");
        v->diskSize = 2147483647;
        v->freeSpace = 0;
    }
    const CatalogStatistics f = ComputeCatalogStatistics(cat);
    // Three times 2147483647. The sum is past the unsigned 32-bit range as well, so wrapping of
    // either kind would show.
    EXPECT_EQ(f.totalSpace, 6442450941);
    EXPECT_EQ(PercentageText(f.residency), "100.00%");
    EXPECT_EQ(MegabytesText(f.totalSpace), "6442.45Mb");
}

TEST(StatisticsFigures, VolumesOfSizeZeroGiveNoResidency) {
    Catalog cat;
    VolumeRecord* v = AddVolume(cat, 1, "ZERO");
    // Unlike the empty catalog there is a volume, yet the total is still zero, and the share must
    // come out as 0 and not as the NaN of 0/0.
    v->diskSize = 0;
    v->freeSpace = 0;
    EXPECT_EQ(PercentageText(ComputeCatalogStatistics(cat).residency), "0.00%");
}

TEST(StatisticsFigures, DiskAndSearchRowsCarryTheDialogLabels) {
    // Fields not set here keep the defaults of the struct, and only rows with known values are
    // compared.
    DiskStatistics d;
    d.volumeNumber = 12;
    d.label = "WORK";
    d.catalogued = "03/07/1993";
    d.residency = 5.5;
    const std::vector<StatisticsRow> disk = DiskStatisticsRows(d);
    ASSERT_EQ(disk.size(), 11u);
    EXPECT_EQ(StatisticsLine(disk[0]), "Volume Number: 12");
    EXPECT_EQ(StatisticsLine(disk[1]), "Volume_Label: WORK");
    EXPECT_EQ(StatisticsLine(disk[2]), "Cataloged On: 03/07/1993");
    EXPECT_EQ(StatisticsLine(disk[10]), "Residency: 5.50%");

    SearchStatistics s;
    s.filesFound = 1;
    s.smallest = s.largest = s.average = s.total = 500;
    const std::vector<StatisticsRow> search = SearchStatisticsRows(s, "SIMPLE: *.TXT");
    EXPECT_EQ(StatisticsLine(search[0]), "Search Argument: SIMPLE: *.TXT");
    EXPECT_EQ(StatisticsLine(search[5]), "Total Size: 500");
    EXPECT_EQ(search[5].fieldId, 105);
}

} // namespace
} // namespace shelfmap
