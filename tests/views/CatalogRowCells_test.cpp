// The cells of a catalog window row in both display styles.
#include "views/CatalogRowCells.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {
using test::AddComment;
using test::AddVolume;

// Date in the upper half, time in the lower: 1994-02-28 09:05 gives 0x1C5C and 9 << 11 | 5 << 5 =
// 0x48A0. The seconds bits stay zero, hence the ":00" in the expected row.
constexpr uint32_t Stamp(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute) {
    return ((year - 1980u) << 9 | month << 5 | day) << 16 | (hour << 11 | minute << 5);
}

TEST(CatalogRowCells, DiskDataRow) {
    Catalog cat;
    VolumeRecord* v = AddVolume(cat, 7, "BACKUP_DISK");
    v->diskSize = 1457664;
    v->freeSpace = 2048;
    v->catalogued = Stamp(1994, 2, 28, 9, 5);
    SetField(v->drive, "b:");
    // RowCellsText flattens the cells into one string with each icon as a bracketed name, so one
    // comparison covers order, icons and padding.
    EXPECT_EQ(
        RowCellsText(CatalogRowCells(cat, *v, DisplayStyle::DiskData, 1)),
        "    7 [DISK720]BACKUP_DISK  [SIZE]   1457664  [FREE]      2048  [DATE]28/02/1994 [TIME]09:05:00 "
        "[DRIVE]b: ");
}

TEST(CatalogRowCells, DiskCommentsRowWithAndWithoutComment) {
    Catalog cat;
    VolumeRecord* with = AddVolume(cat, 1, "GAMES");
    AddComment(cat, with, "Old games");
    VolumeRecord* without = AddVolume(cat, 2, "ABCDEFGHIJKL");
    // The comment is padded to 32 characters, 9 + 23; a volume without one gets neither the icon
    // nor the blanks.
    EXPECT_EQ(RowCellsText(CatalogRowCells(cat, *with, DisplayStyle::DiskComments, 0)),
              "    1 [DISK720]GAMES        [QMARK]Old games" + std::string(23, ' '));
    EXPECT_EQ(RowCellsText(CatalogRowCells(cat, *without, DisplayStyle::DiskComments, 0)),
              "    2 [DISK720]ABCDEFGHIJKL ");
}

TEST(CatalogRowCells, NegativeSizesOfAnUnmeasuredDrive) {
    Catalog cat;
    VolumeRecord* v = AddVolume(cat, 3, "X");
    v->diskSize = -1;
    v->freeSpace = -1;
    const auto cells = CatalogRowCells(cat, *v, DisplayStyle::DiskData, 0);
    // ASSERT stops the test here, since indexing a shorter vector below would be undefined.
    ASSERT_GE(cells.size(), 7u);
    EXPECT_EQ(cells[4].text, "        -1");
    // The cell is two wider than its ten-character text.
    EXPECT_EQ(cells[4].width, 12);
}

} // namespace
} // namespace shelfmap
