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
        {false, member, "\\DOCUME~1\\2019\\PKG.ZIP", "\\DOCUME~1\\2019\\PKG.ZIP\\README.TXT", "DOCUME~1/2019/PKG.ZIP"},
        {true, member, "/Documents/2019/PKG.ZIP", "/Documents/2019/PKG.ZIP/README.TXT", "Documents/2019/PKG.ZIP"},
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

} // namespace
} // namespace shelfmap
