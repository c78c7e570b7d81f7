// The lines of the printed catalog listing.
#include "views/CatalogListing.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {
using test::AddComment;
using test::AddVolume;

TEST(CatalogListing, TitleHeadingAndEnd) {
    EXPECT_EQ(CatalogListingTitleLine("/home/me/floppies.cat"),
              "Shelfmap Catalog Listing :- /home/me/floppies.cat");
    // The title keeps its 28-character prefix whole and cuts the name after 59 characters, so the
    // line never grows past 87.
    EXPECT_EQ(CatalogListingTitleLine(std::string(70, 'x')),
              "Shelfmap Catalog Listing :- " + std::string(59, 'x'));
    EXPECT_EQ(CatalogListingHeading(DisplayStyle::DiskData),
              "Volnum  Volume Name     Disk Size   Disk Free  Cataloged    Drive");
    EXPECT_EQ(CatalogListingHeading(DisplayStyle::DiskComments), "Volnum  Volume Name  ");
    EXPECT_EQ(CatalogListingEnd(), "End of Report");
}

TEST(CatalogListing, Rows) {
    Catalog cat;
    VolumeRecord* v = AddVolume(cat, 7, "BACKUP_DISK");
    v->diskSize = 1457664;
    // The bits of -1 read as unsigned 32-bit are 4294967295; the Copy line of the same volume
    // would show -1.
    v->freeSpace = -1; // an unmeasured drive: printed unsigned, as the listing always did
    v->catalogued = ((1994u - 1980u) << 9 | 2u << 5 | 28u) << 16;
    // The comment appears in the comments style alone; the data row below is unaffected by it.
    AddComment(cat, v, "Letters");
    VolumeRecord* w = AddVolume(cat, 8, "ABCDEFGHIJKL");
    EXPECT_EQ(CatalogListingRow(cat, *v, DisplayStyle::DiskData, 0),
              "    7   BACKUP_DISK       1457664  4294967295  02/28/1994   a:   ");
    EXPECT_EQ(CatalogListingRow(cat, *v, DisplayStyle::DiskComments, 0),
              "    7   BACKUP_DISK    =  Letters                         ");
    // Without a comment the row stops after the label column and one blank, with no "=" and no
    // padding for the missing text.
    EXPECT_EQ(CatalogListingRow(cat, *w, DisplayStyle::DiskComments, 0), "    8   ABCDEFGHIJKL ");
}

} // namespace
} // namespace shelfmap
