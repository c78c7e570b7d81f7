// Cell texts of the owner-drawn rows: padded to their width, never cut.
#include "common/RowCells.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

TEST(RowCells, PadCellText) {
    struct Case {
        std::string text;
        int width;
        std::string padded;
    };
    const Case cases[] = {
        {"AB", 5, "AB   "},
        {"ABCDEFGHIJKL", 13, "ABCDEFGHIJKL "},  // a full label still leaves one blank in its cell
        {"ABCDEFG", 4, "ABCDEFG"},              // longer than the cell: whole, not cut
        {"", 0, ""},
        {"x", 40, "x" + std::string(32, ' ')},  // at most 32 blanks are appended
    };
    for (const Case& t : cases) EXPECT_EQ(PadCellText(t.text, t.width), t.padded) << t.text << "/" << t.width;
    EXPECT_EQ(PadCellText(std::string(120, 'a'), 10).size(), kCellTextMax);
    EXPECT_EQ(PadCellText(std::string(90, 'a'), 120).size(), kCellTextMax);
}

TEST(RowCells, RowText) {
    EXPECT_EQ(RowCellsText({TextCell("1", 3), IconCell("DATE"), TextCell("x", 2), WideIconCell("DRIVE")}),
              "1  [DATE]x [DRIVE]");
}

} // namespace
} // namespace shelfmap
