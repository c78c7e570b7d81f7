/*
 * Builds regular files, links, a FIFO and a directory in a temporary folder and checks that
 * FileExists accepts just the regular files that can be written, reached directly or through a
 * link.
 */
#include "common/FileExists.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;
using test::TempHome;

TEST(FileExists, OnlyFilesThatOpenForWriting) {
    fs::path dir = TempHome::MakeDir("d");
    std::ofstream(dir / "FILE.TXT") << "x";
    std::ofstream(dir / "EMPTY.TXT");
    std::ofstream(dir / "RO.TXT") << "x";
    fs::permissions(dir / "RO.TXT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Nothing reads this FIFO, so a plain blocking open for writing would hang the test.
    ASSERT_EQ(mkfifo((dir / "FIFO").c_str(), 0666), 0);
    fs::create_symlink(dir / "FILE.TXT", dir / "LINK");
    // NONE is never created: the link is there, but following it finds no file.
    fs::create_symlink(dir / "NONE", dir / "DANGLING");

    const std::pair<fs::path, bool> cases[] = {
        {dir / "FILE.TXT", true},
        {dir / "EMPTY.TXT", true},
        {dir / "LINK", true},
        {dir / "RO.TXT", false},
        {dir / "NONE", false},
        {dir / "DANGLING", false},
        {dir, false},
        {dir / "FIFO", false},
        {"", false},
        {dir / "FILE.TXT" / "X", false},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(FileExists(path), expected);
    }
    // Looking leaves the file as it was.
    std::ifstream in(dir / "FILE.TXT");
    // An open that truncates would leave this empty.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x");
}

} // namespace
} // namespace shelfmap
