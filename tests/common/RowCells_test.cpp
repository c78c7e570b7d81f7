// Cell texts of the owner-drawn rows: padded to their width, never cut.
#include "common/RowCells.h"

#include "common/ListingLine.h"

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
        {"ABCDEFGHIJKL", 13, "ABCDEFGHIJKL "}, // a full label still leaves one blank in its cell
        {"ABCDEFG", 4, "ABCDEFG"},             // longer than the cell: whole, not cut
        {"", 0, ""},
        {"x", 40, "x" + std::string(32, ' ')}, // at most 32 blanks are appended
    };
    for (const Case& t : cases)
        EXPECT_EQ(PadCellText(t.text, t.width), t.padded) << t.text << "/" << t.width;
    EXPECT_EQ(PadCellText(std::string(120, 'a'), 10).size(), kCellTextMax);
    EXPECT_EQ(PadCellText(std::string(90, 'a'), 120).size(), kCellTextMax);
}

// A cell is padded to its width in columns: a wide or composed name leaves the cells behind it
// where an ASCII name of as many columns leaves them.
TEST(RowCells, PadCellTextCountsColumns) {
    const std::string ascii = "Ubersicht 2024.txt";
    const std::string names[] = {
        ascii,
        "\xC3\x9C"
        "bersicht 2024.txt", // Ü composed
        "U\xCC\x88"
        "bersicht 2024.txt",                                          // Ü decomposed
        "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97s 2024.txt", // four wide ideographs and an s
    };
    for (const bool whole : {false, true})
        for (const std::string& name : names) {
            const std::string padded = PadCellText(name, 25, whole);
            EXPECT_EQ(DisplayWidth(padded), 25u) << name;
            EXPECT_EQ(padded.substr(name.size()), std::string(7, ' ')) << name;
        }
}

TEST(RowCells, RowText) {
    EXPECT_EQ(RowCellsText({TextCell("1", 3), IconCell("DATE"), TextCell("x", 2), WideIconCell("DRIVE")}),
              "1  [DATE]x [DRIVE]");
}

} // namespace
} // namespace shelfmap
