// The command-line tool, run as a program on catalogs the tests write with SaveCatalog. Each
// check compares whole output lines.
#include "app/HomeCatalog.h"
#include "app/ToolRunner.h"
#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogTestUtil.h"
#include "platform/ProgramDirectory.h"
#include "search/ComplexSearch.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace shelfmap {
namespace {
using test::AddComment;
using test::AddStampedFile;
using test::AddVolume;
using test::RunShelfmap;
using test::TempHome;
using test::Volume;
using test::WriteHomeCatalog;
using test::WriteOtherCatalog;
using Lines = std::vector<std::string>;

// Runs the program as a user would and compares its standard output, standard error and exit
// status with literal text. Each test gets a newly written home catalog with the volumes WORK and
// GAMES, whose figures recur in the expected lines, CSV records and JSON objects; a change to that
// catalog therefore reaches nearly every table here. Tests needing other input write it beside the
// home catalog. Settings changed by a test affect the runs after the change, so the order of calls
// matters.
class ShelfmapTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes month-first dates, which the expected lines are written with; a test that wants
        // another order sets it afterwards.
        test::SetDateOrder(0);
        home = WriteHomeCatalog();
    }
    std::string home;
};

TEST_F(ShelfmapTool, VolumesInNumberOrder) {
    const test::ToolRun run = RunShelfmap({"volumes", home});
    EXPECT_EQ(run.status, 0);
    // Number, label, disk size, free space, date and drive. GAMES is full, and its free space is
    // written as 0 rather than left blank.
    EXPECT_EQ(run.out, (Lines{
                           "    1 WORK            1457664     728832 12/14/1993 a:",
                           "    2 GAMES           1213952          0 01/02/1994 b:",
                       }));
    EXPECT_TRUE(run.err.empty());
}

TEST_F(ShelfmapTool, DatesFollowTheDateOrderOfTheSettings) {
    // The order is read anew by each run, so one catalog gives different text: 0 writes
    // 12/14/1993, 1 writes 14/12/1993 and 2 writes years first, as in 1993/12/01. The stored
    // stamps stay the same.
    test::SetDateOrder(1);
    EXPECT_EQ(RunShelfmap({"volumes", home}).out[0],
              "    1 WORK            1457664     728832 14/12/1993 a:");
    test::SetDateOrder(2);
    EXPECT_EQ(RunShelfmap({"files", home, "1"}).out[4], "ROOT.BAT           64 1993/12/01 08:00:00 ");
}

TEST_F(ShelfmapTool, SeveralCatalogsGiveTheMergedView) {
    // Each catalog gets a letter in the order given on the command line. Both hold a volume 1, and
    // the letter is what tells A1 from B1.
    const test::ToolRun run = RunShelfmap({"volumes", home, WriteOtherCatalog()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, (Lines{
                           "   A1 WORK            1457664     728832 12/14/1993 a:",
                           "   A2 GAMES           1213952          0 01/02/1994 b:",
                           "   B1 ARCHIVE          720000     360000 06/30/1995 a:",
                       }));
}

// With long names (the default) upper and lower case sort alike and paths are written with "/";
// with --dos byte by byte and with "\\".
TEST_F(ShelfmapTool, FilesOfOneVolumeByName) {
    // Ignoring case, readme.txt falls beside README.TXT and before ROOT.BAT.
    const test::ToolRun run = RunShelfmap({"files", home, "1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, (Lines{
                           "INSTALL.TXT       300 03/07/1993 09:05:00 /DOCS/PKG.ZIP",
                           "PKG.ZIP          5000 03/07/1993 09:05:00 /DOCS",
                           "README.TXT       1200 03/07/1993 09:05:00 /DOCS",
                           "readme.txt        100 03/07/1993 09:05:00 /DOCS/PKG.ZIP",
                           "ROOT.BAT           64 12/01/1993 08:00:00 ",
                       }));
    // Byte by byte, lower-case letters come after all upper-case ones, so readme.txt moves to the
    // end, behind ROOT.BAT.
    EXPECT_EQ(RunShelfmap({"files", home, "1", "--dos"}).out,
              (Lines{
                  "INSTALL.TXT       300 03/07/1993 09:05:00 \\DOCS\\PKG.ZIP",
                  "PKG.ZIP          5000 03/07/1993 09:05:00 \\DOCS",
                  "README.TXT       1200 03/07/1993 09:05:00 \\DOCS",
                  "ROOT.BAT           64 12/01/1993 08:00:00 ",
                  "readme.txt        100 03/07/1993 09:05:00 \\DOCS\\PKG.ZIP",
              }));
}

TEST_F(ShelfmapTool, SearchByPattern) {
    // The pattern is taken in upper case, as the dialogs take it: the member stored as
    // readme.txt does not match.
    const test::ToolRun run = RunShelfmap({"search", home, "*.txt", "--dos"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, (Lines{
                           "INSTALL.TXT      1 WORK              300 03/07/1993 09:05:00 \\DOCS\\PKG.ZIP",
                           "NOTES.TXT        2 GAMES            2048 01/01/1994 00:00:00 ",
                           "README.TXT       1 WORK             1200 03/07/1993 09:05:00 \\DOCS",
                       }));
}

// With long names (the setting's default, or --long) every name is matched ignoring case, so the
// member a Linux zip stored as readme.txt is found by *.TXT too; the catalog has no real names,
// so every line is the DOS one but for its path, written with "/". --long and --dos choose per
// run, and exclude each other.
TEST_F(ShelfmapTool, LongNamesMatchNamesInEitherCase) {
    // Taken before the settings are changed, so that it can later show that LongNames=0 gives
    // exactly what --dos gives.
    const Lines dos = RunShelfmap({"search", home, "*.TXT", "--dos"}).out;
    const Lines expected{
        "INSTALL.TXT      1 WORK              300 03/07/1993 09:05:00 /DOCS/PKG.ZIP",
        "NOTES.TXT        2 GAMES            2048 01/01/1994 00:00:00 ",
        "README.TXT       1 WORK             1200 03/07/1993 09:05:00 /DOCS",
        "readme.txt       1 WORK              100 03/07/1993 09:05:00 /DOCS/PKG.ZIP",
    };
    EXPECT_EQ(dos.size(), 3u);
    EXPECT_EQ(RunShelfmap({"search", home, "*.TXT"}).out, expected);
    EXPECT_EQ(RunShelfmap({"search", home, "*.txt", "--long"}).out, expected);
    // Opening the file for writing empties it, so LongNames is the only setting the following runs
    // find. The temporary stream is closed at the end of the statement, before the next program
    // starts.
    std::ofstream(SettingsFilePath()) << "[Shelfmap]\nLongNames=0\n";
    EXPECT_EQ(RunShelfmap({"search", home, "*.TXT"}).out, dos);
    // The option on the command line wins over the setting.
    EXPECT_EQ(RunShelfmap({"search", home, "*.TXT", "--long"}).out, expected);
    const test::ToolRun both = RunShelfmap({"search", home, "*.TXT", "--long", "--dos"});
    EXPECT_EQ(both.status, 2);
    ASSERT_FALSE(both.err.empty());
    EXPECT_EQ(both.err[0], "shelfmap: --long and --dos exclude each other");
}

TEST_F(ShelfmapTool, SearchBySizeAndDate) {
    // Both size limits are inclusive: readme.txt has exactly 100 bytes and is found by
    // --max-size=100, which also covers the form with an equals sign. In the pattern case ROOT.BAT
    // and PKG.ZIP are within 5000 bytes but have fewer than five characters before the dot, so
    // each ? must stand for one character. ROOT.BAT is stamped 08:00, so a last date that ended at
    // midnight would lose it.
    const struct {
        Lines args;
        Lines names;
    } cases[] = {
        {{"--min-size", "2000"}, {"GAME.EXE", "NOTES.TXT", "PKG.ZIP"}},
        {{"--max-size=100"}, {"readme.txt", "ROOT.BAT"}}, // upper and lower case sort alike
        {{"?????.*", "--max-size", "5000"}, {"NOTES.TXT"}},
        // The last date runs to the end of its day.
        {{"--first-date", "1993-12-01", "--last-date", "1993-12-01"}, {"ROOT.BAT"}},
        {{"--last-date", "1992-12-31"}, {"GAME.EXE"}},
        {{"NOTHING.*"}, {}},
    };
    for (const auto& c : cases) {
        Lines args = {"search", home};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ToolRun run = RunShelfmap(args);
        EXPECT_EQ(run.status, c.names.empty() ? 1 : 0) << args.back(); // 1: nothing matched
        Lines names;
        // The name ends at the first blank, which works because no name in this catalog contains
        // one.
        for (const std::string& line : run.out)
            names.push_back(line.substr(0, line.find(' ')));
        EXPECT_EQ(names, c.names) << args.back();
    }
}

TEST_F(ShelfmapTool, Statistics) {
    // With long names the archive PKG.ZIP counts as a file beside its members; with --dos it
    // does not, as the catalog always counted.
    for (const auto& [mode, files] : {std::pair{"--long", "7"}, std::pair{"--dos", "6"}}) {
        // The figures are sums over both volumes: 1457664 + 1213952 = 2671616 in total, 728832 + 0
        // free, and the difference, 1942784, used. Residency is used over total, 1942784 / 2671616
        // = 72.72%. Mb means a million bytes here; dividing by 1048576 would give 2.55 instead of
        // 2.67. The seven files are five on WORK and two on GAMES.
        const test::ToolRun run = RunShelfmap({"stats", home, mode});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, (Lines{
                               "Volumes in Catalog: 2",
                               "Total Disk Space: 2671616   2.67Mb",
                               "Total Used Space: 1942784   1.94Mb",
                               "Total Free Space: 728832   0.73Mb",
                               std::string("Total Files: ") + files,
                               "Residency: 72.72%",
                           }))
            << mode;
    }
}

// A catalog cut short is reported and refused, every command alike, unless the run accepts it; a
// change then saves what could be read, and the file is whole again.
TEST_F(ShelfmapTool, DamagedCatalogsNeedConsent) {
    const std::string cut = (TempHome::Path() / "cut.cat").string();
    {
        // Binary mode on both streams keeps the bytes as they are, and the block closes the input
        // before any program runs.
        std::ifstream in(home, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        // If the catalog were shorter, substr would return all of it and the copy would not be
        // damaged.
        ASSERT_GT(bytes.size(), 41u * 5);
        // Keeps 212 bytes, which ends 7 bytes into a 41-byte stretch, so the file breaks off in
        // the middle of one.
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, 41 * 5 + 7);
    }
    const std::string reported = "shelfmap: " + cut + " is damaged or incomplete: 4 records could be read";
    // The one changing command in the list is refused like the readers. Since the accepted run
    // below still gives the same report, the refusal did not rewrite the file.
    for (const Lines& args : {Lines{"volumes", cut}, Lines{"files", cut, "1"}, Lines{"search", cut, "*"},
                              Lines{"stats", cut}, Lines{"comment", cut, "1", "x"}}) {
        const test::ToolRun run = RunShelfmap(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_TRUE(run.out.empty()) << args[0];
        // Exactly two lines: what is wrong with the file, then how to go on. Standard output stays
        // empty, so a script cannot mistake a partial listing for a full one.
        EXPECT_EQ(run.err,
                  (Lines{reported, "shelfmap: give --accept-damaged to go on with what could be read"}));
    }
    const test::ToolRun accepted = RunShelfmap({"volumes", cut, "--accept-damaged"});
    EXPECT_EQ(accepted.status, 0);
    EXPECT_EQ(accepted.out.size(), 2u);
    // Consent removes the refusal but not the report, which stays on standard error, away from the
    // listing.
    EXPECT_EQ(accepted.err, Lines{reported});
    EXPECT_EQ(RunShelfmap({"comment", cut, "1", "kept", "--accept-damaged"}).status, 0);
    // Run without the option on purpose: only a catalog saved whole gives status 0 and no report.
    const test::ToolRun again = RunShelfmap({"volumes", cut});
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.err.empty());
}

TEST_F(ShelfmapTool, UnreadableCatalogsFail) {
    const std::string missing = (TempHome::Path() / "missing.cat").string();
    const std::string shortFile = (TempHome::Path() / "short.cat").string();
    // This file exists and can be opened, so the cause has to come from checking its contents and
    // not from the system.
    std::ofstream(shortFile) << std::string(40, 'x');
    const std::string folder = TempHome::Path().string();
    const struct {
        std::string file;
        std::string cause;
    } cases[] = {
        {missing, "No such file or directory"},
        {shortFile, "Not a valid catalog file!"},
        {folder, "Is a directory"},
    };
    // The message names the file as it was given, followed by the cause, in one line and without a
    // usage hint, because the command line itself was right.
    for (const auto& c : cases) {
        const test::ToolRun run = RunShelfmap({"stats", c.file});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(run.err, Lines{"shelfmap: " + c.file + ": " + c.cause});
    }
    // One unreadable catalog fails the whole merged view; the rows of the readable one are not
    // written either.
    const test::ToolRun merged = RunShelfmap({"volumes", home, missing});
    EXPECT_EQ(merged.status, 1);
    EXPECT_TRUE(merged.out.empty());
}

TEST_F(ShelfmapTool, MissingVolumeFails) {
    const test::ToolRun run = RunShelfmap({"files", home, "9"});
    // Status 1, not 2: 9 is a valid volume number that this catalog happens to lack, whereas 0 in
    // WrongUsage can never be one.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, Lines{"shelfmap: " + home + ": no volume 9"});
}

TEST_F(ShelfmapTool, WrongUsage) {
    // An empty hint means only that the second line is not compared; it still has to be there.
    // Neighbouring cases separate form from sense: 1993/01/01 is not written as a date at all,
    // while 1993-13-01 has the right form but no such month, and each has its own message. The
    // refused pattern has 13 characters, one more than a DOS name of 8, a dot and 3 can have.
    const struct {
        Lines args;
        std::string message;
        std::string hint;
    } cases[] = {
        {{}, "shelfmap: which command?", "Try 'shelfmap --help'."},
        {{"list"}, "shelfmap: unknown command 'list'", "Try 'shelfmap --help'."},
        {{"search", home},
         "shelfmap: At least one search argument is required",
         "Try 'shelfmap search --help'."},
        {{"search", home, "--min-size", "10", "--max-size", "5"}, "shelfmap: Illogical Sizes", ""},
        {{"search", home, "--first-date", "1993-13-01"}, "shelfmap: Invalid or Illogical dates", ""},
        {{"search", home, "--first-date", "1994-01-01", "--last-date", "1993-01-01"},
         "shelfmap: Invalid or Illogical dates",
         ""},
        {{"search", home, "--first-date", "1993/01/01"},
         "shelfmap: --first-date needs a date written YYYY-MM-DD, not '1993/01/01'",
         ""},
        {{"search", home, "--min-size", "-5"},
         "shelfmap: --min-size needs a size in bytes (0 to 9223372036854775807), not '-5'",
         ""},
        {{"search", home, "ABCDEFGHIJKLM", "--dos"},
         "shelfmap: the pattern 'ABCDEFGHIJKLM' is longer than 12 characters",
         ""},
        {{"search", home, "*", "--bogus"}, "shelfmap: unknown option --bogus", ""},
        {{"search", home, "*", "--min-size"}, "shelfmap: option --min-size needs a value", ""},
        {{"files", home}, "shelfmap: give a catalog and a volume number", "Try 'shelfmap files --help'."},
        {{"files", home, "0"}, "shelfmap: '0' is not a volume number (1 to 65535)", ""},
        {{"volumes"}, "shelfmap: which catalog?", "Try 'shelfmap volumes --help'."},
        {{"stats", home, home}, "shelfmap: give one catalog", "Try 'shelfmap stats --help'."},
    };
    for (const auto& c : cases) {
        const test::ToolRun run = RunShelfmap(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(run.out.empty()) << c.message;
        // ASSERT, since the lines are indexed below.
        ASSERT_EQ(run.err.size(), 2u) << c.message;
        EXPECT_EQ(run.err[0], c.message);
        if (!c.hint.empty()) {
            EXPECT_EQ(run.err[1], c.hint);
        }
    }
}

TEST_F(ShelfmapTool, HelpForEveryCommand) {
    // Help is given wherever the option stands and before the other arguments are checked: search
    // with only a catalog is an error in WrongUsage, yet with --help it succeeds.
    const struct {
        Lines args;
        std::string first;
    } cases[] = {
        {{"--help"}, "Usage: shelfmap COMMAND [ARGUMENTS]"},
        {{"volumes", "--help"}, "Usage: shelfmap volumes CATALOG [CATALOG...]"},
        {{"files", "-h"}, "Usage: shelfmap files CATALOG VOLUME"},
        {{"search", home, "--help"}, "Usage: shelfmap search CATALOG [PATTERN] [OPTIONS]"},
        {{"stats", "--help"}, "Usage: shelfmap stats CATALOG"},
    };
    for (const auto& c : cases) {
        const test::ToolRun run = RunShelfmap(c.args);
        EXPECT_EQ(run.status, 0) << c.first;
        ASSERT_FALSE(run.out.empty()) << c.first;
        EXPECT_EQ(run.out[0], c.first);
        EXPECT_TRUE(run.err.empty());
    }
}

// search answers as grep does: 0 when something matched, 1 when nothing did, whatever it writes.
TEST_F(ShelfmapTool, SearchExitStatusSaysWhetherAnythingMatched) {
    // The text of the NOTES.TXT case is not used, as that row is checked by its number of lines.
    // Elsewhere an empty text means that nothing at all may be written. The count is 4 or, with
    // --dos, 3, because readme.txt does not match there. Machine formats still write a well-formed
    // empty result when nothing is found: an empty array, or the CSV header alone.
    const struct {
        Lines args;
        int status;
        std::string text;
    } cases[] = {
        {{"search", home, "NOTES.TXT"}, 0, ""},
        {{"search", home, "NOTHING.*"}, 1, ""},
        {{"search", home, "*.TXT", "--count"}, 0, "4\n"},
        {{"search", home, "*.TXT", "--count", "--dos"}, 0, "3\n"},
        {{"search", home, "NOTHING.*", "--count"}, 1, "0\n"},
        {{"search", home, "*.TXT", "-q"}, 0, ""},
        {{"search", home, "*.TXT", "--quiet", "--dos"}, 0, ""},
        {{"search", home, "NOTHING.*", "-q"}, 1, ""},
        {{"search", home, "NOTHING.*", "--quiet"}, 1, ""},
        {{"search", home, "NOTHING.*", "--format", "json"}, 1, "[]\n"},
        {{"search", home, "NOTHING.*", "--format", "json", "--dos"}, 1, "[]\n"},
        {{"search", home, "NOTHING.*", "--format", "csv"},
         1,
         "name,volume,label,size,date,directory,kind,inArchive\r\n"},
        {{"search", home, "NOTHING.*", "--dos"}, 1, ""},
    };
    for (const auto& c : cases) {
        const test::ToolRun run = RunShelfmap(c.args);
        // Every case has a third argument, but not every one a fourth, so the index is guarded.
        const std::string what = c.args[2] + " " + (c.args.size() > 3 ? c.args[3] : "");
        EXPECT_EQ(run.status, c.status) << what;
        if (c.args[2] == "NOTES.TXT") {
            EXPECT_EQ(run.out.size(), 1u) << what;
        } else {
            EXPECT_EQ(run.outText, c.text) << what;
        }
        EXPECT_TRUE(run.err.empty()) << what;
    }
}

TEST_F(ShelfmapTool, CountAndQuietRefuseWhatTheyCannotHonour) {
    // Quiet, count and format each decide what is written, so any two together contradict each
    // other. The last two cases fix the limits of the short form: -q is not known to volumes, and
    // -c does not stand for --count.
    const struct {
        Lines args;
        std::string message;
    } cases[] = {
        {{"search", home, "*", "--count", "-q"}, "shelfmap: --count and --quiet exclude each other"},
        {{"search", home, "*", "--count", "--format", "csv"},
         "shelfmap: --count and --format exclude each other"},
        {{"search", home, "*", "--quiet", "--format", "json"},
         "shelfmap: --quiet and --format exclude each other"},
        {{"volumes", home, "-q"}, "shelfmap: unknown option -q"},
        {{"search", home, "*", "-c"}, "shelfmap: unknown option -c"},
    };
    for (const auto& c : cases)
        test::ExpectRefusal(c.args, 2, c.message);
}

// --version and --help answer on standard output with status 0 where there is no display at all
// (a text console, ssh): volmpcat must not need one to say what it is.
TEST_F(ShelfmapTool, VersionAndHelpWithoutADisplay) {
    const std::string version = std::string(SHELFMAP_RELEASE_TEXT);
    // The rows for volmpcat are compiled in only when SHELFMAP_HAS_VOLMPCAT is defined, so the
    // table has three cases or six.
    const struct {
        const char* program;
        Lines args;
        std::string first;
    } cases[] = {
        {"shelfmap", {"--version"}, "shelfmap " + version},
        {"shelfmap", {"--help"}, "Usage: shelfmap COMMAND [ARGUMENTS]"},
        {"shelfmap", {"-h"}, "Usage: shelfmap COMMAND [ARGUMENTS]"},
#ifdef SHELFMAP_HAS_VOLMPCAT
        {"volmpcat", {"--version"}, "volmpcat " + version},
        {"volmpcat", {"--help"}, "Usage: volmpcat [CATALOG.cat]"},
        {"volmpcat", {"-h"}, "Usage: volmpcat [CATALOG.cat]"},
#endif
    };
    for (const auto& c : cases) {
        const test::ToolRun run = test::RunWithoutDisplay(c.program, c.args);
        EXPECT_EQ(run.status, 0) << c.program << " " << c.args[0];
        ASSERT_FALSE(run.out.empty()) << c.program << " " << c.args[0];
        EXPECT_EQ(run.out[0], c.first);
        // A complaint about the absent display would appear here even if the right text were
        // written.
        EXPECT_TRUE(run.err.empty()) << c.program << " " << c.args[0];
        // The version is one line that scripts can read; help has no fixed length.
        if (c.args[0] == "--version") {
            EXPECT_EQ(run.out.size(), 1u);
        }
    }
    // The program's output is compared with the same macro, so an empty text on both sides could
    // pass the loop. These two checks rule that out.
    EXPECT_FALSE(version.empty());
    EXPECT_NE(version.find('.'), std::string::npos) << version; // the project's MAJOR.MINOR
}

TEST_F(ShelfmapTool, PatternAfterDoubleDash) {
    // Taken as a pattern that matches nothing (1), not refused as an unknown option (2).
    const test::ToolRun run = RunShelfmap({"search", home, "--", "-*.*"});
    // No name in the catalog starts with a hyphen, so the search runs and finds nothing.
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_TRUE(run.err.empty());
}

// --format: the same rows and figures as the lines, as CSV records or JSON objects.
TEST_F(ShelfmapTool, CsvOfEveryListing) {
    // Whole text is compared, so the header, the field order and the CR LF ends are all fixed. The
    // formats differ from the lines on purpose: dates are ISO whatever the date order, directories
    // have no leading slash and the root is an empty field, and archive membership has a column of
    // its own. For one catalog, number and shown are equal; they part in the merged view. Adding a
    // column breaks every row of its listing here.
    const struct {
        Lines args;
        std::string text;
    } cases[] = {
        {{"volumes", home},
         "number,shown,label,diskSize,freeSpace,catalogued,drive,comment,source,sourceKind\r\n"
         "1,1,WORK,1457664,728832,1993-12-14T10:00:00,a:,Work disk,,\r\n"
         "2,2,GAMES,1213952,0,1994-01-02T18:00:00,b:,,,\r\n"},
        // Without long names the fields are the DOS catalog's own.
        {{"volumes", home, "--dos"},
         "number,shown,label,diskSize,freeSpace,catalogued,drive,comment\r\n"
         "1,1,WORK,1457664,728832,1993-12-14T10:00:00,a:,Work disk\r\n"
         "2,2,GAMES,1213952,0,1994-01-02T18:00:00,b:,\r\n"},
        {{"files", home, "1"},
         "name,size,date,directory,kind,inArchive\r\n"
         "INSTALL.TXT,300,1993-03-07T09:05:00,DOCS/PKG.ZIP,file,true\r\n"
         "PKG.ZIP,5000,1993-03-07T09:05:00,DOCS,zip,false\r\n"
         "README.TXT,1200,1993-03-07T09:05:00,DOCS,file,false\r\n"
         "readme.txt,100,1993-03-07T09:05:00,DOCS/PKG.ZIP,file,true\r\n"
         "ROOT.BAT,64,1993-12-01T08:00:00,,file,false\r\n"},
        {{"search", home, "*.txt", "--dos"},
         // The machine output writes "/" paths below the volume's root with --dos too.
         "name,volume,label,size,date,directory,kind,inArchive\r\n"
         "INSTALL.TXT,1,WORK,300,1993-03-07T09:05:00,DOCS/PKG.ZIP,file,true\r\n"
         "NOTES.TXT,2,GAMES,2048,1994-01-01T00:00:00,,file,false\r\n"
         "README.TXT,1,WORK,1200,1993-03-07T09:05:00,DOCS,file,false\r\n"},
        // The archive PKG.ZIP is a file as well as its members.
        {{"stats", home},
         "volumes,totalSpace,usedSpace,freeSpace,files,residency\r\n"
         "2,2671616,1942784,728832,7,72.72\r\n"},
        {{"stats", home, "--dos"},
         "volumes,totalSpace,usedSpace,freeSpace,files,residency\r\n"
         "2,2671616,1942784,728832,6,72.72\r\n"},
    };
    for (const auto& c : cases) {
        Lines args = c.args;
        // The option and its value go in as two arguments here; JsonOfEveryListing uses the joined
        // form, so both spellings are covered.
        args.insert(args.end(), {"--format", "csv"});
        const test::ToolRun run = RunShelfmap(args);
        EXPECT_EQ(run.status, 0) << c.args[0];
        EXPECT_EQ(run.outText, c.text) << c.args[0];
        EXPECT_TRUE(run.err.empty()) << c.args[0];
    }
}

TEST_F(ShelfmapTool, JsonOfEveryListing) {
    // An array with one object to a line, except for stats, which is a single object. Sizes are
    // numbers and inArchive is a boolean, but shown is a string because the merged view puts a
    // letter in it. A missing comment or source is null, where CSV can only leave the field empty;
    // the root directory is an empty string and not null.
    const struct {
        Lines args;
        std::string text;
    } cases[] = {
        {{"volumes", home},
         "[\n"
         R"({"number":1,"shown":"1","label":"WORK","diskSize":1457664,"freeSpace":728832,)"
         R"("catalogued":"1993-12-14T10:00:00","drive":"a:","comment":"Work disk","source":null,"sourceKind":null},)"
         "\n"
         R"({"number":2,"shown":"2","label":"GAMES","diskSize":1213952,"freeSpace":0,)"
         R"("catalogued":"1994-01-02T18:00:00","drive":"b:","comment":null,"source":null,"sourceKind":null})"
         "\n]\n"},
        {{"files", home, "1"},
         "[\n"
         R"({"name":"INSTALL.TXT","size":300,"date":"1993-03-07T09:05:00","directory":"DOCS/PKG.ZIP","kind":"file","inArchive":true},)"
         "\n"
         R"({"name":"PKG.ZIP","size":5000,"date":"1993-03-07T09:05:00","directory":"DOCS","kind":"zip","inArchive":false},)"
         "\n"
         R"({"name":"README.TXT","size":1200,"date":"1993-03-07T09:05:00","directory":"DOCS","kind":"file","inArchive":false},)"
         "\n"
         R"({"name":"readme.txt","size":100,"date":"1993-03-07T09:05:00","directory":"DOCS/PKG.ZIP","kind":"file","inArchive":true},)"
         "\n"
         R"({"name":"ROOT.BAT","size":64,"date":"1993-12-01T08:00:00","directory":"","kind":"file","inArchive":false})"
         "\n]\n"},
        {{"search", home, "--min-size", "5000"},
         "[\n"
         R"({"name":"GAME.EXE","volume":2,"label":"GAMES","size":300000,"date":"1992-05-05T12:00:00","directory":"","kind":"file","inArchive":false},)"
         "\n"
         R"({"name":"PKG.ZIP","volume":1,"label":"WORK","size":5000,"date":"1993-03-07T09:05:00","directory":"DOCS","kind":"zip","inArchive":false})"
         "\n]\n"},
        {{"stats", home},
         R"({"volumes":2,"totalSpace":2671616,"usedSpace":1942784,"freeSpace":728832,"files":7,"residency":72.72})"
         "\n"},
    };
    for (const auto& c : cases) {
        Lines args = c.args;
        args.insert(args.end(), {"--format=json"});
        const test::ToolRun run = RunShelfmap(args);
        EXPECT_EQ(run.status, 0) << c.args[0];
        EXPECT_EQ(run.outText, c.text) << c.args[0];
        EXPECT_TRUE(run.err.empty()) << c.args[0];
    }
}

TEST_F(ShelfmapTool, MergedViewNamesEachVolumeInItsOwnFile) {
    const test::ToolRun run = RunShelfmap({"volumes", home, WriteOtherCatalog(), "--format", "json"});
    EXPECT_EQ(run.status, 0);
    // parse throws on malformed text, which fails the test before any field is looked at.
    const nlohmann::json volumes = nlohmann::json::parse(run.outText);
    ASSERT_EQ(volumes.size(), 3u);
    // Volume number 1 occurs twice. It is the number inside each file, the one to give to commands
    // on that file alone, while shown is unique across the view.
    const struct {
        int number;
        const char* shown;
        const char* label;
    } expected[] = {{1, "A1", "WORK"}, {2, "A2", "GAMES"}, {1, "B1", "ARCHIVE"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(volumes[i].at("number"), expected[i].number);
        EXPECT_EQ(volumes[i].at("shown"), expected[i].shown);
        EXPECT_EQ(volumes[i].at("label"), expected[i].label);
    }
}

TEST_F(ShelfmapTool, LinesFormatIsTheDefault) {
    // One command line for each listing, run once as it stands and once with the format spelled
    // out.
    const Lines commands[] = {
        {"volumes", home}, {"files", home, "1"}, {"search", home, "*.*"}, {"stats", home}};
    for (const Lines& command : commands) {
        Lines args = command;
        args.insert(args.end(), {"--format", "lines"});
        const test::ToolRun plain = RunShelfmap(command);
        const test::ToolRun lines = RunShelfmap(args);
        EXPECT_EQ(lines.status, 0) << command[0];
        // Two empty outputs would be equal as well, so there has to be something to compare.
        EXPECT_FALSE(plain.outText.empty()) << command[0];
        EXPECT_EQ(lines.outText, plain.outText) << command[0];
    }
}

TEST_F(ShelfmapTool, NamesGoOutAsStored) {
    // Names and a label chosen to upset each format: commas and quotes for CSV, a line break for
    // the lines, and bytes that are not UTF-8 for JSON. The three files have sizes 1, 2 and 3, so
    // a row can be recognized whatever becomes of its name.
    Catalog cat;
    Volume(cat, 1, "A,\"B\"", 100, 50, PackStamp(1993, 1, 1, 0, 0, 0), "a:");
    const uint32_t stamp = PackStamp(1993, 1, 2, 3, 4, 6);
    AddStampedFile(cat, 1, "x,y.TXT", nullptr, 1, stamp);
    AddStampedFile(cat, 1, "q\"\n.TXT", nullptr, 2, stamp);
    // A hex escape runs on as long as hex digits follow. The letter t and the dot are none, so
    // each escape here ends after E9 as intended.
    AddStampedFile(cat, 1, "\xE9t\xE9.TXT", nullptr, 3, stamp);
    const std::string path = (TempHome::Path() / "odd.cat").string();
    ASSERT_TRUE(SaveCatalog(cat, path).Succeeded());

    // The lines show every control character as ?.
    EXPECT_EQ(RunShelfmap({"files", path, "1"}).out[0],
              "q\"?.TXT" + std::string(13, ' ') + "2 01/02/1993 03:04:06 ");

    // A field with a comma, quote or line break is put in quotes and its own quotes are doubled,
    // while the line break inside stays as it is. The byte E9 is passed through unconverted, so
    // CSV returns the stored name exactly.
    EXPECT_EQ(RunShelfmap({"files", path, "1", "--format", "csv"}).outText,
              "name,size,date,directory,kind,inArchive\r\n"
              "\"q\"\"\n.TXT\",2,1993-01-02T03:04:06,,file,false\r\n"
              "\"x,y.TXT\",1,1993-01-02T03:04:06,,file,false\r\n"
              "\xE9t\xE9.TXT,3,1993-01-02T03:04:06,,file,false\r\n");
    // Row 1 follows the header. Lines are split at the line feed only, which leaves the carriage
    // return at the end. The label A,"B" needs both quoting rules at once.
    EXPECT_EQ(RunShelfmap({"volumes", path, "--format", "csv"}).out[1],
              "1,1,\"A,\"\"B\"\"\",100,50,1993-01-01T00:00:00,a:,,,\r");

    const test::ToolRun json = RunShelfmap({"search", path, "*.TXT", "--format", "json"});
    EXPECT_EQ(json.status, 0);
    const nlohmann::json found = nlohmann::json::parse(json.outText); // valid JSON, though not all UTF-8
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].at("name"), "q\"\n.TXT");
    EXPECT_EQ(found[1].at("name"), "x,y.TXT");
    // JSON text has to be valid UTF-8, so each lone E9 is replaced by U+FFFD, the bytes EF BF BD.
    // Unlike CSV, this does not give the stored name back; the quote and the line break in the
    // first name do survive, as escapes.
    EXPECT_EQ(found[2].at("name"), "\xEF\xBF\xBDt\xEF\xBF\xBD.TXT");
    EXPECT_EQ(found[0].at("label"), "A,\"B\"");
}

TEST_F(ShelfmapTool, UnknownFormatIsWrongUsage) {
    // Each command checks the value itself and points to its own help, so the hint is built from
    // the command's name.
    const Lines commands[] = {
        {"volumes", home}, {"files", home, "1"}, {"search", home, "*.*"}, {"stats", home}};
    for (const Lines& command : commands) {
        // Values are matched exactly, so CSV in capitals is refused. The empty string is a value
        // that was given, and gets this message rather than the one for a missing value. Naming
        // the type std::string turns each literal into a string that can be joined with + below.
        for (const std::string value : {"xml", "CSV", ""}) {
            Lines args = command;
            args.insert(args.end(), {"--format", value});
            const test::ToolRun run = RunShelfmap(args);
            EXPECT_EQ(run.status, 2) << command[0] << " " << value;
            EXPECT_TRUE(run.out.empty());
            EXPECT_EQ(run.err, (Lines{"shelfmap: --format needs lines, csv or json, not '" + value + "'",
                                      "Try 'shelfmap " + command[0] + " --help'."}));
        }
    }
    // add writes no listing, so there the option itself is unknown, even with a value that is
    // valid elsewhere.
    const test::ToolRun add = RunShelfmap({"add", home, "x", "--format", "csv"});
    EXPECT_EQ(add.status, 2);
    EXPECT_EQ(add.err[0], "shelfmap: unknown option --format");
}

} // namespace
} // namespace shelfmap
