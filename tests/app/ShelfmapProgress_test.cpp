// The progress line of `shelfmap add`: on a terminal (a pseudo-terminal here) it is shown and
// cleared again; into a pipe or a file nothing but messages reaches standard error.
#include "app/ToolRunner.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace shelfmap {
namespace {
using test::TempHome;
namespace fs = std::filesystem;

struct TerminalRun {
    int status = -1;
    std::string out;      // standard output (a file)
    std::string terminal; // what reached the terminal on standard error
};

// Runs shelfmap with standard error on a pseudo-terminal in raw mode (so that the bytes arrive
// as written) and standard output into a file.
TerminalRun RunOnTerminal(const std::vector<std::string>& args) {
    termios raw{};
    cfmakeraw(&raw);
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, &raw, nullptr) != 0) throw std::runtime_error("openpty failed");
    const test::StartedTool started = test::StartShelfmap(args, "terminal", slave);
    close(slave);
    TerminalRun run;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) {
            run.terminal.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break; // EIO once the program has closed its end
        }
    }
    close(master);
    const test::ToolRun done = test::FinishShelfmap(started);
    run.status = done.status;
    run.out = done.outText;
    return run;
}

class ShelfmapProgress : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(TempHome::Path() / "SHELFMAP.INI")
            << "[Drives]\nc=" << TempHome::MakeDir("cdrive").string() << "\n";
        disk = TempHome::MakeDir("disk");
        fs::create_directories(disk / "docs");
        std::ofstream(disk / "readme.txt", std::ios::binary) << std::string(100, 'x');
        std::ofstream(disk / "docs" / "notes.txt", std::ios::binary) << std::string(10, 'x');
        catalog = (TempHome::Path() / "new.cat").string();
    }
    fs::path disk;
    std::string catalog;
};

TEST_F(ShelfmapProgress, ShownOnATerminalAndClearedAtTheEnd) {
    const TerminalRun run = RunOnTerminal({"add", catalog, disk.string(), "--label", "WORK"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Disk 1 cataloged\n"); // standard output holds no progress
    // The first file found is reported at once: the line starts with a carriage return.
    const std::string start = "\rshelfmap: 0 files, 0 bytes, ";
    EXPECT_EQ(run.terminal.compare(0, start.size(), start), 0) << run.terminal;
    // With long names the folder is the real one, not the drive's path.
    const std::string folder = ", " + fs::canonical(disk).string();
    EXPECT_NE(run.terminal.find(folder, start.size() - 2), std::string::npos) << run.terminal;
    EXPECT_EQ(run.terminal.find("a:\\"), std::string::npos) << run.terminal;
    // Rewritten in place: no line end ever; blanked out at the end, the cursor at the start.
    EXPECT_EQ(run.terminal.find('\n'), std::string::npos) << run.terminal;
    const size_t lastReturn = run.terminal.find_last_of('\r', run.terminal.size() - 2);
    ASSERT_NE(lastReturn, std::string::npos);
    const std::string clearing = run.terminal.substr(lastReturn);
    EXPECT_EQ(clearing, "\r" + std::string(clearing.size() - 2, ' ') + "\r") << run.terminal;
    EXPECT_GT(clearing.size(), 2u);
}

TEST_F(ShelfmapProgress, NoneIntoAPipeOrAFile) {
    const test::ToolRun run = test::RunShelfmap({"add", catalog, disk.string(), "--label", "WORK"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, (std::vector<std::string>{"Disk 1 cataloged"}));
    EXPECT_EQ(run.err, std::vector<std::string>{});
}

TEST_F(ShelfmapProgress, MessagesOnATerminalAreNotProgress) {
    // A run that fails before the scan writes its message and no progress line.
    const TerminalRun run = RunOnTerminal({"add", catalog, (disk / "missing").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.terminal, "shelfmap: " + (disk / "missing").string() + ": No such file or directory\n");
}

} // namespace
} // namespace shelfmap
