/*
 * Checks how desktop key files are read: KeyFileList picks the semicolon-separated items of one
 * key in one group out of a text, and ReadDesktopFile loads a whole file into a string and tells
 * whether it was there. The first is fed a text in memory and the second a file in a temporary
 * folder, so a failure points at the parsing or at the reading.
 */
#include "platform/DesktopKeyFile.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace shelfmap {
namespace {

using Items = std::vector<std::string>;

// Spaces, an empty item and a CRLF line end are dropped from text/html, and the first text/plain
// of a group wins over a later one. The group name comes back at the end, so image/gif is found
// only if the search goes on past the first block of that name.
const char kList[] = "# chosen by hand\n"
                     "[Default Applications]\n"
                     "text/plain=a.desktop;b.desktop;\n"
                     "text/html = c.desktop ; ;d.desktop\r\n"
                     "text/plain=late.desktop;\n"
                     "text/plainer=e.desktop;\n"
                     "#text/csv=commented.desktop;\n"
                     "[Added Associations]\n"
                     "text/csv=f.desktop;\n"
                     "[default applications]\n"
                     "image/png=wrong-case-group.desktop;\n"
                     "[Default Applications]\n"
                     "image/gif=g.desktop\n";

struct KeyCase {
    const char* group;
    const char* key;
    Items items;
};

TEST(DesktopKeyFile, ListsOfAKeyInAGroup) {
    const KeyCase cases[] = {
        {"Default Applications", "text/plain", {"a.desktop", "b.desktop"}},
        {"Default Applications", "text/html", {"c.desktop", "d.desktop"}},
        {"Default Applications", "text/plainer", {"e.desktop"}},
        {"Default Applications", "text/csv", {}},
        {"Added Associations", "text/csv", {"f.desktop"}},
        {"Added Associations", "text/plain", {}},
        {"Default Applications", "image/png", {}},
        {"Default Applications", "IMAGE/GIF", {}},
        {"Default Applications", "image/gif", {"g.desktop"}},
        {"Removed Associations", "text/plain", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.key);
        EXPECT_EQ(KeyFileList(kList, c.group, c.key), c.items);
    }
}

TEST(DesktopKeyFile, ReadsWholeFileAndTellsAMissingOne) {
    const auto file = test::TempHome::MakeDir("lists") / "mimeapps.list";
    std::string text = "stale";
    // A missing file also empties the string, so old text cannot pass for content.
    EXPECT_FALSE(ReadDesktopFile(file, text));
    EXPECT_EQ(text, "");
    const std::string content = std::string(20000, 'x') + "\n[MIME Cache]\n";
    std::ofstream(file, std::ios::binary) << content;
    EXPECT_TRUE(ReadDesktopFile(file, text));
    EXPECT_EQ(text, content);
}

} // namespace
} // namespace shelfmap
