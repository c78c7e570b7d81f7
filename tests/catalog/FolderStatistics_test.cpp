// Statistics of volumes read from folders of a larger file system: with long names a folder's
// used space is its files' bytes and the file system its folders share counts once; with long
// names off the figures are the DOS catalog's, whatever the volumes record.
#include "catalog/StatisticsFigures.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {
using test::AddFile;
using test::AddVolume;

constexpr int64_t kHomeSize = 270'553'174'016; // the file system of /home
constexpr int64_t kStickSize = 32'000'000'000;

// A volume whose record holds capped figures and whose real ones ride beside it.
VolumeRecord* AddRealVolume(Catalog& cat, uint16_t number, const std::string& label, int64_t total,
                            int64_t free, const VolumeSource& source, uint32_t catalogued) {
    VolumeRecord* v = AddVolume(cat, number, label);
    v->diskSize = 2147483647;
    v->freeSpace = 2147483647;
    v->catalogued = catalogued;
    cat.Extensions().SetRealSpace(*v, {total, free});
    EXPECT_TRUE(cat.Extensions().SetSource(*v, source));
    return v;
}

FileRecord* AddSized(Catalog& cat, uint16_t volume, const std::string& name, const FileRecord* parent,
                     int64_t size, FileKind kind = FileKind::File) {
    FileRecord* f = AddFile(cat, volume, name, parent, kind, int32_t(std::min<int64_t>(size, 2147483647)));
    cat.Extensions().SetRealSize(*f, size);
    return f;
}

// Two folders of /home (catalogued at different times, so with different free space), a stick
// mounted whole, and a volume of an older catalog that records no source.
struct ShelfOfFolders {
    Catalog cat;
    ShelfOfFolders() {
        AddRealVolume(cat, 1, "PHOTOS", kHomeSize, 90'000'000'000, {"/home/me/photos", "/home"}, 0x5A000000);
        AddRealVolume(cat, 2, "LETTERS", kHomeSize, 80'000'000'000, {"/home/me/letters", "/home"},
                      0x5B000000);
        AddRealVolume(cat, 3, "STICK", kStickSize, 12'000'000'000, {"/media/me/STICK", "/media/me/STICK"},
                      0x5A000000);
        VolumeRecord* old = AddVolume(cat, 4, "FLOPPY");
        old->diskSize = 1457664;
        old->freeSpace = 728832;

        FileRecord* album = AddFile(cat, 1, "ALBUM", nullptr, FileKind::Directory);
        AddSized(cat, 1, "A.JPG", album, 3'000'000'000); // above what a record holds
        AddSized(cat, 1, "B.JPG", album, 1000);
        FileRecord* zip = AddSized(cat, 2, "OLD.ZIP", nullptr, 5000, FileKind::ZipArchive);
        AddSized(cat, 2, "LETTER1.TXT", zip, 9000); // inside the archive: no room of its own
        AddSized(cat, 2, "LETTER2.TXT", nullptr, 200);
        AddSized(cat, 3, "SONG.MP3", nullptr, 4'000'000);
        AddFile(cat, 4, "GAME.EXE", nullptr, FileKind::File, 300000);
    }
};

TEST(FolderStatistics, FoldersOfOneFileSystemCountItOnceAndTheirFilesAsUsed) {
    ShelfOfFolders shelf;
    shelf.cat.longNames = true;
    const CatalogStatistics f = ComputeCatalogStatistics(shelf.cat);
    EXPECT_EQ(f.volumes, 4);
    // /home once, with the free space it had when LETTERS (catalogued last) was read.
    EXPECT_EQ(f.totalSpace, kHomeSize + kStickSize + 1457664);
    EXPECT_EQ(f.freeSpace, 80'000'000'000 + 12'000'000'000 + 728832);
    EXPECT_EQ(f.usedSpace,
              (3'000'001'000) + (5000 + 200) + (kStickSize - 12'000'000'000) + (1457664 - 728832));
    // Files and members, and the archive itself.
    EXPECT_EQ(f.files, 7);
    EXPECT_DOUBLE_EQ(f.residency, double(f.usedSpace) / double(f.totalSpace) * 100.0);
}

// A volume that is the whole of the file system a folder volume is in already counts it.
TEST(FolderStatistics, AWholeVolumeOfTheSameFileSystemIsNotCountedAgain) {
    ShelfOfFolders shelf;
    AddRealVolume(shelf.cat, 5, "HOME", kHomeSize, 70'000'000'000, {"/home", "/home"}, 0x5C000000);
    shelf.cat.longNames = true;
    const CatalogStatistics f = ComputeCatalogStatistics(shelf.cat);
    EXPECT_EQ(f.totalSpace, kHomeSize + kStickSize + 1457664);
    EXPECT_EQ(f.freeSpace, 70'000'000'000 + 12'000'000'000 + 728832);
    // Another file system of the same size mounted elsewhere is another file system.
    AddRealVolume(shelf.cat, 6, "BACKUP", kHomeSize, 1'000, {"/srv/backup/home", "/srv"}, 0x5C000000);
    EXPECT_EQ(ComputeCatalogStatistics(shelf.cat).totalSpace, 2 * kHomeSize + kStickSize + 1457664);
}

TEST(FolderStatistics, WithoutLongNamesTheFiguresAreTheRecords) {
    ShelfOfFolders shelf;
    shelf.cat.longNames = false;
    const CatalogStatistics f = ComputeCatalogStatistics(shelf.cat);
    EXPECT_EQ(f.totalSpace, 3 * int64_t{2147483647} + 1457664);
    EXPECT_EQ(f.freeSpace, 3 * int64_t{2147483647} + 728832);
    EXPECT_EQ(f.usedSpace, 1457664 - 728832);
    EXPECT_EQ(f.files, 6); // not the archive
}

} // namespace
} // namespace shelfmap
