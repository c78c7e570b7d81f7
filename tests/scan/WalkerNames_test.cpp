// The walk through directories and archives whose Linux names a DOS path cannot hold (control
// characters, a backslash) or that are as long as a name may be: their contents are recorded and
// the walk goes on.

#include "platform/DosErrors.h"
#include "scan/ScanFixture.h"
#include "views/FileIcon.h"

#include <map>
#include <set>

namespace shelfmap::test {
namespace {

struct UnusualName {
    const char* what;
    std::string name;
};

class WalkerNames : public ScanTest {
protected:
    void SetUp() override {
        ScanTest::SetUp();
        UseLabel("WORK");
        options.analyseZip = true;
    }
    // The paths recorded; for the archives among them, ".ZIP" paths, the number of members.
    std::set<std::string> Catalogue(std::map<std::string, int>& archives) {
        Catalog fresh;
        VolumeScan scan{fresh, status, "a:", options, nullptr};
        CatalogVolume(scan, "WORK", 0);
        std::set<std::string> paths;
        for (const FileRecord& r : fresh.Files()) {
            paths.insert(FullPath(r));
            if (r.kind == FileKind::ZipArchive) archives[FullPath(r)] += 0;
            if (r.parent != nullptr && r.parent->kind == FileKind::ZipArchive)
                ++archives[FullPath(*r.parent)];
        }
        return paths;
    }
};

TEST_F(WalkerNames, DirectoriesAndArchivesWithUnusualNamesAreRecordedWithTheirContents) {
    const std::vector<UnusualName> cases = {
        {"newline", "new\nline"},
        {"tab", "tab\there"},
        {"escape", "esc\x1bname"},
        {"backslash", "back\\slash"},
        {"255 bytes", std::string(251, 'L') + ".dir"},
    };
    for (const UnusualName& c : cases) {
        // The directory, an archive beside it named alike, and plain names before and after in
        // every directory order.
        File(c.name + "/inside.txt", "in");
        File(c.name + "/deeper/below.txt", "in");
        CopyFixture("members.zip", c.name.substr(0, 240) + ".zip");
        File("aaa/first.txt");
        File("zzz/last.txt");
        std::map<std::string, int> archives;
        const std::set<std::string> paths = Catalogue(archives);
        std::string directory;
        for (const std::string& path : paths) {
            if (path.find("\\INSIDE.TXT") != std::string::npos) directory = path.substr(0, path.rfind('\\'));
        }
        ASSERT_FALSE(directory.empty()) << c.what;
        EXPECT_EQ(paths.count(directory + "\\DEEPER\\BELOW.TXT"), 1u) << c.what;
        ASSERT_EQ(archives.size(), 1u) << c.what;
        EXPECT_EQ(archives.begin()->second, 4) << c.what << " " << archives.begin()->first;
        EXPECT_EQ(paths.count("\\AAA\\FIRST.TXT"), 1u) << c.what;
        EXPECT_EQ(paths.count("\\ZZZ\\LAST.TXT"), 1u) << c.what;
        EXPECT_EQ(CurrentDirectory(), "a:\\") << c.what;
        std::filesystem::remove_all(Root());
        std::filesystem::create_directories(Root());
    }
}

} // namespace
} // namespace shelfmap::test
