// The cells of disk and search rows: icon by classification, the grey name of an archive member,
// the volume cells of a search row, and the path of directories and archives above the record.
#include "views/FileRowCells.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "search/ComplexSearch.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

class FileRowCellsTest : public ::testing::Test {
protected:
    FileRowCellsTest() {
        VolumeRecord* v = test::AddVolume(cat, 7, "FLOPPY");
        SetField(v->drive, "b:");
        docs = test::AddFile(cat, 7, "DOCS", nullptr, FileKind::Directory);
        zip = test::AddStampedFile(cat, 7, "DATA.ZIP", docs, 5000, stamp, FileKind::ZipArchive);
        member = test::AddStampedFile(cat, 7, "setup.exe", zip, 123, stamp);
        program = test::AddStampedFile(cat, 7, "GO.EXE", nullptr, 42, stamp);
        picture = test::AddStampedFile(cat, 7, "LOGO.BMP", docs, 1, stamp);
    }
    Catalog cat;
    const uint32_t stamp = PackStamp(1993, 3, 7, 9, 5, 0);
    FileRecord* docs;
    FileRecord* zip;
    FileRecord* member;
    FileRecord* program;
    FileRecord* picture;
};

TEST_F(FileRowCellsTest, DiskRows) {
    const struct {
        const FileRecord* record;
        const char* text;
    } cases[] = {
        {program, "[EXEFILE]GO.EXE       [SIZE]       42   [DATE]03/07/1993 [TIME]09:05:00 [DRIVE]b: "},
        {zip, "[ZIP]DATA.ZIP     [SIZE]     5000   [DATE]03/07/1993 [TIME]09:05:00 [DRIVE]b: [FOLDER]DOCS"},
        // A member keeps the case the archive gave it, so "exe" is no program; its name is grey.
        {member, "[OTHER]~setup.exe    ~[SIZE]      123   [DATE]03/07/1993 [TIME]09:05:00 [DRIVE]b: "
                 "[FOLDER]DOCS[ZIP]DATA.ZIP"},
        {picture,
         "[PICTURE]LOGO.BMP     [SIZE]        1   [DATE]03/07/1993 [TIME]09:05:00 [DRIVE]b: [FOLDER]DOCS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowCellsText(DiskRowCells(cat, *c.record, 0)), c.text);
}

TEST_F(FileRowCellsTest, SearchRowsAddTheVolume) {
    EXPECT_EQ(RowCellsText(SearchRowCells(cat, *member, 1)),
              "[OTHER]~setup.exe    ~    7 [DISK720]FLOPPY       [SIZE]      123   [DATE]07/03/1993 "
              "[TIME]09:05:00 [DRIVE]b: [FOLDER]DOCS[ZIP]DATA.ZIP");
}

// A record whose volume is gone still gets a whole row, with an empty drive and label.
TEST_F(FileRowCellsTest, RowOfAVolumeNoLongerThere) {
    FileRecord* stray = test::AddStampedFile(cat, 9, "STRAY", nullptr, 0, stamp);
    EXPECT_EQ(RowCellsText(SearchRowCells(cat, *stray, 0)),
              "[OTHER]STRAY        "
              "    9 [DISK720]             [SIZE]        0   [DATE]03/07/1993 "
              "[TIME]09:05:00 [DRIVE]   ");
}

} // namespace
} // namespace shelfmap
