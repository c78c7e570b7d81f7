#include "cli/ToolProgress.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

#include <sstream>

namespace shelfmap {
namespace {
using std::chrono::milliseconds;
using test::AddFile;
using Clock = std::chrono::steady_clock;

// A status over a catalog that already holds a volume with a file, on a clock the test moves.
class ToolProgress : public ::testing::Test {
protected:
    void SetUp() override {
        test::AddVolume(catalog, 1, "OLD");
        AddFile(catalog, 1, "OLD.TXT", nullptr, FileKind::File, 5000); // before the scan: not counted
        status = std::make_unique<TerminalScanStatus>(
            catalog, err, 60, [this] { return directory; }, [this] { return now; });
    }
    // What the status wrote since the last call.
    std::string Written() {
        std::string text = err.str();
        err.str({});
        return text;
    }

    Catalog catalog;
    std::ostringstream err;
    std::string directory = "a:\\";
    Clock::time_point now{};
    std::unique_ptr<TerminalScanStatus> status;
};

TEST_F(ToolProgress, CountsFilesOfTheDiskAndRewritesTheLineTenTimesASecond) {
    status->ShowStatus("FIRST.TXT"); // the first report is shown at once
    EXPECT_EQ(Written(), "\rshelfmap: 0 files, 0 bytes, a:\\");

    AddFile(catalog, 2, "FIRST.TXT", nullptr, FileKind::File, 100);
    FileRecord* docs = AddFile(catalog, 2, "DOCS", nullptr, FileKind::Directory);
    FileRecord* zip = AddFile(catalog, 2, "PKG.ZIP", docs, FileKind::ZipArchive, 10);
    AddFile(catalog, 2, "MEMBER.TXT", zip, FileKind::File, 999999); // inside PKG.ZIP: not counted
    directory = "a:\\DOCS";

    const struct {
        int atMs;
        const char* written;
    } steps[] = {
        {50, ""}, // too soon after the last line
        {99, ""},  {100, "\rshelfmap: 2 files, 110 bytes, 20 files/s, a:\\DOCS"},
        {150, ""}, {250, "\rshelfmap: 2 files, 110 bytes, 8 files/s, a:\\DOCS "}, // one digit less: blanked
    };
    for (const auto& step : steps) {
        now = Clock::time_point{} + milliseconds(step.atMs);
        status->ShowStatus("MEMBER.TXT");
        EXPECT_EQ(Written(), step.written) << step.atMs;
    }
    EXPECT_EQ(status->Files(), 2);
    EXPECT_EQ(status->Bytes(), 110);
}

TEST_F(ToolProgress, AShorterLineBlanksTheRestAndClearLeavesNothing) {
    directory = "a:\\LONGNAME";
    status->ShowStatus("X");
    EXPECT_EQ(Written(), "\rshelfmap: 0 files, 0 bytes, a:\\LONGNAME");
    directory = "a:\\";
    now += milliseconds(100);
    status->ShowStatus("X");
    // The rate now stands where the longer name stood.
    EXPECT_EQ(Written(), "\rshelfmap: 0 files, 0 bytes, 0 files/s, a:\\");
    status->Clear();
    EXPECT_EQ(Written(), "\r" + std::string(42, ' ') + "\r");
    status->Clear(); // nothing shown: nothing to clear
    EXPECT_EQ(Written(), "");
}

TEST_F(ToolProgress, NothingShownNothingCleared) {
    status.reset();
    EXPECT_EQ(Written(), "");
}

TEST(ProgressLine, Texts) {
    const struct {
        int64_t files;
        int64_t bytes;
        double rate;
        std::string directory;
        size_t width;
        std::string line;
    } cases[] = {
        {1, 1, -1, "", 80, "shelfmap: 1 file, 1 byte"},
        {12, 34567, -1, "a:\\DOCS", 80, "shelfmap: 12 files, 34567 bytes, a:\\DOCS"},
        {12, 34567, 1234.4, "a:\\DOCS", 80, "shelfmap: 12 files, 34567 bytes, 1234 files/s, a:\\DOCS"},
        {12, 34567, -1, "a:\\DOCS", 30, "shelfmap: 12 files, 34567 byt"}, // one column less than the width
        {0, 0, -1, "a:\\NEW\nLINE\x1b", 80, "shelfmap: 0 files, 0 bytes, a:\\NEW?LINE?"},
        {5, 999999, -1, "", 80, "shelfmap: 5 files, 999999 bytes"},
        {5, 1000000, -1, "", 80, "shelfmap: 5 files, 1.0 MB"},
        {5, 1234567890, -1, "", 80, "shelfmap: 5 files, 1.2 GB"},
        {5, 987654321098765, -1, "/mnt", 80, "shelfmap: 5 files, 987.7 TB, /mnt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgressLine(c.files, c.bytes, c.rate, c.directory, c.width), c.line);
    }
}

// Update Disk walks into a staging catalog: the status counts that catalog's records from the
// moment it is told of it, and no longer those of the catalog it was made for.
TEST_F(ToolProgress, FollowsTheCatalogTheRecordsGoInto) {
    Catalog staging;
    AddFile(catalog, 1, "BEFORE.TXT", nullptr, FileKind::File, 7);
    AddFile(staging, 1, "EARLIER.TXT", nullptr, FileKind::File, 1000); // before it was told: not counted
    status->RecordsGoInto(staging);
    AddFile(staging, 1, "STAGED.TXT", nullptr, FileKind::File, 20);
    AddFile(catalog, 1, "AFTER.TXT", nullptr, FileKind::File, 300);
    status->ShowStatus("STAGED.TXT");
    EXPECT_EQ(Written(), "\rshelfmap: 2 files, 27 bytes, a:\\");
}

} // namespace
} // namespace shelfmap
