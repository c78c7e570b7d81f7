// Where a volume was read from: recorded by the scan, and the drive that reaches it again for the
// file operations, set up for the session when no drive of the table has it.
#include "scan/VolumeSource.h"

#include "catalog/CatalogTestUtil.h"
#include "scan/ScanFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

class VolumeSourceTest : public test::ScanTest {};

TEST_F(VolumeSourceTest, TheRootOfAFileSystemIsItsOwnMountPoint) {
    EXPECT_EQ(FileSystemRootOf("/"), "/");
    const std::string root = fs::canonical(Root()).string();
    const std::string mount = FileSystemRootOf(root);
    ASSERT_FALSE(mount.empty());
    // A temporary folder lies below where its file system is mounted, and on it.
    EXPECT_EQ(root.compare(0, mount.size(), mount), 0) << mount;
    EXPECT_NE(mount, root);
    EXPECT_EQ(FileSystemRootOf(mount), mount);
    EXPECT_EQ(FileSystemRootOf(root + "/no such folder"), "");
}

TEST_F(VolumeSourceTest, TheScanRecordsTheFolderItWasReadFrom) {
    File("a.txt", "hello");
    UseLabel("WORK");
    VolumeScan scan = Scan();
    const uint16_t number = CatalogVolume(scan, "WORK", 0);
    const VolumeSource source = catalog.Extensions().Source(*catalog.FindVolume(number));
    EXPECT_EQ(source.path, fs::canonical(Root()).string());
    EXPECT_EQ(source.fileSystem, FileSystemRootOf(source.path));
    EXPECT_TRUE(source.IsFolder());
}

TEST_F(VolumeSourceTest, TheDriveOfAVolumeIsFoundFromItsSource) {
    const fs::path folder = test::TempHome::MakeDir("elsewhere");
    VolumeRecord* v = test::AddVolume(catalog, 1, "WORK");
    SetField(v->drive, "q:");
    ASSERT_TRUE(catalog.Extensions().SetSource(*v, {fs::canonical(folder).string(), "/"}));

    // Long names off: the drive it was catalogued from, as always.
    catalog.longNames = false;
    std::string problem;
    EXPECT_EQ(VolumeDriveNow(catalog, *v, problem), "q:");
    EXPECT_EQ(problem, "");

    // Long names on: a drive for the folder, set up for the session on the first free letter,
    // bearing the volume's label; drive a: keeps its place.
    catalog.longNames = true;
    ASSERT_EQ(DosChangeDriveAndDirectory("a:\\"), 0);
    const std::string drive = VolumeDriveNow(catalog, *v, problem);
    ASSERT_EQ(drive, "b:") << problem;
    const Drive* set = FindDrive('b');
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(fs::equivalent(set->root, folder));
    EXPECT_EQ(set->label, "WORK");
    EXPECT_EQ(DosGetCurrentDrive(), 'a');
    // Asked again, the same drive.
    EXPECT_EQ(VolumeDriveNow(catalog, *v, problem), "b:");
    EXPECT_EQ(Drives().size(), 2u);

    // A folder that is a drive of the table already is that drive.
    VolumeRecord* a = test::AddVolume(catalog, 2, "[UnLabelled]");
    ASSERT_TRUE(catalog.Extensions().SetSource(*a, {fs::canonical(Root()).string(), "/"}));
    EXPECT_EQ(VolumeDriveNow(catalog, *a, problem), "a:");
}

TEST_F(VolumeSourceTest, ASourceThatIsGoneIsNamed) {
    VolumeRecord* folder = test::AddVolume(catalog, 1, "WORK");
    ASSERT_TRUE(catalog.Extensions().SetSource(*folder, {"/no/such/folder", "/"}));
    VolumeRecord* whole = test::AddVolume(catalog, 2, "STICK");
    ASSERT_TRUE(catalog.Extensions().SetSource(*whole, {"/media/nobody/STICK", ""}));
    catalog.longNames = true;
    std::string problem;
    EXPECT_EQ(VolumeDriveNow(catalog, *folder, problem), "");
    EXPECT_EQ(problem,
              "The folder /no/such/folder this volume was read from is not there: it was moved, renamed "
              "or deleted, or its disk is not mounted.");
    problem.clear();
    EXPECT_EQ(VolumeDriveNow(catalog, *whole, problem), "");
    EXPECT_EQ(problem,
              "The file system mounted at /media/nobody/STICK this volume was read from is not there: it "
              "was moved, renamed or deleted, or its disk is not mounted.");
    EXPECT_EQ(Drives().size(), 1u);
}

} // namespace
} // namespace shelfmap
