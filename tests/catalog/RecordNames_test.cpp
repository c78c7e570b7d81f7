// The paths of records as the listings and the machine output write them.
#include "catalog/RecordNames.h"

#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace shelfmap {
namespace {

TEST(RecordNames, PathsFollowLongNamesAndTheMachineOutputIsAlwaysRelativeWithSlashes) {
    Catalog cat;
    test::AddVolume(cat, 1, "WORK");
    FileRecord* docs = test::AddFile(cat, 1, "DOCUME~1", nullptr, FileKind::Directory);
    cat.Extensions().SetRealName(*docs, "Documents");
    FileRecord* year = test::AddFile(cat, 1, "2019", docs, FileKind::Directory);
    FileRecord* zip = test::AddFile(cat, 1, "PKG.ZIP", year, FileKind::ZipArchive);
    FileRecord* member = test::AddFile(cat, 1, "README.TXT", zip);
    FileRecord* root = test::AddFile(cat, 1, "ROOT.BAT", nullptr);
    const struct {
        bool longNames;
        const FileRecord* record;
        std::string directory; // RecordDirectoryPath: the lines and windows
        std::string full;      // RecordFullPath
        std::string relative;  // RecordRelativeDirectory: json and csv
    } cases[] = {
        {false, member, "\\DOCUME~1\\2019\\PKG.ZIP", "\\DOCUME~1\\2019\\PKG.ZIP\\README.TXT",
         "DOCUME~1/2019/PKG.ZIP"},
        {true, member, "/Documents/2019/PKG.ZIP", "/Documents/2019/PKG.ZIP/README.TXT",
         "Documents/2019/PKG.ZIP"},
        {false, docs, "", "\\DOCUME~1", ""},
        {true, docs, "", "/Documents", ""},
        {false, root, "", "\\ROOT.BAT", ""},
        {true, year, "/Documents", "/Documents/2019", "Documents"},
    };
    for (const auto& c : cases) {
        cat.longNames = c.longNames;
        EXPECT_EQ(RecordDirectoryPath(cat, *c.record), c.directory) << c.full;
        EXPECT_EQ(RecordFullPath(cat, *c.record), c.full) << c.full;
        EXPECT_EQ(RecordRelativeDirectory(cat, *c.record), c.relative) << c.full;
    }
}

// A tree deeper than 127 levels: the machine output and the drive layer get every level; a line
// longer than a Linux path is cut and says so with its last character; the DOS form keeps its 127.
TEST(RecordNames, DeepPathsAreWholeOrVisiblyCut) {
    Catalog cat;
    test::AddVolume(cat, 1, "DEEP");
    const FileRecord* parent = nullptr;
    std::string relative, drive;
    for (int level = 0; level < 300; ++level) {
        const std::string name = "L" + std::to_string(level);
        FileRecord* directory = test::AddFile(cat, 1, name, parent, FileKind::Directory);
        cat.Extensions().SetRealName(*directory, "level " + std::to_string(level) + " \u00e9t\u00e9");
        relative += (relative.empty() ? "" : "/") + cat.Extensions().RealName(*directory);
        drive += "\\" + cat.Extensions().RealName(*directory);
        parent = directory;
    }
    const FileRecord* file = test::AddFile(cat, 1, "FILE.TXT", parent);

    cat.longNames = true;
    EXPECT_EQ(RecordRelativeDirectory(cat, *file), relative);
    EXPECT_EQ(RecordDrivePath(cat, *file), drive + "\\FILE.TXT");
    EXPECT_EQ(RecordDriveDirectory(cat, *file), drive);
    const std::string shown = RecordDirectoryPath(cat, *file);
    ASSERT_GT(relative.size() + 1, kMaxLongPathText); // the test's tree is longer than a line holds
    EXPECT_LE(shown.size(), kMaxLongPathText);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    EXPECT_EQ(shown.substr(0, 22), "/level 0 \u00e9t\u00e9/level 1");
    const std::string full = RecordFullPath(cat, *file);
    EXPECT_EQ(full.substr(full.size() - 3), "\u2026");

    cat.longNames = false;
    EXPECT_EQ(RecordDirectoryPath(cat, *file).size(), kMaxPathText);
    EXPECT_EQ(RecordDirectoryPath(cat, *file).substr(0, 6), "\\L0\\L1"); // from the root
    EXPECT_EQ(RecordRelativeDirectory(cat, *file).substr(0, 6), "L0/L1/");
    EXPECT_NE(RecordRelativeDirectory(cat, *file).find("/L299"), std::string::npos);
}

} // namespace
} // namespace shelfmap
