// `shelfmap add` run by several programs on one catalog at once: they take turns, so every
// volume that a run reports as catalogued is in the catalog afterwards.
#include "app/ToolRunner.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>

namespace shelfmap {
namespace {
using test::TempHome;
namespace fs = std::filesystem;

// Drives real shelfmap processes against one catalog path and judges them from outside, by exit
// status, output lines and the catalog they leave. SetUp prepares a folder to scan and a catalog
// path where no file exists yet. A test starts its runs in the background, finishes each one, and
// only then trusts the catalog's contents.
class ShelfmapConcurrentAdd : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(TempHome::Path() / "SHELFMAP.INI")
            << "[Drives]\nc=" << TempHome::MakeDir("cdrive").string() << "\n";
        disk = TempHome::MakeDir("disk");
        // Three hundred small files give each scan some work, so runs started together are
        // likelier to overlap.
        for (int i = 0; i < 300; ++i)
            std::ofstream(disk / ("f" + std::to_string(i) + ".txt")) << i;
        // Only the folder is made. The catalog stays absent until an add saves it, which
        // WaitsForTheHolderAndSaysSo relies on.
        catalog = (TempHome::MakeDir("cats") / "shared.cat").string();
    }
    fs::path disk;
    std::string catalog;
};

TEST_F(ShelfmapConcurrentAdd, EveryReportedVolumeIsKept) {
    ASSERT_EQ(test::RunShelfmap({"add", catalog, disk.string(), "--label", "FIRST"}).status, 0);
    constexpr int kRuns = 6;
    std::vector<test::StartedTool> started;
    // Start every run before finishing any; waiting inside this loop would make them run one after
    // another and test nothing.
    for (int i = 0; i < kRuns; ++i)
        started.push_back(
            test::StartShelfmap({"add", catalog, disk.string(), "--label", "RUN" + std::to_string(i)},
                                "run" + std::to_string(i)));
    int reported = 0;
    for (const test::StartedTool& run : started) {
        const test::ToolRun done = test::FinishShelfmap(run);
        EXPECT_EQ(done.status, 0) << (done.err.empty() ? "" : done.err.front());
        if (done.status == 0) ++reported;
    }
    const test::ToolRun volumes = test::RunShelfmap({"volumes", catalog});
    // The extra one is FIRST: six successful runs must give 7 lines. A run that overwrote
    // another's save would leave fewer.
    EXPECT_EQ(volumes.out.size(), size_t(reported) + 1);
    std::set<std::string> numbers;
    // The number is right-aligned in the first five columns, and the set folds duplicates
    // together.
    for (const std::string& line : volumes.out)
        numbers.insert(line.substr(0, 5));
    EXPECT_EQ(numbers.size(), volumes.out.size()) << "a volume number was handed out twice";
}

// While another program holds the catalog's folder, an add waits, says so, and goes on once
// the folder is free.
TEST_F(ShelfmapConcurrentAdd, WaitsForTheHolderAndSaysSo) {
    // The lock is taken on the folder, since the catalog does not exist yet. An flock lasts until
    // every copy of its descriptor is closed, so O_CLOEXEC matters: a copy inherited by the
    // started program would keep the lock after the close below.
    const int folder = ::open(fs::path(catalog).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    const test::StartedTool run = test::StartShelfmap({"add", catalog, disk.string(), "--label", "LATE"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(fs::exists(catalog)) << "the add did not wait for the holder";
    ::close(folder);
    const test::ToolRun done = test::FinishShelfmap(run);
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.out, std::vector<std::string>{"Disk 1 cataloged"});
    ASSERT_EQ(done.err.size(), 1u);
    EXPECT_EQ(done.err[0],
              "shelfmap: " + catalog + ": waiting for another program saving a catalog in its folder");
}

} // namespace
} // namespace shelfmap
