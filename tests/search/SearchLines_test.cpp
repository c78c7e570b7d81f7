/*
 * Checks the text lines made from search results and the orders in which results are sorted. Each
 * test builds a small catalog of volumes, directories and files, then compares whole lines
 * character by character, since their columns are fixed in width, or compares the sequence of
 * record pointers after a sort. The lines come in two layouts, one for copying and one for a
 * listing with its own heading. The name sort gets the closest look: it is held against a plain
 * stable sort by CompareSearchRows, so the two must agree on ties as well as on order.
 */
#include "search/SearchLines.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "catalog/RecordNames.h"
#include "search/ComplexSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace shelfmap {
namespace {
using test::AddFile;
using test::AddStampedFile;
using test::AddVolume;

// Gives each row as name@volume, such as A.TXT@2, so that files of the same name on different
// volumes can be told apart in the expected lists.
std::vector<std::string> Names(const std::vector<const FileRecord*>& rows) {
    std::vector<std::string> names;
    for (const FileRecord* r : rows)
        names.push_back(FieldText(r->name) + "@" + std::to_string(r->volume));
    return names;
}

// One question mark stands for one control character, so the columns keep their width; a tab or
// carriage return left in place would shift them or break the line. The directory column is
// treated the same way, here through the name of the archive that holds the member.
TEST(SearchLines, ControlCharactersInNamesShowAsQuestionMarks) {
    Catalog cat;
    AddVolume(cat, 12, "WORK");
    const uint32_t stamp = PackStamp(1993, 12, 14, 15, 30, 2);
    FileRecord* zip = AddStampedFile(cat, 12, "P\tK.ZIP", nullptr, 2048, stamp, FileKind::ZipArchive);
    FileRecord* member = AddStampedFile(cat, 12, "a\r\x7F\x07.TXT", zip, 100, stamp);
    EXPECT_EQ(SearchCopyLine(cat, *member, 0),
              "a???.TXT        12 WORK              100 12/14/1993 15:30:02 \\P?K.ZIP");
}

// The last argument picks the date form: 0 gives 12/14/1993, 1 gives 14/12/1993 and 2 gives
// 1993/12/14. The time reads the same in all three.
TEST(SearchLines, CopyLine) {
    Catalog cat;
    AddVolume(cat, 12, "WORK");
    const uint32_t stamp = PackStamp(1993, 12, 14, 15, 30, 2);
    FileRecord* dir = AddFile(cat, 12, "TOOLS", nullptr, FileKind::Directory);
    FileRecord* zip = AddStampedFile(cat, 12, "PKG.ZIP", dir, 2048, stamp, FileKind::ZipArchive);
    // The archive is the parent of its member, so it appears as the last step of the member's
    // path, while the archive's own line stops at \TOOLS.
    FileRecord* member = AddStampedFile(cat, 12, "README.TXT", zip, 100, stamp);
    FileRecord* root = AddStampedFile(cat, 12, "ROOT", nullptr, 0, stamp);
    EXPECT_EQ(SearchCopyLine(cat, *member, 0),
              "README.TXT      12 WORK              100 12/14/1993 15:30:02 \\TOOLS\\PKG.ZIP");
    EXPECT_EQ(SearchCopyLine(cat, *zip, 2),
              "PKG.ZIP         12 WORK             2048 1993/12/14 15:30:02 \\TOOLS");
    // A file in the root has an empty directory column, and the space that separates it from the
    // time remains at the end of the line.
    EXPECT_EQ(SearchCopyLine(cat, *root, 1), "ROOT            12 WORK                0 14/12/1993 15:30:02 ");
}

// The size column is what printf's "%8d" makes of the signed field: right-aligned in 8 places,
// a longer number whole.
TEST(SearchLines, SizesAsPrintfWritesThem) {
    Catalog cat;
    AddVolume(cat, 1, "V");
    // The values sit on both sides of the column's width: 99999999 and -9999999 fill the 8 places
    // exactly, while 100000000 and -10000000 need 9 and push the rest of the line to the right.
    const int32_t sizes[] = {0, 7, -1, 99999999, 100000000, -9999999, -10000000, INT32_MAX, INT32_MIN};
    for (const int32_t size : sizes) {
        SCOPED_TRACE(size);
        FileRecord* f = AddStampedFile(cat, 1, "F", nullptr, size, 0);
        // The longest text is INT32_MIN with 11 characters; with the two spaces and the closing
        // NUL it takes 14 bytes.
        char column[16];
        std::snprintf(column, sizeof column, " %8d ", size);
        // A stamp of 0 has month and day 0 and a year offset of 0 from 1980, and is written out as
        // it stands rather than left blank.
        EXPECT_EQ(SearchCopyLine(cat, *f, 0),
                  "F                1 V           " + std::string(column) + "00/00/1980 00:00:00 ");
    }
}

// In a merged view a volume is shown by a letter and its number above that letter's base. Volume
// 41 lies above the base 40 held at index 1, so it reads B and 41 - 40 = 1. The label fills all 12
// places of its column, and the space before the size still keeps the two apart.
TEST(SearchLines, CopyLineOfAMergedView) {
    Catalog cat;
    AddVolume(cat, 41, "ABCDEFGHIJKL");
    cat.merged = true;
    cat.mergeCount = 1;
    cat.mergeBases[1] = 40;
    // The entry after the last base holds the closing bound, so mergeBases has one more entry in
    // use than mergeCount alone suggests.
    cat.mergeBases[2] = kMergeBoundLast;
    FileRecord* f = AddStampedFile(cat, 41, "X", nullptr, 1, PackStamp(1980, 1, 1, 0, 0, 0));
    EXPECT_EQ(SearchCopyLine(cat, *f, 0), "X               B1 ABCDEFGHIJKL        1 01/01/1980 00:00:00 ");
}

TEST(SearchLines, OneWriterForManyRowsKeepsVolumesAndDirectoriesApart) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    AddVolume(cat, 2, "TWO");
    const uint32_t stamp = PackStamp(1980, 1, 1, 0, 0, 0);
    FileRecord* a = AddFile(cat, 1, "A", nullptr, FileKind::Directory);
    FileRecord* b = AddFile(cat, 1, "B", a, FileKind::Directory);
    FileRecord* inB = AddStampedFile(cat, 1, "X", b, 1, stamp);
    FileRecord* inA = AddStampedFile(cat, 1, "Y", a, 2, stamp);
    // Has the name and path of volume 1's directory but is another record, so a writer that told
    // directories apart by text alone could not be trusted with the volume columns.
    FileRecord* c = AddFile(cat, 2, "A", nullptr, FileKind::Directory);
    FileRecord* other = AddStampedFile(cat, 2, "Z", c, 3, stamp);
    FileRecord* root = AddStampedFile(cat, 2, "R", nullptr, 4, stamp);
    SearchCopyLines lines(cat, 0);
    std::string text;
    // The order matters: from a directory to its parent, then to a directory of the same name on
    // another volume, then to the root with no path, and back to the first row. Anything wrongly
    // carried over from the row before would show in one of these steps.
    for (const FileRecord* r : {inB, inA, other, root, inB}) {
        // Append adds to the end of the text and puts no line end of its own, which is why the
        // loop supplies a mark.
        lines.Append(text, *r);
        text += '|';
    }
    EXPECT_EQ(text, "X                1 ONE                 1 01/01/1980 00:00:00 \\A\\B|"
                    "Y                1 ONE                 2 01/01/1980 00:00:00 \\A|"
                    "Z                2 TWO                 3 01/01/1980 00:00:00 \\A|"
                    "R                2 TWO                 4 01/01/1980 00:00:00 |"
                    "X                1 ONE                 1 01/01/1980 00:00:00 \\A\\B|");
}

TEST(SearchLines, ByNameIgnoresBytesAfterTheEndOfAName) {
    Catalog cat;
    AddVolume(cat, 1, "V");
    FileRecord* ab = AddStampedFile(cat, 1, "AB", nullptr, 0, 0);
    FileRecord* a = AddStampedFile(cat, 1, "A", nullptr, 0, 0);
    // The name ends at index 1, so this byte lies beyond it. If it were compared, a and a2 would
    // no longer be equal and could change places.
    a->name[2] = 'Z'; // a loaded field may hold anything after its NUL
    FileRecord* a2 = AddStampedFile(cat, 1, "A", nullptr, 0, 0);
    std::vector<const FileRecord*> rows = {ab, a, a2};
    SortSearchRows(cat, rows, SearchSortOrder::ByName);
    EXPECT_EQ(rows, (std::vector<const FileRecord*>{a, a2, ab})); // equal names keep their order
}

// Real names are compared byte by byte past their first sixteen bytes too, a name that is
// another's beginning first, and bytes beyond ASCII after it.
TEST(SearchLines, ByNameOrdersLongNamesByteByByte) {
    Catalog cat;
    // Makes the sort and RecordName go by real names; the DOS names F0 to F5 would otherwise
    // decide the order.
    cat.longNames = true;
    AddVolume(cat, 1, "V");
    // The names agree on 15 or 16 bytes so that the decision falls at or after the sixteenth. The
    // empty one stands for a record without a usable real name.
    const std::vector<std::string> realNames = {
        "0123456789abcdefZ", "0123456789abcde\xC3\xBC", "0123456789abcdef", "0123456789abcdefA", "",
        "0123456789abcdef"};
    std::vector<const FileRecord*> made;
    for (size_t i = 0; i < realNames.size(); ++i) {
        FileRecord* record = AddStampedFile(cat, 1, "F" + std::to_string(i), nullptr, 0, 0);
        ASSERT_TRUE(cat.Extensions().SetRealName(*record, realNames[i]));
        made.push_back(record);
    }
    std::vector<const FileRecord*> rows = made;
    SortSearchRows(cat, rows, SearchSortOrder::ByName);
    std::vector<std::string> shown;
    for (const FileRecord* row : rows)
        shown.push_back(std::string(RecordName(cat, *row)));
    // Bytes compare as unsigned: at index 15 the byte 0xC3 is above the f (0x66) of the others, so
    // that name follows the one ending in Z. As signed char it would be negative and come first.
    // The record with an empty real name falls back to its DOS name, F4, and sorts by that.
    EXPECT_EQ(shown, (std::vector<std::string>{"0123456789abcdef", "0123456789abcdef", "0123456789abcdefA",
                                               "0123456789abcdefZ", "0123456789abcde\xC3\xBC", "F4"}));
    EXPECT_EQ(rows[0], made[2]); // equal names keep their order
    EXPECT_EQ(rows[1], made[5]);
}

// The name sort goes by keys of a name's first bytes and compares names whole only where those
// agree; it must order exactly as a stable sort by CompareSearchRows does. Names that differ in
// case only, fold alike (UTF-8 composed and decomposed, capitals beyond ASCII), agree on more
// bytes than a key holds, are one another's beginnings, hold bytes that are not UTF-8, DOS names
// beside real names, the same name on several volumes, in several scrambled orders.
TEST(SearchLines, ByNameIsTheStableSortOfTheComparison) {
    // Some literals are cut in two after a \x escape because the escape takes in every hex digit
    // that follows: in the first of them the b and e of "bersicht" would be read as part of the
    // byte. The last three names differ only in their first letter, a capital sigma and its two
    // small forms, which fold alike.
    const std::vector<std::string> realNames = {"readme.txt",
                                                "README.TXT",
                                                "ReadMe.txt",
                                                "readme.TXT",
                                                "Readme",
                                                "readme",
                                                "README",
                                                "\xC3\x9C"
                                                "bersicht.txt",
                                                "\xC3\xBC"
                                                "bersicht.txt",
                                                "ubersicht.txt",
                                                "UEBERSICHT.TXT",
                                                "e\xCC\x81"
                                                "cole.txt",
                                                "\xC3\xA9"
                                                "cole.txt",
                                                "\xC3\x89"
                                                "cole.txt",
                                                "ecole.txt",
                                                "Ecole.txt",
                                                "project-notes-2021-03.md",
                                                "project-notes-2021-03.MD",
                                                "project-notes-2021-03",
                                                "project-notes-2021-04.md",
                                                "project-notes-2021-03.md.bak",
                                                "PROJECT-NOTES-2021-03.md",
                                                "project-notes-2021-03.m",
                                                "0123456789abcdef",
                                                "0123456789ABCDEF",
                                                "0123456789abcdefg",
                                                "0123456789abcdefG",
                                                "0123456789abcde",
                                                "0123456789abcdef0123456789abcdef",
                                                "0123456789ABCDEF0123456789abcdef",
                                                "0123456789abcdef0123456789abcdeF",
                                                "0123456789abcdef0123456789abcdef!",
                                                "0123456789abcdef0123456789abcde\xC3\xBC",
                                                "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa1",
                                                "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaA",
                                                "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA1",
                                                "img_20190714_160210.jpeg",
                                                "img_20190714_160210.jpg",
                                                "IMG_20190714_160210.JPEG",
                                                "\xE5\x90\x8D\xE5\x89\x8D.txt",
                                                "\xE5\x90\x8D\xE5\x89\x8D.TXT",
                                                "bad\xFF\xFE"
                                                "bytes",
                                                "bad\xFF\xFE"
                                                "Bytes",
                                                "bad\xFF",
                                                "[brackets]",
                                                "_under",
                                                "-dash",
                                                "~tilde",
                                                "a b",
                                                "a_b",
                                                "a.b",
                                                "Z",
                                                "z",
                                                "\x7F"
                                                "del",
                                                "\xCE\xA3\xCE\xB1",
                                                "\xCF\x83\xCE\xB1",
                                                "\xCF\x82\xCE\xB1"};
    // These records get no real name, so they are compared by the DOS name under both settings.
    // The list includes a name with its beginning (ZZ and Z), a pair differing in case alone, and
    // one that starts with a byte beyond ASCII.
    const std::vector<std::string> dosNames = {"README.TXT",
                                               "A.TXT",
                                               "a.txt",
                                               "ZZ",
                                               "ZZ.TXT",
                                               "Z",
                                               "_X",
                                               "0123456789AB",
                                               "0123456789A",
                                               "\x82"
                                               "X"};
    for (const bool longNames : {true, false}) {
        Catalog cat;
        // Repeating the same names on three volumes gives each name at least three rows, so the
        // order among ties is put to the test throughout.
        for (uint16_t v = 1; v <= 3; ++v)
            AddVolume(cat, v, "V" + std::to_string(v));
        std::vector<const FileRecord*> rows;
        for (uint16_t v = 1; v <= 3; ++v) {
            for (size_t i = 0; i < realNames.size(); ++i) {
                FileRecord* record = AddStampedFile(cat, v, "R" + std::to_string(i) + ".TXT", nullptr, 0, 0);
                ASSERT_TRUE(cat.Extensions().SetRealName(*record, realNames[i]));
                rows.push_back(record);
            }
            for (const std::string& name : dosNames)
                rows.push_back(AddStampedFile(cat, v, name, nullptr, 0, 0));
        }
        // Set after the records are made, so both passes hold the same stored names. With the
        // setting off, the real names stay in the catalog but the DOS names R0.TXT, R1.TXT and so
        // on are the ones in force.
        cat.longNames = longNames;
        // A fixed start makes the scrambled orders the same on each run, so a failing round can be
        // repeated.
        uint64_t seed = 7;
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(std::to_string(longNames) + " " + std::to_string(round));
            // Both sorts begin from copies of the same sequence. Where names tie, the result
            // depends on the starting order, so sorting from different sequences would make the
            // comparison meaningless.
            std::vector<const FileRecord*> expected = rows;
            std::stable_sort(expected.begin(), expected.end(),
                             [&cat](const FileRecord* a, const FileRecord* b) {
                                 // A negative result means a goes before b. Zero must count as
                                 // "not before", or equal rows would each claim to precede the
                                 // other and the sort would have no valid order to work from.
                                 return CompareSearchRows(cat, *a, *b, SearchSortOrder::ByName) < 0;
                             });
            std::vector<const FileRecord*> sorted = rows;
            SortSearchRows(cat, sorted, SearchSortOrder::ByName);
            EXPECT_EQ(sorted, expected);
            // The next round starts from another order of the same rows.
            for (size_t i = rows.size() - 1; i > 0; --i) {
                // A linear congruential step; the unsigned product wraps modulo 2^64, which is
                // well defined and intended.
                seed = seed * 6364136223846793005ull + 1442695040888963407ull;
                // One step of a Fisher-Yates shuffle: the remainder lies in 0 to i, so a row may
                // also stay where it is. The upper bits are used because the low bits of such a
                // generator repeat after short periods.
                std::swap(rows[i], rows[(seed >> 33) % (i + 1)]);
            }
        }
    }
}

TEST(SearchLines, SortOrders) {
    Catalog cat;
    AddVolume(cat, 1, "SAME");
    AddVolume(cat, 2, "OTHER");
    AddVolume(cat, 3, "SAME");
    FileRecord* dir = AddFile(cat, 3, "DIR", nullptr, FileKind::Directory);
    // Sizes and dates are given in pairs so that a second rule has to decide: 30 occurs here and
    // on volume 2, 10 twice on volume 1, and 1 January 1990 both here and for D. This is also the
    // one file that is not in a root directory.
    AddStampedFile(cat, 3, "C.DOC", dir, 30, PackStamp(1990, 1, 1, 0, 0, 0));
    // The year 2050 sets the stamp's top bit. Dates are compared as signed numbers, so this row
    // comes first by date, ahead of 1990.
    AddStampedFile(cat, 1, "B.TXT", nullptr, 10, PackStamp(2050, 1, 1, 0, 0, 0));
    AddStampedFile(cat, 2, "A.TXT", nullptr, 30, PackStamp(1991, 1, 1, 0, 0, 0));
    AddStampedFile(cat, 1, "D", nullptr, 10, PackStamp(1990, 1, 1, 0, 0, 0));
    AddStampedFile(cat, 3, "A.TXT", nullptr, 5, PackStamp(1992, 1, 1, 0, 0, 0));
    // Ties in size, extension, date and label are settled by name: at size 10, B.TXT comes before
    // D. Volume number and directory do not fall back on the name. On volume 3, C.DOC stays ahead
    // of A.TXT, and the four root files keep the order in which they were added.
    const struct {
        SearchSortOrder order;
        std::vector<std::string> names;
    } cases[] = {
        {SearchSortOrder::ByName, {"A.TXT@2", "A.TXT@3", "B.TXT@1", "C.DOC@3", "D@1"}},
        {SearchSortOrder::BySize, {"A.TXT@3", "B.TXT@1", "D@1", "A.TXT@2", "C.DOC@3"}},
        {SearchSortOrder::ByExtension, {"D@1", "C.DOC@3", "A.TXT@2", "A.TXT@3", "B.TXT@1"}},
        {SearchSortOrder::ByDate, {"B.TXT@1", "C.DOC@3", "D@1", "A.TXT@2", "A.TXT@3"}},
        {SearchSortOrder::ByVolumeNumber, {"B.TXT@1", "D@1", "A.TXT@2", "C.DOC@3", "A.TXT@3"}},
        // Volumes 1 and 3 share a label: their rows interleave by name.
        {SearchSortOrder::ByVolumeLabel, {"A.TXT@2", "A.TXT@3", "B.TXT@1", "C.DOC@3", "D@1"}},
        {SearchSortOrder::ByDirectory, {"B.TXT@1", "A.TXT@2", "D@1", "A.TXT@3", "C.DOC@3"}},
    };
    for (const auto& c : cases) {
        std::vector<const FileRecord*> rows;
        // Directories are left out by hand, because the sort orders whatever rows it is given. The
        // rows are collected afresh for each case, as one sort's result would otherwise decide the
        // ties of the next.
        for (const FileRecord& r : cat.Files())
            if (r.kind != FileKind::Directory) rows.push_back(&r);
        SortSearchRows(cat, rows, c.order);
        EXPECT_EQ(Names(rows), c.names) << static_cast<int>(c.order);
    }
}

TEST(SearchLines, ComparisonResults) {
    Catalog cat;
    AddVolume(cat, 1, "V");
    // The two records agree in name, size, stamp, volume and directory, so a nonzero result below
    // comes from the order's own rule for ties.
    FileRecord* a = AddStampedFile(cat, 1, "A", nullptr, 1, 1);
    FileRecord* a2 = AddStampedFile(cat, 1, "A", nullptr, 1, 1);
    EXPECT_EQ(CompareSearchRows(cat, *a, *a2, SearchSortOrder::ByName), 0);
    EXPECT_EQ(CompareSearchRows(cat, *a, *a2, SearchSortOrder::ByDate), 0);
    EXPECT_EQ(CompareSearchRows(cat, *a, *a2, SearchSortOrder::ByDirectory), 0);
    EXPECT_EQ(CompareSearchRows(cat, *a, *a2, SearchSortOrder::ByVolumeNumber), 1); // never equal
    // The result is 1 with the rows exchanged too, so its sign alone does not tell which row comes
    // first. A caller that asks for a result below zero finds neither row before the other and
    // treats them as equal.
    EXPECT_EQ(CompareSearchRows(cat, *a2, *a, SearchSortOrder::ByVolumeNumber), 1);
    EXPECT_EQ(CompareSearchRows(cat, *a, *a2, SearchSortOrder::BySize), 1); // equal names: b first
}

} // namespace
} // namespace shelfmap

namespace shelfmap {
namespace {

TEST(SearchLines, ListingLines) {
    Catalog cat;
    VolumeRecord* one = test::AddVolume(cat, 12, "BACKUP 1994");
    // The drive is shown in the listing as stored, in lower case here; the copied line has no
    // place for it.
    SetField(one->drive, "b:");
    const uint32_t stamp = PackStamp(1993, 3, 7, 9, 5, 0);
    FileRecord* docs = test::AddFile(cat, 12, "DOCS", nullptr, FileKind::Directory);
    FileRecord* a = test::AddStampedFile(cat, 12, "A.TXT", docs, 1234, stamp);
    FileRecord* root = test::AddStampedFile(cat, 12, "LONGNAME.TXT", nullptr, 7, stamp);
    // The row's columns stand under these titles: the volume number ends at the 18th place, two
    // spaces follow, and the label starts at the 21st, right under VolName. A change to one width
    // has to be made in the heading and the rows together.
    EXPECT_EQ(SearchListingHeading(),
              "FileName     Volnum VolName      FileSize Date       Time     Drive\\Directory");
    // The drive and the path are joined without a space, giving b:\DOCS.
    EXPECT_EQ(SearchListingRow(cat, *a, 0),
              "A.TXT           12  BACKUP 1994      1234 03/07/1993 09:05:00 b:\\DOCS");
    // For a file in the root the drive stands alone, with no backslash after it. The name is the
    // longest that the DOS form allows, 12 characters, and still leaves a gap before the volume
    // number.
    EXPECT_EQ(SearchListingRow(cat, *root, 2),
              "LONGNAME.TXT    12  BACKUP 1994         7 1993/03/07 09:05:00 b:");
    EXPECT_EQ(SearchListingTitleLine("SIMPLE: *.TXT"), "Shelfmap Search Listing :- SIMPLE: *.TXT");
}

} // namespace
} // namespace shelfmap
