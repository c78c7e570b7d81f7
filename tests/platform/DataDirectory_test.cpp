/*
 * Checks the order in which the directory of a data file is looked for: the program's own folder
 * first, then share/shelfmap beside its bin folder, and the program's folder again as the answer
 * when neither holds the file. Each test builds a small tree with the program folder at usr/bin
 * and compares the returned path.
 */
#include "platform/DataDirectory.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

// A program folder "root/usr/bin" and the places a file may be put, relative to "root".
struct LookCase {
    const char* name;
    std::vector<const char*> files;       // regular files made below root
    std::vector<const char*> directories; // directories made below root
    const char* expected;                 // relative to root
};

const LookCase kLookCases[] = {
    {"beside the program only", {"usr/bin/BWCC.qss"}, {}, "usr/bin"},
    {"installed data directory only", {"usr/share/shelfmap/BWCC.qss"}, {}, "usr/share/shelfmap"},
    {"beside the program wins", {"usr/bin/BWCC.qss", "usr/share/shelfmap/BWCC.qss"}, {}, "usr/bin"},
    {"nowhere: the program's own folder", {}, {}, "usr/bin"},
    {"a directory of that name is no file",
     {"usr/share/shelfmap/BWCC.qss"},
     {"usr/bin/BWCC.qss"},
     "usr/share/shelfmap"},
    {"another share folder does not count",
     {"usr/share/other/BWCC.qss", "share/shelfmap/BWCC.qss"},
     {},
     "usr/bin"},
};

TEST(DataDirectory, FindsTheBundleBesideTheProgramThenInTheInstalledDataDirectory) {
    int round = 0;
    for (const auto& c : kLookCases) {
        SCOPED_TRACE(c.name);
        // The number gives each row a root of its own, so a file made for one row cannot answer
        // the next.
        const fs::path root = test::TempHome::MakeDir("root" + std::to_string(round++));
        fs::create_directories(root / "usr/bin");
        // A directory called BWCC.qss in usr/bin has to be passed over, which a bare test for
        // existence would not do.
        for (const char* d : c.directories)
            fs::create_directories(root / d);
        for (const char* f : c.files) {
            fs::create_directories((root / f).parent_path());
            std::ofstream(root / f) << "QWidget {}\n";
        }
        // Paths compare by their text, so a result spelled with ".." would fail even if it led to
        // the same directory.
        EXPECT_EQ(FindDataDirectory(root / "usr/bin", "BWCC.qss"), root / c.expected);
    }
}

TEST(DataDirectory, FollowsALinkToTheBundle) {
    const fs::path root = test::TempHome::MakeDir("linked");
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/shelfmap");
    std::ofstream(root / "elsewhere.qss") << "QWidget {}\n";
    // The answer is the directory holding the link, not the one its target lies in.
    fs::create_symlink(root / "elsewhere.qss", root / "usr/share/shelfmap/BWCC.qss");
    EXPECT_EQ(FindDataDirectory(root / "usr/bin", "BWCC.qss"), root / "usr/share/shelfmap");
}

} // namespace
} // namespace shelfmap
