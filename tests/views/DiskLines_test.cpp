/*
 * Checks how the files of one volume are collected, sorted, turned into copied or printed lines,
 * and summed up in statistics. The tests build a catalog with parent links between directories,
 * archives and members, take the rows from it as pointers to its records, and compare the
 * resulting names, strings or figures. Sorting works in place on such a list of pointers, so the
 * order in which records were added matters wherever a sort leaves ties. Lines are compared whole,
 * because widths and trailing blanks are part of the result.
 */
#include "views/DiskLines.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "search/ComplexSearch.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {
using test::AddFile;
using test::AddStampedFile;
using test::AddVolume;

// Gives the stored DOS names in row order, so a test can compare a whole list at once.
std::vector<std::string> Names(const std::vector<const FileRecord*>& rows) {
    std::vector<std::string> names;
    for (const FileRecord* r : rows)
        names.push_back(FieldText(r->name));
    return names;
}

TEST(DiskLines, ListsEveryRecordOfTheVolumeButDirectoriesInCatalogOrder) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    AddVolume(cat, 2, "TWO");
    FileRecord* docs = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    AddFile(cat, 1, "B.TXT", docs);
    AddFile(cat, 2, "OTHER.TXT", nullptr);
    FileRecord* zip = AddFile(cat, 1, "PKG.ZIP", docs, FileKind::ZipArchive);
    AddFile(cat, 1, "README", zip);
    AddFile(cat, 1, "A.TXT", nullptr);
    // The list is flat and follows the order of adding, not the tree: A.TXT at the root comes last
    // because it was added last. DOCS is dropped, but the archive PKG.ZIP stays, and so does its
    // member README.
    EXPECT_EQ(Names(DiskRecords(cat, 1)), (std::vector<std::string>{"B.TXT", "PKG.ZIP", "README", "A.TXT"}));
    EXPECT_TRUE(DiskRecords(cat, 3).empty());
}

// A member name from an archive holding a newline or an escape shows "?" in their place: it can
// neither forge a line nor reach the terminal. The record keeps its bytes.
TEST(DiskLines, ControlCharactersInNamesShowAsQuestionMarks) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    const uint32_t stamp = PackStamp(1993, 3, 7, 9, 5, 0);
    // The escape \x1B ends at "[", which is no hex digit, so the name holds one ESC byte followed
    // by "[2J.ZIP". This record is the parent of the next one, which brings the bad byte into the
    // path column too.
    FileRecord* zip = AddStampedFile(cat, 1, "A\x1B[2J.ZIP", nullptr, 10, stamp, FileKind::ZipArchive);
    FileRecord* forged = AddStampedFile(cat, 1, "a\nFAKE.EXE", zip, 4, stamp);
    EXPECT_EQ(DiskCopyLine(cat, *forged, 0), "a?FAKE.EXE          4 03/07/1993 09:05:00 \\A?[2J.ZIP");
    // The explicit length of 10 reads the raw field: "a", the newline and the eight characters of
    // FAKE.EXE.
    EXPECT_EQ(std::string(forged->name, 10), "a\nFAKE.EXE");
}

TEST(DiskLines, CopyLine) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    const uint32_t stamp = PackStamp(1993, 3, 7, 9, 5, 0);
    FileRecord* docs = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    FileRecord* a = AddStampedFile(cat, 1, "A.TXT", docs, 1234, stamp);
    FileRecord* zip = AddStampedFile(cat, 1, "DATA.ZIP", docs, 99999999, stamp, FileKind::ZipArchive);
    FileRecord* member = AddStampedFile(cat, 1, "readme.txt", zip, 123456789, stamp);
    FileRecord* root =
        AddStampedFile(cat, 1, "ABCDEFGH.TXT", nullptr, 0, PackStamp(2001, 12, 31, 23, 59, 58));
    // Names are padded to 12 and sizes right-aligned in 8. The nine digits of 123456789 do not
    // fit, so they push the rest of that line one column to the right instead of being cut. An
    // archive counts as a path step for its member, and a file at the root has an empty path,
    // which leaves the blank after the time at the end of the line.
    EXPECT_EQ(DiskCopyLine(cat, *a, 0), "A.TXT            1234 03/07/1993 09:05:00 \\DOCS");
    EXPECT_EQ(DiskCopyLine(cat, *zip, 1), "DATA.ZIP     99999999 07/03/1993 09:05:00 \\DOCS");
    EXPECT_EQ(DiskCopyLine(cat, *member, 2), "readme.txt   123456789 1993/03/07 09:05:00 \\DOCS\\DATA.ZIP");
    EXPECT_EQ(DiskCopyLine(cat, *root, 0), "ABCDEFGH.TXT        0 12/31/2001 23:59:58 ");
}

// One writer for all the lines of a listing makes each directory's path once: rows of different
// directories, of the same one again and at the root each get their own path, with real names
// and without, padded to the list's widths.
TEST(DiskLines, OneWriterForManyRowsGivesEachRowItsOwnLine) {
    for (const bool longNames : {false, true}) {
        Catalog cat;
        AddVolume(cat, 1, "ONE");
        const uint32_t stamp = PackStamp(1993, 3, 7, 9, 5, 0);
        FileRecord* docs = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
        FileRecord* sub = AddFile(cat, 1, "SUB", docs, FileKind::Directory);
        FileRecord* inSub = AddStampedFile(cat, 1, "X.TXT", sub, 1, stamp);
        FileRecord* inDocs = AddStampedFile(cat, 1, "Y.TXT", docs, 22, stamp);
        FileRecord* root = AddStampedFile(cat, 1, "R.TXT", nullptr, 333, stamp);
        FileRecord* other = AddStampedFile(cat, 1, "Z.TXT", sub, 4444, stamp);
        // The real names are stored in both rounds, so the round with long names off also proves
        // that they are ignored. The two bytes C3 BC are one character, a u with two dots.
        cat.Extensions().SetRealName(*sub, "Sub folder \xC3\xBC");
        cat.Extensions().SetRealName(*other, "a much longer real name.txt");
        // Set before FileColumnsOf, because the widths depend on which names are shown.
        cat.longNames = longNames;
        // SUB comes up, gives way to DOCS and the root, and then returns twice, so a path kept
        // from the previous row or mixed up between directories would show.
        const std::vector<const FileRecord*> rows = {inSub, inDocs, root, other, inSub};
        const FileColumns columns = FileColumnsOf(cat, rows);
        DiskCopyLines lines(cat, 1, columns);
        std::string text;
        std::string expected;
        for (const FileRecord* r : rows) {
            lines.Append(text, *r);
            text += '|';
            // The expected text comes from single-line calls with the same widths, which share
            // nothing between rows; the "|" marks where each line ends.
            expected += DiskCopyLine(cat, *r, 1, columns) + '|';
        }
        EXPECT_EQ(text, expected);
        const std::string subPath = longNames ? "/DOCS/Sub folder \xC3\xBC" : "\\DOCS\\SUB";
        // The widest real name, "a much longer real name.txt", has 27 characters; without long
        // names the least width of 12 applies. "X.TXT" takes 5 of either.
        const std::string pad = longNames ? std::string(27 - 5, ' ') : std::string(12 - 5, ' ');
        EXPECT_EQ(text.substr(0, text.find('|')), "X.TXT" + pad + "        1 07/03/1993 09:05:00 " + subPath);
        EXPECT_NE(text.find("R.TXT" + pad + "      333 07/03/1993 09:05:00 |"), std::string::npos);
    }
}

TEST(DiskLines, SortOrders) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    FileRecord* dir = AddFile(cat, 1, "DIR", nullptr, FileKind::Directory);
    AddStampedFile(cat, 1, "C.DOC", nullptr, 30, PackStamp(1990, 1, 1, 0, 0, 0));
    AddStampedFile(cat, 1, "B.TXT", dir, 10, PackStamp(2050, 1, 1, 0, 0, 0)); // top bit set: the earliest
    AddStampedFile(cat, 1, "A.TXT", nullptr, 30, PackStamp(1991, 1, 1, 0, 0, 0));
    AddStampedFile(cat, 1, "D", dir, 10, PackStamp(1990, 1, 1, 0, 0, 0));
    AddStampedFile(cat, 1, "b.TXT", nullptr, 5, PackStamp(1992, 1, 1, 0, 0, 0));
    // Ties on size or extension go by name: A.TXT precedes C.DOC at size 30 although it was added
    // later. Ties on date or directory keep the order of adding. Names compare by character code,
    // so "b.TXT" follows "D", and a name without an extension sorts before those with one.
    const struct {
        DiskSortOrder order;
        std::vector<std::string> names;
    } cases[] = {
        {DiskSortOrder::ByName, {"A.TXT", "B.TXT", "C.DOC", "D", "b.TXT"}},
        {DiskSortOrder::BySize, {"b.TXT", "B.TXT", "D", "A.TXT", "C.DOC"}},
        {DiskSortOrder::ByDate, {"B.TXT", "C.DOC", "D", "A.TXT", "b.TXT"}}, // C.DOC and D tie: list order
        {DiskSortOrder::ByExtension, {"D", "C.DOC", "A.TXT", "B.TXT", "b.TXT"}},
        {DiskSortOrder::ByDirectory, {"C.DOC", "A.TXT", "b.TXT", "B.TXT", "D"}}, // root first, then \DIR
    };
    for (const auto& c : cases) {
        // Collected anew for each case, so the order left by one sort cannot decide the ties of
        // the next.
        std::vector<const FileRecord*> rows = DiskRecords(cat, 1);
        SortDiskRows(cat, rows, c.order);
        EXPECT_EQ(Names(rows), c.names) << static_cast<int>(c.order);
    }
}

TEST(DiskLines, TieBreaksAndEqualRows) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    FileRecord* a = AddStampedFile(cat, 1, "A", nullptr, 10, 5);
    FileRecord* b = AddStampedFile(cat, 1, "B", nullptr, 10, 5);
    FileRecord* a2 = AddStampedFile(cat, 1, "A", nullptr, 10, 5);
    EXPECT_EQ(CompareDiskRows(cat, *a, *b, DiskSortOrder::BySize), -1);
    EXPECT_EQ(CompareDiskRows(cat, *b, *a, DiskSortOrder::BySize), 1);
    EXPECT_EQ(CompareDiskRows(cat, *a, *a2, DiskSortOrder::BySize), 1); // equal names: b first
    // A result of 0 leaves the pair to the sort, which keeps list order; the size order above
    // falls back on the name instead.
    EXPECT_EQ(CompareDiskRows(cat, *a, *b, DiskSortOrder::ByDate), 0);
    EXPECT_EQ(CompareDiskRows(cat, *a, *a2, DiskSortOrder::ByName), 0);
    EXPECT_EQ(CompareDiskRows(cat, *a, *b, DiskSortOrder::ByDirectory), 0);
}

TEST(DiskLines, Statistics) {
    Catalog cat;
    VolumeRecord* v = AddVolume(cat, 7, "SEVEN");
    v->diskSize = 1000;
    v->freeSpace = 400;
    v->catalogued = PackStamp(1993, 3, 7, 12, 0, 0);
    AddVolume(cat, 8, "EIGHT");
    // The directory's 4096, the archive's 5000 and the single byte of TINY on volume 8 would each
    // change the largest or smallest figure if they were counted.
    FileRecord* dir = AddFile(cat, 7, "DIR", nullptr, FileKind::Directory, 4096);
    AddFile(cat, 7, "A", dir, FileKind::File, 100);
    FileRecord* zip = AddFile(cat, 7, "P.ZIP", nullptr, FileKind::ZipArchive, 5000);
    AddFile(cat, 7, "M", zip, FileKind::File, 20);
    AddFile(cat, 8, "TINY", nullptr, FileKind::File, 1);

    const DiskStatistics f = ComputeDiskStatistics(cat, 7, 1);
    EXPECT_EQ(f.volumeNumber, 7);
    EXPECT_EQ(f.label, "SEVEN");
    EXPECT_EQ(f.catalogued, "07/03/1993");
    EXPECT_EQ(f.totalSpace, 1000);
    EXPECT_EQ(f.usedSpace, 600);
    EXPECT_EQ(f.freeSpace, 400);
    EXPECT_EQ(f.files, 2); // A and the member M; not the directory, not the archive
    EXPECT_EQ(f.smallest, 20);
    EXPECT_EQ(f.largest, 100);
    // This is 600 / 2, the space in use shared among the counted files, not the mean of their
    // sizes, which would be 60. The residency is 600 of 1000.
    EXPECT_EQ(f.average, 300); // used space / files
    EXPECT_EQ(PercentageText(f.residency), "60.00%");
}

TEST(DiskLines, StatisticsWithoutCountedRecordsAreZero) {
    Catalog cat;
    VolumeRecord* v = AddVolume(cat, 1, "DIRS");
    v->diskSize = 1000;
    v->freeSpace = 10;
    AddFile(cat, 1, "DIR", nullptr, FileKind::Directory);
    // 990 of 1000 are in use, yet with no counted file the average must not divide by zero, and
    // the residency is reported as zero too.
    const DiskStatistics f = ComputeDiskStatistics(cat, 1, 0);
    EXPECT_EQ(f.files, 0);
    EXPECT_EQ(f.smallest, 0);
    EXPECT_EQ(f.largest, 0);
    EXPECT_EQ(f.average, 0);
    EXPECT_EQ(PercentageText(f.residency), "0.00%");
}

} // namespace
} // namespace shelfmap

namespace shelfmap {
namespace {

TEST(DiskLines, CollectStopsAddingRowsAtTheLimitButCountsOn) {
    Catalog cat;
    test::AddVolume(cat, 1, "ONE");
    test::AddFile(cat, 1, "DIR", nullptr, FileKind::Directory);
    for (const char* name : {"A", "B", "C"})
        test::AddFile(cat, 1, name, nullptr);
    test::AddFile(cat, 2, "OTHER", nullptr);
    // Limits of nothing, below, exactly at and above the three matching files. The returned count
    // stays 3 throughout, so a caller can tell that rows were left out. The directory and the file
    // of volume 2 neither count nor use up a place.
    for (size_t limit : {0u, 2u, 3u, 4u}) {
        std::vector<const FileRecord*> rows;
        EXPECT_EQ(CollectDiskRecords(cat, 1, limit, rows), 3u) << limit;
        EXPECT_EQ(rows.size(), std::min<size_t>(limit, 3)) << limit;
    }
}

// The printed listing: the heading's columns and a row's, a member's path, a file at the root
// showing only its drive, and a size above 2 GiB's worth of bits printed unsigned.
TEST(DiskLines, ListingLines) {
    Catalog cat;
    test::AddVolume(cat, 1, "ONE");
    const uint32_t stamp = PackStamp(1993, 3, 7, 9, 5, 0);
    FileRecord* docs = test::AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    FileRecord* zip = test::AddStampedFile(cat, 1, "DATA.ZIP", docs, 99999999, stamp, FileKind::ZipArchive);
    FileRecord* member = test::AddStampedFile(cat, 1, "readme.txt", zip, 123456789, stamp);
    // The size -1 prints as 4294967295, whose ten digits push the date two columns to the right.
    FileRecord* root = test::AddStampedFile(cat, 1, "A.TXT", nullptr, -1, stamp);
    EXPECT_EQ(DiskListingHeading(), "FileName     FileSize Date       Time     Drive\\Directory");
    EXPECT_EQ(DiskListingRow(cat, *zip, "a:", 0), "DATA.ZIP     99999999 03/07/1993 09:05:00 a:\\DOCS");
    EXPECT_EQ(DiskListingRow(cat, *member, "a:", 1),
              "readme.txt   123456789 07/03/1993 09:05:00 a:\\DOCS\\DATA.ZIP");
    // The drive is the text passed in, not the volume's own, and a root file gets no separator
    // after it.
    EXPECT_EQ(DiskListingRow(cat, *root, "b:", 0), "A.TXT        4294967295 03/07/1993 09:05:00 b:");
    EXPECT_EQ(DiskListingTitleLine("    1 ONE"), "Shelfmap Disk Listing - Disk     1 ONE");
    // The title cuts its text after 59 characters, behind a prefix of 29.
    EXPECT_EQ(DiskListingTitleLine(std::string(70, 'x')),
              "Shelfmap Disk Listing - Disk " + std::string(59, 'x'));
    EXPECT_EQ(ListingEndLine(), "End of Report");
}

} // namespace
} // namespace shelfmap
