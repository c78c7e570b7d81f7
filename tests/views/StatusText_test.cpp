// The status bar's texts: the row count, the selected file's size, date and time as its row shows
// them (the real size with long names, the field's without), and the catalog's name with its
// modified mark.
#include "views/StatusText.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "search/ComplexSearch.h"
#include "views/FileRowCells.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

class StatusTextTest : public ::testing::Test {
protected:
    StatusTextTest() {
        test::AddVolume(cat, 1, "FILM");
        film =
            test::AddStampedFile(cat, 1, "SUMMER~1.MP4", nullptr, 2147483647, PackStamp(1993, 3, 7, 9, 5, 0));
        cat.Extensions().SetRealName(*film, "summer film.mp4");
        cat.Extensions().SetRealSize(*film, 6'000'000'000);
    }
    Catalog cat;
    FileRecord* film = nullptr;
};

TEST_F(StatusTextTest, RowCounts) {
    const std::pair<int, const char*> cases[] = {
        {0, "0 rows"}, {1, "1 row"}, {2, "2 rows"}, {3000, "3000 rows"}};
    for (const auto& [rows, text] : cases)
        EXPECT_EQ(ComposeStatus(cat, rows, nullptr, 0).rows, text);
}

TEST_F(StatusTextTest, SelectionAsTheRowShowsIt) {
    EXPECT_EQ(ComposeStatus(cat, 1, nullptr, 0).selection, "");
    cat.longNames = false;
    EXPECT_EQ(ComposeStatus(cat, 1, film, 0).selection, "2147483647 bytes  03/07/1993  09:05:00");
    cat.longNames = true;
    EXPECT_EQ(ComposeStatus(cat, 1, film, 0).selection, "6000000000 bytes  03/07/1993  09:05:00");
    // The desktop's date order, as the row's date cell has it.
    const std::string row = RowCellsText(DiskRowCells(cat, *film, 1));
    const std::string selection = ComposeStatus(cat, 1, film, 1).selection;
    EXPECT_EQ(selection, "6000000000 bytes  07/03/1993  09:05:00");
    EXPECT_NE(row.find("07/03/1993"), std::string::npos) << row;
}

TEST_F(StatusTextTest, CatalogNameAndModifiedMark) {
    struct Case {
        std::string fileName;
        bool merged;
        bool modified;
        const char* text;
    };
    const Case cases[] = {
        {"", false, false, "New Catalog"},
        {"", false, true, "New Catalog (modified)"},
        {"", true, false, "Merged Catalog"},
        {"/home/me/disks/photos.cat", false, false, "photos.cat"},
        {"/home/me/disks/photos.cat", false, true, "photos.cat (modified)"},
        {"plain.cat", false, true, "plain.cat (modified)"},
    };
    for (const Case& c : cases) {
        cat.fileName = c.fileName;
        cat.merged = c.merged;
        cat.modified = c.modified;
        EXPECT_EQ(ComposeStatus(cat, 0, nullptr, 0).catalog, c.text) << c.fileName;
    }
}

} // namespace
} // namespace shelfmap
