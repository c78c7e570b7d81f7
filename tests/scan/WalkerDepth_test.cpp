// Trees deeper than the number of directory handles the drive layer keeps, walked with a low
// limit of open descriptors: every level is recorded.

#include "platform/DeepTree.h"
#include "platform/DirectoryChain.h"
#include "scan/ScanFixture.h"

#include <iterator>
#include <set>

namespace shelfmap::test {
namespace {

class WalkerDepth : public ScanTest {};

size_t OpenDescriptors() {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                             std::filesystem::directory_iterator()));
}

// Going back up a deep tree goes through ".." of the level below: no level is opened again from
// the root, so the walk costs the same per level at any depth.
TEST_F(WalkerDepth, GoingBackUpADeepTreeOpensNoLevelAgainFromTheRoot) {
    for (const int levels : {300, 1500}) {
        SCOPED_TRACE(levels);
        std::filesystem::remove_all(Root());
        std::filesystem::create_directories(Root());
        MakeDeepTree(Root(), levels);
        UseLabel("DEEP");
        Catalog fresh;
        const size_t before = DirectoryChain::ReopenedByName();
        VolumeScan scan{fresh, status, "a:", options, nullptr};
        CatalogVolume(scan, "DEEP", 0);
        EXPECT_EQ(fresh.fileCount, static_cast<uint32_t>(2 * levels));
        EXPECT_EQ(scan.readFailures, 0);
        EXPECT_EQ(DirectoryChain::ReopenedByName() - before, 0u);
    }
}

TEST_F(WalkerDepth, EveryLevelOfADeepTreeIsRecordedUnderALowDescriptorLimit) {
    // Around the number of levels that keep their handles, and far beyond it.
    for (const int levels : {1, 63, 64, 65, 130, 2000}) {
        SCOPED_TRACE(levels);
        std::filesystem::remove_all(Root());
        std::filesystem::create_directories(Root());
        MakeDeepTree(Root(), levels);
        UseLabel("DEEP");
        Catalog fresh;
        const size_t before = OpenDescriptors();
        {
            DescriptorLimit limit(256);
            VolumeScan scan{fresh, status, "a:", options, nullptr};
            CatalogVolume(scan, "DEEP", 0);
        }
        // Back at the root nothing of the drive stays open.
        EXPECT_EQ(OpenDescriptors(), before);
        // A directory and a file per level, each file in a directory D one level deeper than the
        // one before (a catalog path names only the first levels, so the parents are counted).
        EXPECT_EQ(fresh.fileCount, static_cast<uint32_t>(2 * levels));
        std::set<int> fileLevels;
        for (const FileRecord& r : fresh.Files()) {
            if (FieldText(r.name) != "F.TXT") continue;
            int level = 0;
            for (const FileRecord* up = r.parent; up != nullptr; up = up->parent) {
                EXPECT_EQ(FieldText(up->name), "D");
                ++level;
            }
            EXPECT_TRUE(fileLevels.insert(level).second) << level;
        }
        EXPECT_EQ(fileLevels.size(), static_cast<size_t>(levels));
        EXPECT_EQ(*fileLevels.begin(), 1);
        EXPECT_EQ(*fileLevels.rbegin(), levels);
        EXPECT_EQ(CurrentDirectory(), "a:\\");
        UseDriveTable({});
        CutDeepTree(Root());
    }
}

} // namespace
} // namespace shelfmap::test
