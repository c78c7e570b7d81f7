/*
 * Checks the text line a catalog row gives when copied and the order in which rows are listed.
 * Each test builds a small catalog in memory, writes the volume fields it cares about straight
 * into the record, and compares whole strings, so column widths and trailing blanks count as much
 * as the values. The sorting tests reduce the sorted rows to volume numbers, or compare two
 * records directly.
 */
#include "views/CatalogLines.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {
using test::AddComment;
using test::AddVolume;

// Packs a date into the upper 16 bits and leaves the time half zero: 1993-03-07 gives 13 << 9 | 3
// << 5 | 7 = 0x1A67, shifted to 0x1A670000. From 2044 on the year offset reaches 64 and sets the
// top bit.
constexpr uint32_t Stamp(unsigned year, unsigned month, unsigned day) {
    return ((year - 1980u) << 9 | month << 5 | day) << 16;
}

TEST(CatalogLines, DiskDataLine) {
    Catalog cat;
    VolumeRecord* v = AddVolume(cat, 3, "WORK");
    v->diskSize = 1457664;
    v->freeSpace = 1000;
    // The low half holds a time, 09:16, which must not show up in the line.
    v->catalogued = Stamp(1993, 3, 7) | 0x4A00;
    EXPECT_EQ(CatalogCopyLine(cat, *v, DisplayStyle::DiskData, 0),
              "    3 WORK            1457664       1000 03/07/1993 a:");
    EXPECT_EQ(CatalogCopyLine(cat, *v, DisplayStyle::DiskData, 1),
              "    3 WORK            1457664       1000 07/03/1993 a:");
    EXPECT_EQ(CatalogCopyLine(cat, *v, DisplayStyle::DiskData, 2),
              "    3 WORK            1457664       1000 1993/03/07 a:");
}

TEST(CatalogLines, UnmeasuredDriveAndFullLabel) {
    Catalog cat;
    // A five-digit number and a twelve-letter label fill their columns, so one blank alone
    // separates them. The sizes of -1 print signed here.
    VolumeRecord* v = AddVolume(cat, 12345, "ABCDEFGHIJKL");
    v->diskSize = -1;
    v->freeSpace = -1;
    v->catalogued = Stamp(2000, 12, 31);
    SetField(v->drive, "d:");
    EXPECT_EQ(CatalogCopyLine(cat, *v, DisplayStyle::DiskData, 0),
              "12345 ABCDEFGHIJKL         -1         -1 12/31/2000 d:");
}

TEST(CatalogLines, DiskCommentsLine) {
    Catalog cat;
    VolumeRecord* with = AddVolume(cat, 1, "GAMES");
    AddComment(cat, with, "Old games");
    VolumeRecord* without = AddVolume(cat, 2, "TOOLS");
    EXPECT_EQ(CatalogCopyLine(cat, *with, DisplayStyle::DiskComments, 0),
              "    1 GAMES          =  Old games                       ");
    EXPECT_EQ(CatalogCopyLine(cat, *without, DisplayStyle::DiskComments, 0), "    2 TOOLS        ");
}

TEST(CatalogLines, MergedViewShowsTheCatalogLetter) {
    Catalog cat;
    VolumeRecord* v = AddVolume(cat, 41, "SECOND");
    cat.merged = true;
    cat.mergeCount = 2;
    // Number 41 lies between the bounds 40 and 55, so it belongs to the second catalog, letter B,
    // and shows its number there: 41 - 40 = 1.
    cat.mergeBases[1] = 40;
    cat.mergeBases[2] = 55;
    cat.mergeBases[3] = kMergeBoundLast;
    EXPECT_EQ(CatalogCopyLine(cat, *v, DisplayStyle::DiskComments, 0), "   B1 SECOND       ");
}

std::vector<int> Numbers(const Catalog& cat, CatalogSortOrder order) {
    std::vector<int> numbers;
    for (const VolumeRecord* v : CatalogRows(cat, order))
        numbers.push_back(v->number);
    return numbers;
}

TEST(CatalogLines, SortOrdersBreakTiesByNumber) {
    Catalog cat;
    // Added out of order, with a tie for each key but the number. The two BETA rows show the tie
    // rule: 2 is added before 1 but listed after it. "beta" sorts last because labels compare by
    // character code, capitals first.
    const struct {
        uint16_t number;
        const char* label;
        int32_t free;
        uint32_t catalogued;
    } volumes[] = {
        {5, "beta", 300, Stamp(1993, 1, 1)},
        {2, "BETA", 100, Stamp(2050, 1, 1)}, // top bit set: earliest as a signed stamp
        {9, "ALPHA", 300, Stamp(1993, 1, 1)},
        {1, "BETA", 200, Stamp(1992, 6, 1)},
    };
    for (const auto& v : volumes) {
        VolumeRecord* r = AddVolume(cat, v.number, v.label);
        r->freeSpace = v.free;
        r->catalogued = v.catalogued;
    }
    EXPECT_EQ(Numbers(cat, CatalogSortOrder::ByNumber), (std::vector<int>{1, 2, 5, 9}));
    EXPECT_EQ(Numbers(cat, CatalogSortOrder::ByFreeSpace), (std::vector<int>{2, 1, 5, 9}));
    EXPECT_EQ(Numbers(cat, CatalogSortOrder::ByLabel), (std::vector<int>{9, 1, 2, 5}));
    EXPECT_EQ(Numbers(cat, CatalogSortOrder::ByCatalogued), (std::vector<int>{2, 1, 5, 9}));
}

TEST(CatalogLines, NoOrderCallsTwoVolumesEqual) {
    Catalog cat;
    VolumeRecord* a = AddVolume(cat, 1, "SAME");
    VolumeRecord* b = AddVolume(cat, 2, "SAME");
    for (CatalogSortOrder order : {CatalogSortOrder::ByNumber, CatalogSortOrder::ByFreeSpace,
                                   CatalogSortOrder::ByLabel, CatalogSortOrder::ByCatalogued}) {
        EXPECT_EQ(CompareCatalogRows(cat, *a, *b, order), -1);
        EXPECT_EQ(CompareCatalogRows(cat, *b, *a, order), 1);
    }
}

} // namespace
} // namespace shelfmap
