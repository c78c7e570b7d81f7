// `shelfmap delete`, `renumber` and `comment` on a catalog with a comment and archive members:
// the saved file loads with the change and nothing else changed, and every refusal leaves the
// file byte for byte as it was.
#include "app/HomeCatalog.h"
#include "app/ToolRunner.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelfmap {
namespace {
using test::RunShelfmap;
using Lines = std::vector<std::string>;

// The volume records of the home catalog, as `volumes --format csv` writes them.
const std::string kWork = "1,1,WORK,1457664,728832,1993-12-14T10:00:00,a:,Work disk";
// The trailing comma is the empty comment field. Volumes() has already dropped the two empty
// source fields that follow it in the real output.
const std::string kGames = "2,2,GAMES,1213952,0,1994-01-02T18:00:00,b:,";

// Runs each changing command on a freshly written two-volume catalog and compares what other
// commands then list with what they listed before. SetUp keeps three kinds of reference: the raw
// bytes for refusals, the file listings for volumes that must not change, and the volume records.
// Its assertions fix the starting point, so a later difference comes from the command under test.
class ShelfmapMaintenance : public ::testing::Test {
protected:
    void SetUp() override {
        test::SetDateOrder(0);
        home = test::WriteHomeCatalog();
        bytes = test::detail::ReadWhole(home);
        workFiles = Files("1");
        gamesFiles = Files("2");
        ASSERT_EQ(Volumes(), (Lines{kWork, kGames}));
        // Three files on the disk and the two members of PKG.ZIP.
        ASSERT_EQ(workFiles.size(), 5u);
        ASSERT_EQ(gamesFiles.size(), 2u);
    }

    // The volume records, CSV header and CR dropped.
    Lines Volumes() const {
        Lines rows = RunShelfmap({"volumes", home, "--format", "csv"}).out;
        // A failed run may print nothing, and erasing from an empty vector is undefined.
        if (!rows.empty()) rows.erase(rows.begin());
        for (std::string& row : rows) {
            // The carriage return has to go first, or the row would not end in ",,". GAMES arrives
            // as "b:,,,\r", becomes "b:,,," and then "b:,", which matches kGames. A row with a
            // source recorded keeps its fields and so fails the comparison.
            if (!row.empty() && row.back() == '\r') row.pop_back();
            // The source fields, empty for volumes of a catalog that does not record them.
            if (row.size() >= 2 && row.compare(row.size() - 2, 2, ",,") == 0) row.resize(row.size() - 2);
        }
        return rows;
    }
    // The exit status is dropped here, so a failed run shows up as a listing that differs from the
    // saved one.
    Lines Files(const std::string& volume) const { return RunShelfmap({"files", home, volume}).out; }

    std::string home;
    std::string bytes;
    Lines workFiles;
    Lines gamesFiles;
};

TEST_F(ShelfmapMaintenance, DeleteRemovesTheVolumeItsFilesMembersAndComment) {
    const test::ToolRun run = RunShelfmap({"delete", home, "1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Lines{"Disk 1 deleted"});
    EXPECT_TRUE(run.err.empty());
    EXPECT_EQ(Volumes(), Lines{kGames});
    EXPECT_EQ(Files("2"), gamesFiles);
    EXPECT_EQ(RunShelfmap({"files", home, "1"}).status, 1);
    // INSTALL.TXT is stored inside PKG.ZIP on volume 1. Finding it would mean that member records
    // outlived their archive.
    EXPECT_TRUE(RunShelfmap({"search", home, "INSTALL.TXT"}).out.empty()); // the member went too
    // The number is free again for the next disk.
    const test::ToolRun renumbered = RunShelfmap({"renumber", home, "2", "1"});
    EXPECT_EQ(renumbered.status, 0);
    // The empty comment field matters as well: GAMES must not take over the comment of the volume
    // that had number 1 before.
    EXPECT_EQ(Volumes(), Lines{"1,1,GAMES,1213952,0,1994-01-02T18:00:00,b:,"});
}

TEST_F(ShelfmapMaintenance, RenumberMovesTheFilesAndKeepsTheComment) {
    // 9999 is the highest number accepted, and it also moves WORK behind GAMES in the listing.
    const test::ToolRun run = RunShelfmap({"renumber", home, "1", "9999"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Lines{"Disk 1 renumbered as 9999"});
    EXPECT_TRUE(run.err.empty());
    EXPECT_EQ(Volumes(), (Lines{kGames, "9999,9999,WORK,1457664,728832,1993-12-14T10:00:00,a:,Work disk"}));
    EXPECT_EQ(Files("9999"), workFiles);
    EXPECT_EQ(Files("2"), gamesFiles);
}

TEST_F(ShelfmapMaintenance, CommentIsSetReplacedAndRemoved) {
    // The steps run on the same file, so each expected listing includes the effects of those
    // before it. The comma in the first comment forces CSV quoting, 30 characters is the longest
    // comment accepted, and the last step shows that removing a comment that is not there still
    // succeeds.
    const struct {
        Lines args;
        std::string said;
        Lines volumes;
    } steps[] = {
        {{"comment", home, "2", "Games, all of them"},
         "Disk 2 comment set",
         {kWork, "2,2,GAMES,1213952,0,1994-01-02T18:00:00,b:,\"Games, all of them\""}},
        {{"comment", home, "1", std::string(30, 'w')},
         "Disk 1 comment set",
         {"1,1,WORK,1457664,728832,1993-12-14T10:00:00,a:," + std::string(30, 'w'),
          "2,2,GAMES,1213952,0,1994-01-02T18:00:00,b:,\"Games, all of them\""}},
        {{"comment", home, "2"},
         "Disk 2 comment removed",
         {"1,1,WORK,1457664,728832,1993-12-14T10:00:00,a:," + std::string(30, 'w'), kGames}},
        {{"comment", home, "2"},
         "Disk 2 comment removed",
         {"1,1,WORK,1457664,728832,1993-12-14T10:00:00,a:," + std::string(30, 'w'), kGames}},
    };
    for (const auto& step : steps) {
        const test::ToolRun run = RunShelfmap(step.args);
        EXPECT_EQ(run.status, 0) << step.said;
        EXPECT_EQ(run.out, Lines{step.said});
        // Both volumes are compared each time, which catches a comment written to the wrong one.
        EXPECT_EQ(Volumes(), step.volumes) << step.said;
    }
    EXPECT_EQ(Files("1"), workFiles);
    EXPECT_EQ(Files("2"), gamesFiles);
}

TEST_F(ShelfmapMaintenance, RefusalsLeaveTheFileAsItWas) {
    const std::string other = test::WriteOtherCatalog();
    const std::string missing = (test::TempHome::Path() / "missing.cat").string();
    // Status 1 is a refusal that depends on the catalog or the range of its numbers, 2 a command
    // line that cannot be taken at all. A volume to look up may be 1 to 65535 but a new number
    // only 1 to 9999, so 0 gives 1 as the new number and 2 as the volume. 10000 is read and then
    // refused, while 99999999999 is not accepted as a number, and -3 is taken for an option.
    // Renumbering a volume to its own number counts as in use.
    const struct {
        Lines args;
        int status;
        std::string message;
    } cases[] = {
        {{"delete", home, "3"}, 1, "shelfmap: " + home + ": no volume 3"},
        {{"renumber", home, "3", "4"}, 1, "shelfmap: " + home + ": no volume 3"},
        {{"renumber", home, "1", "1"}, 1, "shelfmap: " + home + ": volume number 1 is in use"},
        {{"renumber", home, "1", "2"}, 1, "shelfmap: " + home + ": volume number 2 is in use"},
        {{"renumber", home, "1", "0"}, 1, "shelfmap: " + home + ": a volume is numbered 1 to 9999, not 0"},
        {{"renumber", home, "1", "10000"},
         1,
         "shelfmap: " + home + ": a volume is numbered 1 to 9999, not 10000"},
        {{"renumber", home, "1", "99999999999"}, 2, "shelfmap: '99999999999' is not a number"},
        {{"renumber", home, "1", "-3"}, 2, "shelfmap: unknown option -3"},
        {{"comment", home, "3", "x"}, 1, "shelfmap: " + home + ": no volume 3"},
        {{"comment", home, "1", std::string(31, 'c')},
         1,
         "shelfmap: a comment has at most 30 characters, '" + std::string(31, 'c') + "' has 31"},
        {{"delete", home}, 2, "shelfmap: give a catalog and a volume number"},
        {{"delete", home, other}, 2, "shelfmap: '" + other + "' is not a volume number (1 to 65535)"},
        {{"delete", home, other, "1"}, 2, "shelfmap: give a catalog and a volume number"},
        {{"renumber", home, "1"}, 2, "shelfmap: give a catalog, a volume number and the new number"},
        {{"comment", home, "1", "a", "b"},
         2,
         "shelfmap: give a catalog, a volume number and at most one comment"},
        {{"comment", home, "0", "a"}, 2, "shelfmap: '0' is not a volume number (1 to 65535)"},
        {{"delete", home, "1", "--format", "csv"}, 2, "shelfmap: unknown option --format"},
        {{"delete", missing, "1"}, 1, "shelfmap: " + missing + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        test::ExpectRefusal(c.args, c.status, c.message);
        // Checked after every case, so a failure names the command that touched the file.
        EXPECT_EQ(test::detail::ReadWhole(home), bytes) << c.message;
    }
    // The refused delete must not have created the catalog it was given.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ShelfmapMaintenance, Help) {
    const struct {
        const char* command;
        const char* usage;
    } cases[] = {
        {"delete", "Usage: shelfmap delete CATALOG VOLUME"},
        {"renumber", "Usage: shelfmap renumber CATALOG VOLUME NEW"},
        {"comment", "Usage: shelfmap comment CATALOG VOLUME [TEXT]"},
        {"update", "Usage: shelfmap update CATALOG VOLUME [SOURCE] [OPTIONS]"},
    };
    // Only the usage line is fixed; the rest of the help text can change freely. No catalog is
    // needed to ask for it.
    for (const auto& c : cases) {
        const test::ToolRun run = RunShelfmap({c.command, "--help"});
        EXPECT_EQ(run.status, 0) << c.command;
        ASSERT_FALSE(run.out.empty()) << c.command;
        EXPECT_EQ(run.out[0], c.usage);
    }
}

} // namespace
} // namespace shelfmap
