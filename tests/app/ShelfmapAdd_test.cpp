// `shelfmap add`, run as a program on directory trees the tests make (with an archive made by
// zip: fixtures/make_fixtures.sh), then read back with the other commands.
#include "app/ToolRunner.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>

namespace shelfmap {
namespace {
using test::RunShelfmap;
using test::TempHome;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

void SetLocalTime(const fs::path& path, int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class ShelfmapAdd : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetDateOrder(0);
        disk = test::MakeDiskOnOneDriveHome();
        for (const char* file : {"readme.txt", "docs/notes.txt", "docs/pkg.zip"})
            SetLocalTime(disk / file, 1994, 1, 2, 3, 4, 6);
        catalog = (TempHome::Path() / "new.cat").string();
    }

    // The volume lines without the sizes and the date, which depend on the machine and the day.
    Lines VolumeLabelsAndDrives() {
        Lines shown;
        // The drive is the field after the date; the folder the volume was read from follows.
        for (const std::string& line : RunShelfmap({"volumes", catalog}).out) {
            const size_t drive = line.find(':', 19) - 1;
            shown.push_back(line.substr(0, 19) + line.substr(drive, 2));
        }
        return shown;
    }

    fs::path disk;
    std::string catalog;
};

// Labels and comments are counted in characters: "Été à Nîmes" is 11 of them in 15 bytes, and a comment of
// 30 characters in 36 bytes is taken. With real names both show as typed, after a save and a
// load; with --dos the records' own forms show: the disk's label, the comment's first 30 bytes.
TEST_F(ShelfmapAdd, LabelsAndCommentsAreCountedInCharacters) {
    const std::string label = "Été à Nîmes";
    const std::string comment = "Urlaub Sommer 2024 – Küste öäü";
    ASSERT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", label}).status, 0);
    ASSERT_EQ(RunShelfmap({"comment", catalog, "1", comment}).out, Lines{"Disk 1 comment set"});
    const std::string json = RunShelfmap({"volumes", catalog, "--format", "json"}).outText;
    EXPECT_NE(json.find("\"label\":\"" + label + "\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"comment\":\"" + comment + "\""), std::string::npos) << json;
    const std::string dos = RunShelfmap({"volumes", catalog, "--format", "json", "--dos"}).outText;
    EXPECT_NE(dos.find("\"label\":\"_T_ _ N_MES\""), std::string::npos) << dos;
    EXPECT_NE(dos.find("\"comment\":\"Urlaub Sommer 2024 – Küste \""), std::string::npos) << dos;
    // One character more is refused, named by its count.
    const test::ToolRun longer = RunShelfmap({"comment", catalog, "1", comment + "!"});
    EXPECT_EQ(longer.status, 1);
    EXPECT_EQ(longer.err, Lines{"shelfmap: a comment has at most 30 characters, '" + comment + "!' has 31"});
}

// What the walk cannot read is named, and no failure passes for a success: a folder that cannot
// be entered leaves the volume without it and the run failing; a root that cannot be listed adds
// nothing; an update that cannot read everything keeps the volume it had. Run as an ordinary
// user, whom permissions stop.
TEST_F(ShelfmapAdd, PlacesThatCannotBeReadAreNamedAndFailTheRun) {
    test::OpenToOrdinaryUser();
    fs::create_directories(disk / "private papers");
    std::ofstream(disk / "private papers" / "secret.txt") << "x";
    fs::permissions(disk, fs::perms::all);
    fs::permissions(disk / "docs", fs::perms::all);
    fs::permissions(disk / "private papers", fs::perms::none);
    ::chmod(catalog.c_str(), 0666);
    const auto asUser = test::RunAs::OrdinaryUser;

    const test::ToolRun added = RunShelfmap({"add", catalog, disk.string(), "--label", "WORK"}, asUser);
    EXPECT_EQ(added.status, 1);
    EXPECT_EQ(added.out, Lines{"Disk 1 cataloged"});
    EXPECT_EQ(added.err, (Lines{"shelfmap: " + disk.string() + ": 1 place could not be read:",
                                "  /private papers (Access Denied)", "  (disk 1 was added without them)"}));
    const test::ToolRun files = RunShelfmap({"files", catalog, "1"}, asUser);
    EXPECT_EQ(files.status, 0);
    EXPECT_EQ(files.out.size(), 5u); // readme.txt, notes.txt, pkg.zip and its two members
    // Update reads the same disk, misses the same folder, and leaves the volume as it was.
    const std::string before = test::detail::ReadWhole(catalog);
    const test::ToolRun updated =
        RunShelfmap({"update", catalog, "1", disk.string(), "--label", "WORK"}, asUser);
    EXPECT_EQ(updated.status, 1);
    ASSERT_FALSE(updated.err.empty());
    EXPECT_NE(updated.err[0].find("volume 1 is unchanged"), std::string::npos) << updated.err[0];
    EXPECT_EQ(updated.err.back(), "  /private papers (Access Denied)");
    EXPECT_EQ(test::detail::ReadWhole(catalog), before);

    // A root that cannot be listed: nothing is added, the label given is not lost to an empty volume.
    fs::permissions(disk, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::others_exec);
    const test::ToolRun root = RunShelfmap({"add", catalog, disk.string(), "--label", "UR2"}, asUser);
    fs::permissions(disk, fs::perms::all);
    fs::permissions(disk / "private papers", fs::perms::all);
    EXPECT_EQ(root.status, 1);
    EXPECT_TRUE(root.out.empty());
    EXPECT_EQ(root.err, (Lines{"shelfmap: " + disk.string() + ": cannot be read; nothing was added",
                               "  1 place could not be read:", "  / (Access Denied)"}));
    EXPECT_EQ(test::detail::ReadWhole(catalog), before);
}

TEST_F(ShelfmapAdd, CataloguesADirectoryIntoANewCatalog) {
    const test::ToolRun run = RunShelfmap({"add", catalog, disk.string(), "--label", "WORK"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Lines{"Disk 1 cataloged"});
    EXPECT_TRUE(run.err.empty());
    EXPECT_EQ(VolumeLabelsAndDrives(), Lines{"    1 WORK         a:"});
    EXPECT_EQ(RunShelfmap({"files", catalog, "1", "--dos"}).out,
              (Lines{
                  "INSTALL.TXT       300 03/07/1993 09:05:00 \\DOCS\\PKG.ZIP",
                  "NOTES.TXT          10 01/02/1994 03:04:06 \\DOCS",
                  "PKG.ZIP           232 01/02/1994 03:04:06 \\DOCS",
                  "README.TXT        100 01/02/1994 03:04:06 ",
                  "setup.exe        1000 12/14/1993 15:30:02 \\DOCS\\PKG.ZIP",
              }));
}

TEST_F(ShelfmapAdd, AddsToAnExistingCatalogAndRefusesALabelTwice) {
    ASSERT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "WORK"}).status, 0);
    const test::ToolRun again = RunShelfmap({"add", catalog, disk.string(), "--label", "WORK"});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.out.empty());
    EXPECT_EQ(
        again.err,
        Lines{"shelfmap: Volume Id: WORK Duplicate Volume Label ! (--allow-duplicate adds it all the same)"});
    EXPECT_EQ(VolumeLabelsAndDrives(), Lines{"    1 WORK         a:"});

    EXPECT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "WORK", "--allow-duplicate"}).out,
              Lines{"Disk 2 cataloged"});
    // Unlabelled disks are never duplicates of each other.
    EXPECT_EQ(RunShelfmap({"add", catalog, disk.string()}).out, Lines{"Disk 3 cataloged"});
    EXPECT_EQ(RunShelfmap({"add", catalog, disk.string()}).out, Lines{"Disk 4 cataloged"});
    EXPECT_EQ(VolumeLabelsAndDrives(), (Lines{
                                           "    1 WORK         a:",
                                           "    2 WORK         a:",
                                           "    3 [UnLabelled] a:",
                                           "    4 [UnLabelled] a:",
                                       }));
    EXPECT_EQ(RunShelfmap({"search", catalog, "NOTES.TXT"}).out.size(), 4u);
}

// After volume 65535 the numbers are not handed out again: the next disk takes the lowest free.
TEST_F(ShelfmapAdd, AfterVolume65535TheLowestFreeNumberIsUsed) {
    ASSERT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "LAST"}).status, 0);
    {
        // The volume record's number sits 37 bytes into the second record of the file.
        std::fstream file(catalog, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(41 + 37);
        file.put(char(0xFF)).put(char(0xFF));
    }
    // A file changed by hand no longer matches its checksum: it is used only when asked.
    EXPECT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "NEXT"}).status, 1);
    EXPECT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "NEXT", "--accept-damaged"}).out,
              Lines{"Disk 1 cataloged"});
    EXPECT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "AFTER"}).out,
              Lines{"Disk 2 cataloged"});
    EXPECT_EQ(VolumeLabelsAndDrives(), (Lines{
                                           "    1 NEXT         a:",
                                           "    2 AFTER        a:",
                                           "65535 LAST         a:",
                                       }));
}

TEST_F(ShelfmapAdd, ArchiveKindsCanBeSwitchedOff) {
    ASSERT_EQ(RunShelfmap({"add", catalog, disk.string(), "--no-zip"}).status, 0);
    EXPECT_EQ(RunShelfmap({"files", catalog, "1", "--dos"}).out,
              (Lines{
                  "NOTES.TXT          10 01/02/1994 03:04:06 \\DOCS",
                  "PKG.ZIP           232 01/02/1994 03:04:06 \\DOCS",
                  "README.TXT        100 01/02/1994 03:04:06 ",
              }));
}

TEST_F(ShelfmapAdd, DriveOfTheDriveTable) {
    std::ofstream(TempHome::Path() / "SHELFMAP.INI")
        << "[Drives]\nd=" << disk.string() << "\ndLabel=DISK12\n";
    EXPECT_EQ(RunShelfmap({"add", catalog, "D:"}).out, Lines{"Disk 1 cataloged"});
    // The directory that is drive d:'s root is that drive, whichever way it is named.
    EXPECT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "OTHER"}).out,
              Lines{"Disk 2 cataloged"});
    EXPECT_EQ(VolumeLabelsAndDrives(), (Lines{"    1 DISK12       d:", "    2 OTHER        d:"}));
}

TEST_F(ShelfmapAdd, Failures) {
    const std::string broken = (TempHome::Path() / "broken.cat").string();
    std::ofstream(broken) << "not a catalog at all, but longer than one record of forty-one bytes";
    const std::string unwritable = (TempHome::Path() / "no-such-folder" / "x.cat").string();
    // A drive of the table whose folder is gone.
    const std::string gone = (TempHome::Path() / "gone floppy").string();
    std::ofstream(TempHome::Path() / "SHELFMAP.INI", std::ios::app) << "d=" << gone << "\n";
    const struct {
        Lines args;
        int status;
        std::string message;
    } cases[] = {
        {{"add", catalog, "q:"},
         1,
         "shelfmap: no drive q: in the drive table (see the [Drives] section of SHELFMAP.INI)"},
        {{"add", catalog, "d:"}, 1, "shelfmap: " + gone + " not found (the folder of drive d:)"},
        {{"add", catalog, (disk / "readme.txt").string()},
         1,
         "shelfmap: " + (disk / "readme.txt").string() + ": Not a directory"},
        {{"add", catalog, (TempHome::Path() / "nowhere").string()},
         1,
         "shelfmap: " + (TempHome::Path() / "nowhere").string() + ": No such file or directory"},
        {{"add", catalog, disk.string(), "--label", "MY.DISK"}, 2, "shelfmap: Illegal Volume Name"},
        {{"add", catalog, disk.string(), "--label", "ABCDEFGHIJKL"},
         2,
         "shelfmap: a label has at most 11 characters, 'ABCDEFGHIJKL' has 12"},
        {{"add", catalog, disk.string(), "--label", "\u00c9t\u00e9 \u00e0 N\u00eemes!"},
         2,
         "shelfmap: a label has at most 11 characters, '\u00c9t\u00e9 \u00e0 N\u00eemes!' has 12"},
        {{"add", broken, disk.string()}, 1, "shelfmap: " + broken + ": Not a valid catalog file!"},
        {{"add", catalog}, 2, "shelfmap: give a catalog and a drive or directory"},
        {{"add", unwritable, disk.string()},
         1,
         "shelfmap: " + unwritable + ": Save Failed: " + fs::path(unwritable).parent_path().string() +
             ": No such file or directory"},
    };
    for (const auto& c : cases)
        test::ExpectRefusal(c.args, c.status, c.message);
    EXPECT_FALSE(fs::exists(catalog)); // nothing was saved
    std::ifstream in(broken);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "not a catalog at all, but longer than one record of forty-one bytes");
}

// A label with a control character would break a listing line or reach the terminal as an
// escape sequence: add and update refuse it as wrong usage, and nothing is saved.
TEST_F(ShelfmapAdd, LabelsWithControlCharactersAreRefused) {
    const std::string message =
        "shelfmap: A volume label cannot hold control characters (a line break, a tab, an escape or another "
        "character that is not shown).";
    for (const std::string& label : {std::string("EV\nIL\x1B"
                                                 "c"),
                                     std::string("TAB\tBED"), std::string("DEL\x7F"),
                                     std::string("CSI\xC2\x9B"
                                                 "2J"),
                                     std::string("CSI\x9B"
                                                 "2J")}) {
        test::ExpectRefusal({"add", catalog, disk.string(), "--label", label}, 2, message);
        test::ExpectRefusal({"update", catalog, "1", disk.string(), "--label", label}, 2, message);
    }
    EXPECT_FALSE(fs::exists(catalog));
    // A printable UTF-8 label is taken.
    EXPECT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label",
                           "\xC3\x9C"
                           "ber"})
                  .status,
              0);
}

TEST_F(ShelfmapAdd, Help) {
    const test::ToolRun run = RunShelfmap({"add", "--help"});
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out[0], "Usage: shelfmap add CATALOG SOURCE [OPTIONS]");
}

} // namespace
} // namespace shelfmap
