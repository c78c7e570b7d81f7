// Disk Statistics of a volume read from a folder of a larger file system, with long names on and
// off, beside a volume that is a whole file system.
#include "views/DiskLines.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace shelfmap {
namespace {
using test::AddFile;
using test::AddVolume;

struct Expected {
    bool longNames;
    VolumeSource source;
    int64_t used, files, smallest, largest, average;
    bool usedIsFiles;
    const char* usedRow;
};

TEST(FolderDiskStatistics, UsedSpaceAverageAndFilesByKindOfVolumeAndLongNames) {
    const VolumeSource folder{"/home/me/work", "/home"};
    const VolumeSource whole{"/media/me/WORK", "/media/me/WORK"};
    // The file system: 100000 bytes, 40000 free. Files: A (100, real 3000000000 above what the
    // record holds), the archive P.ZIP (5000) with its member M (20), and a directory.
    const Expected cases[] = {
        // A folder: its files' bytes are its used space (the member is inside the archive); the
        // archive is a file; the average is the bytes counted over their number.
        {true, folder, 3'000'005'000, 3, 20, 3'000'000'000, (3'000'000'000 + 5000 + 20) / 3, true,
         "Used Space (Files): 3000005000"},
        // A whole file system keeps total - free as its used space.
        {true, whole, 60000, 3, 20, 3'000'000'000, (3'000'000'000 + 5000 + 20) / 3, false,
         "Total Used Space: 60000"},
        // An older volume without a source, as a whole one.
        {true,
         {},
         60000,
         3,
         20,
         3'000'000'000,
         (3'000'000'000 + 5000 + 20) / 3,
         false,
         "Total Used Space: 60000"},
        // Long names off: the DOS figures whatever the source, average = used / files.
        {false, folder, 600, 2, 20, 100, 300, false, "Total Used Space: 600"},
    };
    for (const Expected& c : cases) {
        Catalog cat;
        cat.longNames = c.longNames;
        VolumeRecord* v = AddVolume(cat, 7, "WORK");
        v->diskSize = 1000;
        v->freeSpace = 400;
        cat.Extensions().SetRealSpace(*v, {100000, 40000});
        ASSERT_TRUE(cat.Extensions().SetSource(*v, c.source));
        FileRecord* dir = AddFile(cat, 7, "DIR", nullptr, FileKind::Directory);
        cat.Extensions().SetRealSize(*AddFile(cat, 7, "A", dir, FileKind::File, 100), 3'000'000'000);
        FileRecord* zip = AddFile(cat, 7, "P.ZIP", nullptr, FileKind::ZipArchive, 5000);
        AddFile(cat, 7, "M", zip, FileKind::File, 20);
        AddFile(cat, 8, "OTHER", nullptr, FileKind::File, 1);

        const DiskStatistics f = ComputeDiskStatistics(cat, 7, 0);
        const std::string what = c.source.path + (c.longNames ? " long" : " dos");
        EXPECT_EQ(f.usedSpace, c.used) << what;
        EXPECT_EQ(f.files, c.files) << what;
        EXPECT_EQ(f.smallest, c.smallest) << what;
        EXPECT_EQ(f.largest, c.largest) << what;
        EXPECT_EQ(f.average, c.average) << what;
        EXPECT_EQ(f.usedIsFiles, c.usedIsFiles) << what;
        EXPECT_DOUBLE_EQ(f.residency, double(f.usedSpace) / double(f.totalSpace) * 100.0) << what;
        const std::vector<StatisticsRow> rows = DiskStatisticsRows(f);
        const auto used =
            std::find_if(rows.begin(), rows.end(), [](const StatisticsRow& r) { return r.fieldId == 103; });
        ASSERT_NE(used, rows.end());
        EXPECT_EQ(StatisticsLine(*used), c.usedRow) << what;
        // The dialog is told to show another label only where the label differs.
        EXPECT_EQ(used->labelFieldId != 0, c.usedIsFiles) << what;
    }
}

} // namespace
} // namespace shelfmap
