#include "ArchiveTestSupport.h"
#include "archives/MemberRecording.h"

#include <gtest/gtest.h>

namespace shelfmap::test {
namespace {

TEST(StripMemberPath, KeepsThePartBehindTheLastSeparator) {
    struct Case {
        const char* name;
        const char* separators;
        const char* want;
    } cases[] = {
        {"SRC/MAIN.C", "/", "MAIN.C"},
        {"A/B/C/D.TXT", "/", "D.TXT"},
        {"DOCS/", "/", ""},
        {"README.TXT", "/", "README.TXT"},
        {"TOOLS\\LHA.EXE", "\\/", "LHA.EXE"},
        {"MIX/DIR\\FILE.X", "/\\", "FILE.X"},
        {"MIX\\DIR/FILE.X", "\\/", "FILE.X"},
        {"DIR\\FILE.X", "/", "DIR\\FILE.X"}, // ZIP cuts at "/" only
        {"A/B", "", "A/B"},                  // ARC and PAK keep the name
        {"", "/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripMemberPath(c.name, c.separators), c.want) << c.name;
}

TEST(ShortenMemberName, FitsLongNamesIntoTwelveCharacters) {
    struct Case {
        const char* name;
        const char* want;
    } cases[] = {
        {"README.TXT", "README.TXT"},
        {"EXACTLY12.XY", "EXACTLY12.XY"},
        {"averylongname.txt", "averylon.txt"},
        {"VERYLONGNAME.C", "VERYLONGNA.C"},
        {"archive.tar.gz", "archive.t.gz"},
        {"a.b.c.d.e.f.g.txt", "a.b.c.d.txt"}, // no dot left in front of the extension's dot
        {"README.markdown", "README.markd"},  // extension too long to keep
        {"NOEXTENSIONATALL", "NOEXTENSIONA"},
        {".profile-settings", ".profile-set"}, // a leading dot is no extension
        {"name.", "name."},
        {"longname12345.", "longname1234"},
        {"............txt", "............"}, // nothing in front of the extension: first 12
    };
    for (const Case& c : cases) {
        std::string got = ShortenMemberName(c.name);
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_LE(got.size(), 12u) << c.name;
    }
}

// A UTF-8 name is cut between characters, never inside one; a name in a DOS code page (not
// UTF-8) is cut by bytes as before, its bytes 0x80-0xBF being letters of their own.
TEST(ShortenMemberName, CutsUtf8NamesBetweenCharacters) {
    struct Case {
        const char* name;
        const char* want;
    } cases[] = {
        {"a\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.txt",
         "a\xC3\xA9\xC3\xA9\xC3\xA9.txt"}, // a + six e-acute
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}, // no extension
        {"ab\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
         "ab\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},        // euro signs, 3 bytes each
        {"abcdefghi\xF0\x9F\x98\x80xyz.c", "abcdefghi.c"}, // a 4-byte character at the cut
        {"\x82\x82\x82\x82\x82\x82\x82\x82\x82\x82.txt",
         "\x82\x82\x82\x82\x82\x82\x82\x82.txt"}, // code page 437: bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenMemberName(c.name), c.want) << c.name;
}

} // namespace
} // namespace shelfmap::test
