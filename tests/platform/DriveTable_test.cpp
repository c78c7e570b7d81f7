/*
 * Checks where the drive letters come from: the entries of the Drives section, or the mount table
 * when those entries give no drive. The first tests pass entries and mount text straight to the
 * parsing functions. The later ones write the settings file and go through ReadDriveTable, which
 * chooses between the two sources. The last test covers the text shown for a drive in a list and
 * the way back from it.
 */
#include "platform/DriveTable.h"

#include "platform/MountTable.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramDirectory.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace shelfmap {
namespace {

// Joins the letters in table order, so one comparison covers count, order and letters. The tests
// assert on it before indexing the table, because a shorter table would be read out of bounds.
std::string Letters(const DriveTable& table) {
    std::string letters;
    for (const Drive& drive : table)
        letters += drive.letter;
    return letters;
}

TEST(DriveTable, EntriesGiveLettersDirectoriesAndLabels) {
    // Keys count without regard to case and may end in a colon, so "A:" means drive a. In the
    // values a trailing slash and enclosing quotes are removed, and "~" is replaced by the home
    // directory passed as the last argument.
    const DriveTable table = DrivesFromEntries({{"d", "/data/floppies/disk12"},
                                                {"A:", "/media/me/STICK/"},
                                                {"dLabel", "DISK12"},
                                                {"e", "relative/dir"}, // ignored: not absolute
                                                {"f", "~/Archive"},
                                                {"g", "\"/path with blanks\""},
                                                {"hLabel", "NO DRIVE"}, // ignored: no directory for h
                                                {"zz", "/nope"},        // ignored: not a drive key
                                                {"b", "/first"},
                                                {"B", "/second"}}, // a later entry wins
                                               "/home/me");
    ASSERT_EQ(Letters(table), "abdfg");
    EXPECT_EQ(table[0].root, "/media/me/STICK");
    EXPECT_EQ(table[1].root, "/second");
    EXPECT_EQ(table[2].root, "/data/floppies/disk12");
    EXPECT_EQ(table[2].label, "DISK12");
    EXPECT_EQ(table[3].root, "/home/me/Archive");
    EXPECT_EQ(table[4].root, "/path with blanks");
    for (const Drive& drive : table)
        EXPECT_FALSE(drive.oneFileSystem);
}

TEST(DriveTable, MountedFileSystemsWithoutEntries) {
    const std::string mounts = "proc /proc proc rw 0 0\n"
                               "/dev/vda1 / ext4 rw 0 0\n"
                               "/dev/vda2 /home ext4 rw 0 0\n"
                               "tmpfs /run tmpfs rw 0 0\n"
                               "/dev/sdc1 /run/media/me/CAMERA vfat rw 0 0\n"
                               "/dev/sdb1 /media/me/My\\040Stick vfat rw 0 0\n"
                               "tmpfs /mnt/scratch tmpfs rw 0 0\n"
                               "/dev/sr0 /mnt/cdrom iso9660 ro 0 0\n"
                               "server:/x /mnt/nas nfs4 rw 0 0\n"
                               "/dev/sdd1 /media ext4 rw 0 0\n"; // /media itself is not below /media
    // The root file system gets c, and the others fill the free letters in the order of their
    // mount points: /media/me/My Stick is a, /mnt/cdrom b, /mnt/nas d and /run/media/me/CAMERA e.
    // /home lies outside the media folders and is left out, as is the tmpfs although it is below
    // /mnt.
    const DriveTable table = DrivesFromMountTable(mounts);
    ASSERT_EQ(Letters(table), "abcde");
    // Mount tables write a blank in a path as the octal escape \040, which has to be decoded to
    // get a usable path.
    EXPECT_EQ(table[0].root, "/media/me/My Stick");
    EXPECT_EQ(table[1].root, "/mnt/cdrom");
    EXPECT_EQ(table[2].root, "/");
    EXPECT_EQ(table[3].root, "/mnt/nas");
    EXPECT_EQ(table[4].root, "/run/media/me/CAMERA");
    // Drives taken from the mount table are confined to one file system, unlike those from
    // entries; the root drive would otherwise also take in the mounts that have letters of their
    // own.
    for (const Drive& drive : table)
        EXPECT_TRUE(drive.oneFileSystem);
}

TEST(DriveTable, EmptyMountTableStillOffersTheRoot) {
    const DriveTable table = DrivesFromMountTable("");
    ASSERT_EQ(Letters(table), "c");
    EXPECT_EQ(table[0].root, "/");
}

TEST(DriveTable, ReadsTheDrivesSectionOfTheSettingsFile) {
    const auto dir = test::TempHome::MakeDir("floppy");
    ASSERT_TRUE(WritePrivateProfileString("Drives", "a", dir.string(), SettingsFilePath()));
    ASSERT_TRUE(WritePrivateProfileString("Drives", "aLabel", "BACKUP", SettingsFilePath()));
    const DriveTable table = ReadDriveTable();
    ASSERT_EQ(Letters(table), "a");
    EXPECT_EQ(table[0].root, dir);
    EXPECT_EQ(table[0].label, "BACKUP");
}

TEST(DriveTable, FallsBackToTheMountTableWithoutEntries) {
    const SystemPlaces saved = SystemPlacesInUse();
    const auto mounts = test::TempHome::Path() / "mounts";
    std::ofstream(mounts) << "/dev/vda1 / ext4 rw 0 0\n/dev/sdb1 /media/me/STICK vfat rw 0 0\n";
    SystemPlacesInUse().mountTable = mounts;
    // The relative path makes this entry invalid, so the section exists but gives no drive, and
    // that is enough for the fallback.
    ASSERT_TRUE(WritePrivateProfileString("Drives", "x", "not/absolute", SettingsFilePath()));
    const DriveTable table = ReadDriveTable();
    SystemPlacesInUse() = saved;
    EXPECT_EQ(Letters(table), "ac");
}

TEST(DriveTable, DriveListEntries) {
    const DriveTable table = DrivesFromEntries({{"a", "/media/me/STICK"}, {"c", "/"}}, {});
    const auto entries = DriveListEntries(table);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "[-a-] /media/me/STICK");
    EXPECT_EQ(entries[1], "[-c-] /");
    EXPECT_EQ(DriveTextOfListEntry(entries[0]), "a:");
    // The letter comes back in lower case, and the path after the bracket is not needed. Entries
    // without the "[-x-]" form give an empty string, which tells folders in the same list from
    // drives.
    EXPECT_EQ(DriveTextOfListEntry("[-C-]"), "c:");
    EXPECT_EQ(DriveTextOfListEntry("[..]"), "");
    EXPECT_EQ(DriveTextOfListEntry("[DIR]"), "");
}

} // namespace
} // namespace shelfmap
