// Directories whose Linux names a DOS path cannot hold (control characters, a backslash) or that
// are as long as a name may be: entered by their DOS names, listed, and left again.

#include "DriveFixture.h"

#include "platform/DosErrors.h"

#include <algorithm>

namespace shelfmap {
namespace {

using test::DriveTest;

struct UnusualName {
    const char* what;
    std::string name;
};

std::vector<UnusualName> UnusualNames() {
    return {
        {"newline", "new\nline"},
        {"tab", "tab\there"},
        {"escape", "esc\x1bname"},
        {"control-A", "ctl\x01name"},
        {"delete", "del\x7fname"},
        {"backslash", "back\\slash"},
        {"255 bytes", std::string(251, 'L') + ".dir"},
    };
}

TEST_F(DriveTest, ADirectoryWithAnUnusualNameIsEnteredByItsDosNameAndLeftAgain) {
    for (const UnusualName& c : UnusualNames()) {
        File(c.name + "/inside.txt", "in");
        File("after.txt");
        std::string alias;
        for (const DosFindData& data : FindAll("a:\\*.*", kAttrDirectory)) {
            if (data.realName == c.name) alias = data.name;
        }
        ASSERT_FALSE(alias.empty()) << c.what;
        ASSERT_EQ(DosChangeDirectory(alias), kDosOk) << c.what;
        std::vector<std::string> names;
        for (const DosFindData& data : FindAll("*.*", kAttrAll))
            names.push_back(data.name);
        EXPECT_EQ(names, (std::vector<std::string>{".", "..", "INSIDE.TXT"})) << c.what;
        std::string path;
        EXPECT_EQ(DosGetCurrentDirectory('a', path), kDosOk) << c.what;
        EXPECT_EQ(path, "a:\\" + alias) << c.what;
        EXPECT_EQ(DosChangeDirectory(".."), kDosOk) << c.what;
        EXPECT_EQ(DosGetCurrentDirectory('a', path), kDosOk) << c.what;
        EXPECT_EQ(path, "a:\\") << c.what;
        EXPECT_EQ(FindAll("AFTER.TXT", kAttrAll).size(), 1u) << c.what;
        // The same by a path from the root, and a file inside opened by its full DOS path.
        ASSERT_EQ(DosChangeDirectory("a:\\" + alias), kDosOk) << c.what;
        EXPECT_EQ(FindAll("INSIDE.TXT", kAttrAll).size(), 1u) << c.what;
        ASSERT_EQ(DosChangeDirectory("a:\\"), kDosOk) << c.what;
        std::filesystem::remove_all(Root() / c.name);
    }
}

} // namespace
} // namespace shelfmap
