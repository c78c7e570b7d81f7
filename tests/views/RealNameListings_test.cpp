// Listings of real names: columns laid out by display width, labels written safely in every
// listing, the printed catalog listing with real labels and sizes, and the case-insensitive
// name and extension orders.
#include "catalog/CatalogTestUtil.h"
#include "catalog/RecordNames.h"
#include "common/ListingLine.h"
#include "search/ComplexSearch.h"
#include "search/SearchLines.h"
#include "views/CatalogLines.h"
#include "views/CatalogListing.h"
#include "views/CatalogRowCells.h"
#include "views/DiskLines.h"
#include "views/FileRowCells.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace shelfmap {
namespace {

const uint32_t kStamp = PackStamp(1993, 3, 7, 9, 5, 0);

// The display column at which `part` starts in a line (its first occurrence).
size_t ColumnOf(const std::string& line, const std::string& part) {
    const size_t at = line.find(part);
    EXPECT_NE(at, std::string::npos) << part << " not in " << line;
    return at == std::string::npos ? 0 : DisplayWidth(line.substr(0, at));
}

// Names of 18 columns each, written in bytes of different counts: the columns behind them must
// start where they start behind the ASCII one, in every line and row.
TEST(RealNameListings, WideAndComposedNamesKeepTheColumns) {
    const std::vector<std::string> names = {
        "Ubersicht 2024.txt",
        "\xC3\x9C"
        "bersicht 2024.txt", // Ü composed
        "U\xCC\x88"
        "bersicht 2024.txt",                                          // Ü decomposed
        "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97s 2024.txt", // four wide ideographs and an s
        "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3\xEF\xBC\xA4s 2024.txt", // four fullwidth letters and an s
    };
    Catalog cat;
    VolumeRecord* volume = test::AddVolume(cat, 1, "PHOTOS");
    cat.Extensions().SetRealLabel(*volume, "\xE5\x86\x99\xE7\x9C\x9F photos"); // 写真 photos: 11 columns
    FileRecord* dir = test::AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    std::vector<const FileRecord*> rows;
    for (size_t i = 0; i < names.size(); ++i) {
        FileRecord* file =
            test::AddStampedFile(cat, 1, "FILE" + std::to_string(i) + ".TXT", dir, 4096, kStamp);
        cat.Extensions().SetRealName(*file, names[i]);
        rows.push_back(file);
    }
    cat.longNames = true;
    const FileRowWidths widths = RowWidthsFor(cat, rows);
    EXPECT_EQ(widths.name, 19);
    EXPECT_EQ(widths.label, 13);
    const struct {
        const char* what;
        std::function<std::string(const FileRecord&)> line;
        std::string after;   // a text behind the name whose column must not move
        size_t labelToAfter; // columns from the label's start to it: the label's column (0: none)
    } lines[] = {
        {"disk copy", [&](const FileRecord& r) { return DiskCopyLine(cat, r, 0); }, "4096", 0},
        {"search copy", [&](const FileRecord& r) { return SearchCopyLine(cat, r, 0); }, "4096", 12 + 1 + 4},
        {"disk listing", [&](const FileRecord& r) { return DiskListingRow(cat, r, "a:", 0); }, "4096", 0},
        {"search listing", [&](const FileRecord& r) { return SearchListingRow(cat, r, 0); }, "4096", 13 + 4},
        {"disk row", [&](const FileRecord& r) { return RowCellsText(DiskRowCells(cat, r, 0, widths)); },
         "[SIZE]", 0},
        {"search row", [&](const FileRecord& r) { return RowCellsText(SearchRowCells(cat, r, 0, widths)); },
         "[SIZE]", 13},
    };
    for (const auto& l : lines) {
        const std::string first = l.line(*rows[0]);
        const size_t expected = ColumnOf(first, l.after);
        for (const FileRecord* row : rows)
            EXPECT_EQ(ColumnOf(l.line(*row), l.after), expected) << l.what;
        // The volume's label, of wide letters too, is padded by its columns as well.
        if (l.labelToAfter != 0) {
            EXPECT_EQ(expected - ColumnOf(first, "\xE5\x86\x99"), l.labelToAfter) << l.what << ": " << first;
        }
    }
}

// A label with control characters (a newline, an escape, a C1 control) is written as "?" in
// every listing, with long names on and off: it can neither forge a line nor reach the terminal.
TEST(RealNameListings, LabelsWithControlCharactersAreShownSafely) {
    Catalog cat;
    VolumeRecord* volume = test::AddVolume(cat, 1,
                                           "EV\nIL\x1B"
                                           "c");
    test::AddComment(cat, volume, "a\nb");
    cat.Extensions().SetRealLabel(*volume, "EV\nIL\x1B"
                                           "c real\xC2\x9B");
    FileRecord* file = test::AddStampedFile(cat, 1, "A.TXT", nullptr, 10, kStamp);
    const auto safe = [](const std::string& line) {
        for (char c : line)
            if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
        return line.find("\xC2\x9B") == std::string::npos;
    };
    for (const bool longNames : {false, true}) {
        cat.longNames = longNames;
        const std::string shown = longNames ? "EV?IL?c real?" : "EV?IL?c";
        const std::vector<std::string> lines = {
            CatalogCopyLine(cat, *volume, DisplayStyle::DiskData, 0),
            CatalogCopyLine(cat, *volume, DisplayStyle::DiskComments, 0),
            CatalogListingRow(cat, *volume, DisplayStyle::DiskData, 0, CatalogColumnWidthsFor(cat)),
            CatalogListingRow(cat, *volume, DisplayStyle::DiskComments, 0, CatalogColumnWidthsFor(cat)),
            RowCellsText(
                CatalogRowCells(cat, *volume, DisplayStyle::DiskComments, 0, CatalogColumnWidthsFor(cat))),
            SearchCopyLine(cat, *file, 0),
            SearchListingRow(cat, *file, 0),
            RowCellsText(SearchRowCells(cat, *file, 0, RowWidthsFor(cat, {file}))),
        };
        for (const std::string& line : lines) {
            EXPECT_TRUE(safe(line)) << longNames << ": " << line;
            EXPECT_NE(line.find(shown), std::string::npos) << longNames << ": " << line;
        }
    }
    // The printed title lines repeat the window's title, which names the volume's label.
    const std::string title = cat.VolumeTitle(*volume);
    for (const std::string& line :
         {DiskListingTitleLine(title), SearchListingTitleLine(title), CatalogListingTitleLine(title)}) {
        EXPECT_TRUE(safe(line)) << line;
        EXPECT_NE(line.find("EV?IL?c"), std::string::npos) << line;
    }
}

// With long names the printed catalog listing shows what the window shows: the real label, disk
// size and free space, in columns as wide as the catalog's largest, under a heading that fits.
TEST(RealNameListings, PrintedCatalogListingFollowsLongNames) {
    Catalog cat;
    VolumeRecord* big = test::AddVolume(cat, 1, "DATA");
    cat.Extensions().SetRealLabel(*big, "data disk 2024");
    cat.Extensions().SetRealSpace(*big, {270553174016, 81900367872});
    big->diskSize = 2147483647;
    big->freeSpace = 2147483647;
    VolumeRecord* small = test::AddVolume(cat, 2, "FLOPPY");
    small->catalogued = kStamp;
    EXPECT_EQ(
        CatalogListingRow(cat, *big, DisplayStyle::DiskData, 0, CatalogColumnWidthsFor(cat)).substr(0, 45),
        "    1   DATA           2147483647  2147483647");
    cat.longNames = true;
    const CatalogColumnWidths widths = CatalogColumnWidthsFor(cat);
    const std::string heading = CatalogListingHeading(DisplayStyle::DiskData, widths);
    const std::string row1 = CatalogListingRow(cat, *big, DisplayStyle::DiskData, 0, widths);
    const std::string row2 = CatalogListingRow(cat, *small, DisplayStyle::DiskData, 0, widths);
    EXPECT_EQ(row1.substr(0, 53), "    1   data disk 2024   270553174016   81900367872  ");
    EXPECT_EQ(row2.substr(0, 53), "    2   FLOPPY                1457664          1000  ");
    // The sizes end under the end of their headings.
    EXPECT_EQ(heading.find("Disk Size") + 9, row1.find("270553174016") + 12);
    EXPECT_EQ(heading.find("Disk Free") + 9, row1.find("81900367872") + 11);
    EXPECT_EQ(heading.find("Cataloged"), row2.find("03/07/1993"));
}

// With long names the name and extension orders take upper and lower case alike (composed and
// decomposed too), in both windows; with long names off they stay byte by byte.
TEST(RealNameListings, NameAndExtensionOrdersIgnoreCase) {
    Catalog cat;
    test::AddVolume(cat, 1, "WORK");
    const struct {
        const char* dos;
        const char* real; // nullptr: the DOS name is the name
    } files[] = {
        {"HELLO.SH", nullptr},
        {"RUNME~1.SH", "run me.sh"},
        {"README", nullptr},
        {"ZETA.TXT", nullptr},
        {"UBERSI~1.TXT", "\xC3\xBC"
                         "bersicht.txt"},
        {"UBERSI~2.TXT", "U\xCC\x88"
                         "bersicht.TXT"},
        {"ALPHA~1.TXT", "alpha.txt"},
        {"NOTES.DOC", nullptr},
    };
    for (const auto& f : files) {
        FileRecord* record = test::AddStampedFile(cat, 1, f.dos, nullptr, 1, kStamp);
        if (f.real != nullptr) cat.Extensions().SetRealName(*record, f.real);
    }
    using Names = std::vector<std::string>;
    const auto disk = [&cat](DiskSortOrder order) {
        std::vector<const FileRecord*> rows = DiskRecords(cat, 1);
        SortDiskRows(cat, rows, order);
        Names names;
        for (const FileRecord* r : rows)
            names.emplace_back(RecordName(cat, *r));
        return names;
    };
    const auto search = [&cat](SearchSortOrder order) {
        std::vector<const FileRecord*> rows = DiskRecords(cat, 1);
        SortSearchRows(cat, rows, order);
        Names names;
        for (const FileRecord* r : rows)
            names.emplace_back(RecordName(cat, *r));
        return names;
    };
    const std::string composed = "\xC3\xBC"
                                 "bersicht.txt",
                      decomposed = "U\xCC\x88"
                                   "bersicht.TXT";
    const struct {
        bool longNames;
        Names byName;
        Names byExtension;
    } cases[] = {
        {false,
         {"ALPHA~1.TXT", "HELLO.SH", "NOTES.DOC", "README", "RUNME~1.SH", "UBERSI~1.TXT", "UBERSI~2.TXT",
          "ZETA.TXT"},
         {"README", "NOTES.DOC", "HELLO.SH", "RUNME~1.SH", "ALPHA~1.TXT", "UBERSI~1.TXT", "UBERSI~2.TXT",
          "ZETA.TXT"}},
        // Names that fold alike (the two Übersicht) by their bytes: "U" before "ü"; extensions that
        // fold alike by name.
        {true,
         {"alpha.txt", "HELLO.SH", "NOTES.DOC", "README", "run me.sh", "ZETA.TXT", decomposed, composed},
         {"README", "NOTES.DOC", "HELLO.SH", "run me.sh", "alpha.txt", "ZETA.TXT", decomposed, composed}},
    };
    for (const auto& c : cases) {
        cat.longNames = c.longNames;
        EXPECT_EQ(disk(DiskSortOrder::ByName), c.byName) << c.longNames;
        EXPECT_EQ(search(SearchSortOrder::ByName), c.byName) << c.longNames;
        EXPECT_EQ(disk(DiskSortOrder::ByExtension), c.byExtension) << c.longNames;
        EXPECT_EQ(search(SearchSortOrder::ByExtension), c.byExtension) << c.longNames;
    }
}

} // namespace
} // namespace shelfmap
