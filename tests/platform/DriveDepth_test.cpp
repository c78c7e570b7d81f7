// The current directory of a drive deep down a tree: going down, listing and coming back up
// stays within a small number of open descriptors, at any depth.

#include "DeepTree.h"
#include "DriveFixture.h"

#include "platform/DosErrors.h"

#include <dirent.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

using test::DriveTest;

size_t OpenDescriptors() {
    size_t count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr)
            ++count;
        closedir(dir);
    }
    return count;
}

std::string DeepPath(int levels) {
    std::string path = "a:";
    for (int level = 0; level < levels; ++level)
        path += "\\D";
    return levels == 0 ? path + "\\" : path;
}

TEST_F(DriveTest, GoingDownAndUpADeepTreeKeepsFewDescriptorsOpen) {
    constexpr int kLevels = 2000;
    test::MakeDeepTree(Root(), kLevels);
    const size_t before = OpenDescriptors();
    {
        test::DescriptorLimit limit(256);
        // Where the current directory is checked, on the way down and on the way up: the first
        // levels, around the number of levels that keep their handles, and far below it.
        const std::set<int> checked = {0, 1, 2, 63, 64, 65, 66, 129, 130, 1000, 1999, kLevels};
        std::string path;
        for (int level = 0; level <= kLevels; ++level) {
            if (checked.count(level) != 0) {
                ASSERT_EQ(DosGetCurrentDirectory('a', path), kDosOk) << level;
                EXPECT_EQ(path, DeepPath(level)) << level;
                std::vector<std::string> names = Names("*.*", kAttrAll);
                std::sort(names.begin(), names.end());
                const std::vector<std::string> expected =
                    level == 0         ? std::vector<std::string>{"D"}
                    : level == kLevels ? std::vector<std::string>{".", "..", "F.TXT"}
                                       : std::vector<std::string>{".", "..", "D", "F.TXT"};
                EXPECT_EQ(names, expected) << level;
            }
            if (level < kLevels) {
                ASSERT_EQ(DosChangeDirectory("d"), kDosOk) << level;
            }
        }
        EXPECT_LE(OpenDescriptors(), before + 70);
        for (int level = kLevels; level > 0; --level) {
            ASSERT_EQ(DosChangeDirectory(".."), kDosOk) << level;
            if (checked.count(level - 1) != 0) {
                ASSERT_EQ(DosGetCurrentDirectory('a', path), kDosOk) << level - 1;
                EXPECT_EQ(path, DeepPath(level - 1)) << level - 1;
                EXPECT_EQ(Names("F.TXT", kAttrAll).size(), level - 1 == 0 ? 0u : 1u) << level - 1;
            }
        }
    }
    UseDriveTable({});
    EXPECT_LE(OpenDescriptors(), before);
    test::CutDeepTree(Root());
}

} // namespace
} // namespace shelfmap
