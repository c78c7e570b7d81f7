/*
 * Checks the drive layer's notion of place: which drive is current, which directory each drive is
 * in, how much space a drive reports and which Linux path a DOS path stands for. The tests lay out
 * real folders under the fixture's root, put drives on them with UseDriveTable and then call the
 * Dos functions as the program would. The current drive and the directories are state kept between
 * calls, so the steps inside a test depend on their order.
 */
#include "DriveFixture.h"

#include "platform/DosErrors.h"

#include <sys/statvfs.h>

namespace shelfmap {
namespace {

using test::DriveTest;
namespace fs = std::filesystem;

// A new drive table also settles the current drive: c when there is one, else the first drive
// listed, and 0 when the table is empty. Letters come back in lower case even when set as D, and a
// refused letter leaves the choice alone.
TEST_F(DriveTest, CurrentDriveStartsAtCOrTheFirstDrive) {
    UseDriveTable({Drive{'a', Root(), {}, false}, Drive{'c', Root(), {}, false}});
    EXPECT_EQ(DosGetCurrentDrive(), 'c');
    UseDriveTable({Drive{'b', Root(), {}, false}, Drive{'d', Root(), {}, false}});
    EXPECT_EQ(DosGetCurrentDrive(), 'b');
    EXPECT_EQ(DosSetCurrentDrive('D'), kDosOk);
    EXPECT_EQ(DosGetCurrentDrive(), 'd');
    EXPECT_EQ(DosSetCurrentDrive('e'), kDosInvalidDrive);
    EXPECT_EQ(DosGetCurrentDrive(), 'd');
    UseDriveTable({});
    EXPECT_EQ(DosGetCurrentDrive(), 0);
    // With no current drive there is nothing to resolve a path without a letter against, so the
    // drive is reported as wrong and not the path.
    EXPECT_EQ(DosChangeDirectory("\\"), kDosInvalidDrive);
}

TEST_F(DriveTest, ChangeDirectoryByNameDotsAndRoot) {
    Dir("My Documents/Letters 2023");
    Dir("TOOLS");
    std::string path;
    // Each step starts where the one before ended: LETTER~1 resolves only because MYDOCU~1 was
    // entered first. The two expected forms are the same place in DOS aliases and in the names on
    // disk.
    const struct {
        const char* change;
        const char* dosForm;
        const char* realForm;
    } steps[] = {
        {"a:\\MYDOCU~1", "a:\\MYDOCU~1", "a:\\My Documents"},
        {"LETTER~1", "a:\\MYDOCU~1\\LETTER~1", "a:\\My Documents\\Letters 2023"},
        {"..", "a:\\MYDOCU~1", "a:\\My Documents"},
        {"..", "a:\\", "a:\\"},
        {"..", "a:\\", "a:\\"}, // ".." at the root stays there
        {"a:\\My Documents\\Letters 2023", "a:\\MYDOCU~1\\LETTER~1", "a:\\My Documents\\Letters 2023"},
        {"\\TOOLS", "a:\\TOOLS", "a:\\TOOLS"},
        {"a:..\\..\\..\\tools", "a:\\TOOLS", "a:\\TOOLS"},
        {"a:\\", "a:\\", "a:\\"},
        {".", "a:\\", "a:\\"},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(DosChangeDirectory(step.change), kDosOk) << step.change;
        ASSERT_EQ(DosGetCurrentDirectory('a', path), kDosOk);
        EXPECT_EQ(path, step.dosForm) << step.change;
        // Drive 0 stands for the current drive, and true asks for the names on disk instead of the
        // aliases.
        ASSERT_EQ(DosGetCurrentDirectory(0, path, true), kDosOk);
        EXPECT_EQ(path, step.realForm) << step.change;
    }
    // Failures leave the directory as it was.
    ASSERT_EQ(DosChangeDirectory("a:\\TOOLS"), kDosOk);
    // The second path does not climb out: the extra \"..\" stops at the root, where no etc exists.
    // The others are a missing name, an empty path, a slash inside a name and a letter that is not
    // in the table.
    for (const char* bad : {"NOSUCH", "a:\\TOOLS\\..\\..\\etc", "", "a:\\TO/OLS", "q:\\"}) {
        EXPECT_NE(DosChangeDirectory(bad), kDosOk) << bad;
        ASSERT_EQ(DosGetCurrentDirectory('a', path), kDosOk);
        EXPECT_EQ(path, "a:\\TOOLS") << bad;
    }
}

TEST_F(DriveTest, EachDriveKeepsItsOwnDirectory) {
    const fs::path other = test::TempHome::MakeDir("drive-b");
    fs::create_directories(other / "GAMES");
    Dir("WORK");
    UseDriveTable({Drive{'a', Root(), {}, false}, Drive{'b', other, {}, false}});
    ASSERT_EQ(DosSetCurrentDrive('a'), kDosOk);
    ASSERT_EQ(DosChangeDirectory("WORK"), kDosOk);
    // A path with a drive changes that drive's directory only.
    ASSERT_EQ(DosChangeDirectory("b:\\GAMES"), kDosOk);
    EXPECT_EQ(DosGetCurrentDrive(), 'a');
    std::string path;
    ASSERT_EQ(DosGetCurrentDirectory(0, path), kDosOk);
    EXPECT_EQ(path, "a:\\WORK");
    ASSERT_EQ(DosGetCurrentDirectory('b', path), kDosOk);
    EXPECT_EQ(path, "b:\\GAMES");
    // Choosing a directory in a dialog changes the drive as well.
    ASSERT_EQ(DosChangeDriveAndDirectory("b:\\"), kDosOk);
    EXPECT_EQ(DosGetCurrentDrive(), 'b');
    ASSERT_EQ(DosGetCurrentDirectory(0, path), kDosOk);
    EXPECT_EQ(path, "b:\\");
    // Relative names work on the current drive's current directory.
    EXPECT_EQ(DosFindFirst("*.*", kAttrDirectory, *std::make_unique<DosFindData>()), kDosOk);
}

TEST_F(DriveTest, AVanishedCurrentDirectoryGivesPathNotFound) {
    Dir("GONE");
    ASSERT_EQ(DosChangeDirectory("a:\\GONE"), kDosOk);
    // Removed behind the drive layer's back, so GONE is still the drive's current directory. A
    // relative search then fails until an absolute path moves the drive elsewhere.
    fs::remove(Root() / "GONE");
    DosFindData data;
    EXPECT_EQ(DosFindFirst("a:*.*", kAttrAll, data), kDosPathNotFound);
    EXPECT_EQ(DosChangeDirectory("a:\\"), kDosOk);
}

TEST_F(DriveTest, DiskSpaceOfTheDrivesFileSystem) {
    struct statvfs fs {};
    ASSERT_EQ(statvfs(Root().c_str(), &fs), 0);
    DiskSpace space;
    ASSERT_EQ(DosGetDiskFree('a', space), kDosOk);
    // f_blocks counts in units of f_frsize, so this is the size in bytes. The reported sector and
    // cluster numbers may be split in any way as long as they multiply back to it.
    const uint64_t total = static_cast<uint64_t>(fs.f_blocks) * fs.f_frsize;
    EXPECT_EQ(uint64_t{space.bytesPerSector} * space.sectorsPerCluster * space.totalClusters, total);
    EXPECT_EQ(space.TotalBytes(), static_cast<int32_t>(std::min<uint64_t>(total, 2147483647)));
    // Free space can change between two calls on a running machine, so only its range is checked
    // and not an exact value.
    EXPECT_GE(space.FreeBytes(), 0);
    EXPECT_LE(space.FreeBytes(), space.TotalBytes());
    EXPECT_EQ(DosGetDiskFree('q', space), kDosInvalidDrive);
}

// In the first row 512 * 4 * 1000 is 2048000 and 512 * 4 * 10 is 20480. In the second, 4096 *
// 524287 is 2147479552 and still fits, while 4096 * 524288 is one more than an int32_t holds. The
// last row's total would overflow even 64 bits, so the clamp has to work without trusting a
// wrapped product, and zero free clusters must still give 0.
TEST(DiskSpace, ProductsClampAtTheLargest32BitValue) {
    const struct {
        DiskSpace space;
        int32_t total;
        int32_t free;
    } cases[] = {
        {{512, 4, 1000, 10}, 2048000, 20480},
        {{512, 8, 524287, 524288}, 2147479552, 2147483647}, // 2^31 exactly is already too large
        {{512, 8, 0xFFFFFFFF, 0xFFFFFFFF}, 2147483647, 2147483647},
        {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0}, 2147483647, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.space.TotalBytes(), c.total);
        EXPECT_EQ(c.space.FreeBytes(), c.free);
    }
}

TEST_F(DriveTest, DosPathsToLinuxPaths) {
    File("My Documents/Report 2023.txt");
    Dir("My Documents/Sub");
    // Gives the relative cases something to resolve against: \"a:\" is then My Documents/Sub and
    // \"a:..\" its parent.
    ASSERT_EQ(DosChangeDirectory("a:\\MYDOCU~1\\SUB"), kDosOk);
    const std::string root = Root().string();
    const struct {
        const char* dosPath;
        std::string linuxPath;
    } cases[] = {
        {"a:\\MYDOCU~1\\REPORT~1.TXT", root + "/My Documents/Report 2023.txt"},
        {"a:\\MYDOCU~1\\NEW.TXT", root + "/My Documents/NEW.TXT"}, // not there yet: as written
        {"a:", root + "/My Documents/Sub"},
        {"a:..", root + "/My Documents"},
        {"a:\\", root},
        {"a:\\..\\..", root},
    };
    for (const auto& c : cases) {
        std::string linuxPath;
        ASSERT_EQ(DosPathToLinuxPath(c.dosPath, linuxPath), kDosOk) << c.dosPath;
        EXPECT_EQ(linuxPath, c.linuxPath) << c.dosPath;
    }
    std::string linuxPath;
    // Only the last part of a path may be missing; a folder missing on the way there is an error.
    EXPECT_EQ(DosPathToLinuxPath("a:\\NODIR\\X", linuxPath), kDosPathNotFound);
}

TEST(ErrorMode, IsKeptButChangesNothing) {
    // The call returns the mode it replaces, so putting the old one back yields the 1 just set and
    // leaves later tests as they were.
    const unsigned before = SetErrorMode(1);
    EXPECT_EQ(SetErrorMode(before), 1u);
}

} // namespace
} // namespace shelfmap
