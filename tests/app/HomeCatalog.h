#pragma once
// The catalogs the tool's tests read and change, written with SaveCatalog into the test's home.

#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogTestUtil.h"
#include "search/ComplexSearch.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace shelfmap::test {

inline VolumeRecord* Volume(Catalog& cat, uint16_t number, const char* label, int32_t size, int32_t free,
                            uint32_t catalogued, const char* drive) {
    VolumeRecord* v = AddVolume(cat, number, label);
    v->diskSize = size;
    v->freeSpace = free;
    v->catalogued = catalogued;
    SetField(v->drive, drive);
    return v;
}

// Two volumes, listed out of number order: GAMES (2) on b:, WORK (1) on a: with a directory, an
// archive with two members (one stored in lower case) and a file at the root.
inline std::string WriteHomeCatalog() {
    Catalog cat;
    Volume(cat, 2, "GAMES", 1213952, 0, PackStamp(1994, 1, 2, 18, 0, 0), "b:");
    VolumeRecord* work = Volume(cat, 1, "WORK", 1457664, 728832, PackStamp(1993, 12, 14, 10, 0, 0), "a:");
    AddComment(cat, work, "Work disk");
    AddStampedFile(cat, 2, "GAME.EXE", nullptr, 300000, PackStamp(1992, 5, 5, 12, 0, 0));
    AddStampedFile(cat, 2, "NOTES.TXT", nullptr, 2048, PackStamp(1994, 1, 1, 0, 0, 0));
    const uint32_t march = PackStamp(1993, 3, 7, 9, 5, 0);
    FileRecord* docs = AddStampedFile(cat, 1, "DOCS", nullptr, 0, march, FileKind::Directory);
    AddStampedFile(cat, 1, "README.TXT", docs, 1200, march);
    FileRecord* zip = AddStampedFile(cat, 1, "PKG.ZIP", docs, 5000, march, FileKind::ZipArchive);
    AddStampedFile(cat, 1, "INSTALL.TXT", zip, 300, march);
    AddStampedFile(cat, 1, "readme.txt", zip, 100, march);
    AddStampedFile(cat, 1, "ROOT.BAT", nullptr, 64, PackStamp(1993, 12, 1, 8, 0, 0));
    const std::string path = (TempHome::Path() / "home.cat").string();
    EXPECT_TRUE(SaveCatalog(cat, path).Succeeded());
    return path;
}

inline std::string WriteOtherCatalog() {
    Catalog cat;
    Volume(cat, 1, "ARCHIVE", 720000, 360000, PackStamp(1995, 6, 30, 0, 0, 0), "a:");
    AddStampedFile(cat, 1, "OLD.TXT", nullptr, 10, PackStamp(1990, 1, 1, 0, 0, 0));
    const std::string path = (TempHome::Path() / "other.cat").string();
    EXPECT_TRUE(SaveCatalog(cat, path).Succeeded());
    return path;
}

} // namespace shelfmap::test
