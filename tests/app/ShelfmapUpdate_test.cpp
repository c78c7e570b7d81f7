// `shelfmap update`, run as a program on a directory tree that changes between `add` and
// `update`, read back with `files` and `volumes`.
#include "app/ToolRunner.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogTestUtil.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace shelfmap {
namespace {
using test::RunShelfmap;
using test::TempHome;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

class ShelfmapUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetDateOrder(0);
        disk = test::MakeDiskOnOneDriveHome();
        catalog = (TempHome::Path() / "shelf.cat").string();
    }

    void Write(const std::string& relative, size_t size) const {
        std::ofstream(disk / relative, std::ios::binary) << std::string(size, 'x');
    }

    // The volume records without the sizes and the date, which depend on the machine and the day:
    // number, label, drive and comment.
    Lines Volumes() const {
        Lines rows;
        for (const std::string& row : RunShelfmap({"volumes", catalog, "--format", "json"}).out) {
            if (row.front() != '{') continue;
            const auto field = [&row](const std::string& name) {
                const size_t at = row.find("\"" + name + "\":") + name.size() + 3;
                return row.substr(at, row.find_first_of(",}", at) - at);
            };
            rows.push_back(field("number") + " " + field("label") + " " + field("drive") + " " +
                           field("comment"));
        }
        return rows;
    }
    // The files of a volume without their dates: name, size and directory.
    Lines Files(const std::string& volume) const {
        Lines names;
        for (const std::string& line : RunShelfmap({"files", catalog, volume, "--dos"}).out)
            names.push_back(line.substr(0, 21) + " " + line.substr(42));
        return names;
    }

    fs::path disk;
    std::string catalog;
};

TEST_F(ShelfmapUpdate, ReplacesTheFilesAndKeepsNumberAndComment) {
    ASSERT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "OTHER"}).status, 0);
    ASSERT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "WORK"}).status, 0);
    ASSERT_EQ(RunShelfmap({"renumber", catalog, "2", "7"}).status, 0);
    ASSERT_EQ(RunShelfmap({"comment", catalog, "7", "Work disk"}).status, 0);
    const Lines otherFiles = Files("1");

    fs::remove(disk / "readme.txt");
    Write("new.txt", 20);
    Write("docs/notes.txt", 30);
    const test::ToolRun run = RunShelfmap({"update", catalog, "7", disk.string(), "--label", "WORK"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Lines{"Disk 7 updated"});
    EXPECT_TRUE(run.err.empty());
    EXPECT_EQ(Volumes(), (Lines{"1 \"OTHER\" \"a:\" null", "7 \"WORK\" \"a:\" \"Work disk\""}));
    EXPECT_EQ(Files("7"), (Lines{
                              "INSTALL.TXT       300 \\DOCS\\PKG.ZIP",
                              "NEW.TXT            20 ",
                              "NOTES.TXT          30 \\DOCS",
                              "PKG.ZIP           232 \\DOCS",
                              "setup.exe        1000 \\DOCS\\PKG.ZIP",
                          }));
    EXPECT_EQ(RunShelfmap({"search", catalog, "NOTES.TXT", "--format", "csv"}).out.size(), 3u); // header + 2
    EXPECT_EQ(Files("1"), otherFiles);
}

TEST_F(ShelfmapUpdate, WithoutSourceTheDriveOfTheVolumeIsRead) {
    std::ofstream(TempHome::Path() / "SHELFMAP.INI")
        << "[Drives]\nd=" << disk.string() << "\ndLabel=DISK12\n";
    ASSERT_EQ(RunShelfmap({"add", catalog, "d:"}).status, 0);
    Write("new.txt", 20);
    const test::ToolRun run = RunShelfmap({"update", catalog, "1", "--no-zip"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Lines{"Disk 1 updated"});
    EXPECT_EQ(Volumes(), Lines{"1 \"DISK12\" \"d:\" null"});
    // --no-zip, as for add: the archive without its members.
    EXPECT_EQ(Files("1"), (Lines{
                              "NEW.TXT            20 ",
                              "NOTES.TXT          10 \\DOCS",
                              "PKG.ZIP           232 \\DOCS",
                              "README.TXT        100 ",
                          }));
}

TEST_F(ShelfmapUpdate, RefusalsLeaveTheFileAsItWas) {
    ASSERT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "WORK"}).status, 0);
    const std::string bytes = test::detail::ReadWhole(catalog);
    fs::remove(disk / "readme.txt");
    const std::string nowhere = (TempHome::Path() / "nowhere").string();
    const struct {
        Lines args;
        int status;
        std::string message;
    } cases[] = {
        {{"update", catalog, "1", disk.string(), "--label", "GAMES"},
         1,
         "shelfmap: label mismatch: catalog has WORK, disk has GAMES"},
        {{"update", catalog, "1", disk.string()},
         1,
         "shelfmap: label mismatch: catalog has WORK, disk has [UnLabelled]"},
        {{"update", catalog, "1", nowhere, "--label", "WORK"},
         1,
         "shelfmap: " + nowhere + ": No such file or directory"},
        {{"update", catalog, "2", disk.string(), "--label", "WORK"},
         1,
         "shelfmap: " + catalog + ": no volume 2"},
        {{"update", catalog, "1", disk.string(), "--label", "MY.DISK"}, 2, "shelfmap: Illegal Volume Name"},
        {{"update", catalog},
         2,
         "shelfmap: give a catalog, a volume number and at most one drive or directory"},
        {{"update", catalog, "x", disk.string()}, 2, "shelfmap: 'x' is not a volume number (1 to 65535)"},
        {{"update", catalog, "1", disk.string(), "--allow-duplicate"},
         2,
         "shelfmap: unknown option --allow-duplicate"},
    };
    for (const auto& c : cases) {
        test::ExpectRefusal(c.args, c.status, c.message);
        EXPECT_EQ(test::detail::ReadWhole(catalog), bytes) << c.message;
    }
}

// A folder given to add was a drive for that run only; update finds it again by the folder the
// catalog records, and the folder's label is the volume's.
TEST_F(ShelfmapUpdate, WithoutSourceTheFolderItWasReadFromIsRead) {
    ASSERT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "WORK"}).status, 0);
    ASSERT_EQ(RunShelfmap({"add", catalog, disk.string()}).status, 0);
    Write("new.txt", 20);
    for (const char* number : {"1", "2"}) {
        const test::ToolRun run = RunShelfmap({"update", catalog, number});
        EXPECT_EQ(run.status, 0) << number;
        EXPECT_EQ(run.out, Lines{std::string("Disk ") + number + " updated"});
        const Lines files = Files(number);
        EXPECT_NE(std::find(files.begin(), files.end(), "NEW.TXT            20 "), files.end()) << number;
    }
    EXPECT_EQ(Volumes(), (Lines{"1 \"WORK\" \"a:\" null", "2 \"[UnLabelled]\" \"a:\" null"}));
    const std::string source = fs::canonical(disk).string();
    const test::ToolRun listed = RunShelfmap({"volumes", catalog, "--format", "csv"});
    ASSERT_EQ(listed.out.size(), 3u);
    EXPECT_NE(listed.out[1].find("," + source + ",folder\r"), std::string::npos) << listed.out[1];
}

TEST_F(ShelfmapUpdate, AFolderThatIsGoneIsNamed) {
    ASSERT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "WORK"}).status, 0);
    const std::string bytes = test::detail::ReadWhole(catalog);
    const std::string source = fs::canonical(disk).string();
    fs::rename(disk, disk.string() + ".moved");
    test::ExpectRefusal(
        {"update", catalog, "1"}, 1,
        "shelfmap: " + catalog + ": volume 1: The folder " + source +
            " this volume was read from is not there: it was moved, renamed or deleted, or its "
            "disk is not mounted. Give a drive or directory.");
    EXPECT_EQ(test::detail::ReadWhole(catalog), bytes);
    // Given again, the folder is read from where it is now.
    EXPECT_EQ(RunShelfmap({"update", catalog, "1", disk.string() + ".moved", "--label", "WORK"}).status, 0);
}

// With long names off the volume is looked for in the drive it was catalogued from, as always:
// the folder's drive of the add's run is not in the table of a later one.
TEST_F(ShelfmapUpdate, WithoutLongNamesTheDriveIsRead) {
    ASSERT_EQ(RunShelfmap({"add", catalog, disk.string(), "--label", "WORK"}).status, 0);
    const std::string bytes = test::detail::ReadWhole(catalog);
    std::ofstream(TempHome::Path() / "SHELFMAP.INI", std::ios::app) << "[Shelfmap]\nLongNames=0\n";
    test::ExpectRefusal(
        {"update", catalog, "1"}, 1,
        "shelfmap: no drive a: in the drive table (see the [Drives] section of SHELFMAP.INI)");
    EXPECT_EQ(test::detail::ReadWhole(catalog), bytes);
}

// Labels are compared exactly: a volume stored as "work" is not the disk labelled WORK (the
// drive layer gives labels in upper case).
TEST_F(ShelfmapUpdate, LabelsDifferingInCaseAreRefused) {
    Catalog stored;
    test::AddVolume(stored, 1, "work");
    ASSERT_TRUE(SaveCatalog(stored, catalog).Succeeded());
    const std::string bytes = test::detail::ReadWhole(catalog);
    const test::ToolRun run = RunShelfmap({"update", catalog, "1", disk.string(), "--label", "WORK"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, Lines{"shelfmap: label mismatch: catalog has work, disk has WORK"});
    EXPECT_EQ(test::detail::ReadWhole(catalog), bytes);
}

} // namespace
} // namespace shelfmap
