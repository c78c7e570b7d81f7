#include "platform/MimeGlobs.h"

#include "DesktopFixture.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

// The system's database, sorted by weight as update-mime-database writes it, and a user's own
// additions in the data home, which is looked at first.
const char kSystemGlobs2[] = "# This file was automatically generated\n"
                             "80:text/html:*.html\n"
                             "60:application/x-bar:*.foo\n"
                             "50:text/plain:*.txt\n"
                             "50:text/x-c++src:*.C:cs\n"
                             "50:text/x-c++src:*.C\n"
                             "50:text/x-csrc:*.c:cs\n"
                             "50:text/x-csrc:*.c\n"
                             "50:text/x-lower:*.low:cs\n"
                             "50:application/x-foo:*.foo\n"
                             "50:application/gzip:*.gz\n"
                             "50:application/x-compressed-tar:*.tar.gz\n"
                             "50:application/x-sharedlib:*.so.[0-9]*\n"
                             "50:text/x-makefile:makefile\n"
                             "50:text/x-system:*.dat\n"
                             "50:text/x-hidden:*.hid\n"
                             "50:text/x-flagged:*.FLG:x-later,cs:future\n"
                             "50:text/x-other:*.flg\n"
                             "not a glob line\n"
                             "abc:text/x-badweight:*.bad\n";
const char kUserGlobs2[] = "40:text/x-mine:*.txt\n"
                           "50:text/x-user:*.dat\n"
                           "50:text/x-hidden:__NOGLOBS__\n";

struct TypeCase {
    const char* extension;
    const char* type;
};

const TypeCase kTypeCases[] = {
    {"TXT", "text/plain"}, // lower-case glob, upper-case DOS name
    {"txt", "text/plain"}, // a lower-case archive member
    {"Txt", "text/plain"},
    {"HTML", "text/html"},
    {"FOO", "application/x-bar"}, // the higher weight wins, wherever it stands
    {"C", "text/x-c++src"},       // "cs" globs in their own case first
    {"c", "text/x-csrc"},
    {"LOW", "text/x-lower"},   // only a "cs" glob matches: then without case
    {"FLG", "text/x-flagged"}, // "cs" among other flags
    {"flg", "text/x-other"},
    {"GZ", "application/gzip"},
    {"tar.gz", "application/x-compressed-tar"}, // equal weight: the longer pattern
    {"DAT", "text/x-user"},                     // equal weight and length: the user's folder first
    {"HID", ""},                                // the user's __NOGLOBS__ hides the system's globs
    {"SO.1", ""},                               // wildcards after the dot are not looked at
    {"MAKEFILE", ""},                           // nor whole-name globs
    {"BAD", ""},                                // a line without a number for its weight
    {"XYZ", ""},
    {"", ""},
    {"XT", ""}, // the tail of a known extension is none
};

TEST(MimeGlobs, TypeOfExtensionFromGlobs2) {
    test::DesktopTree desktop;
    desktop.Write(desktop.DataDir() / "mime/globs2", kSystemGlobs2);
    desktop.Write(desktop.DataHome() / "mime/globs2", kUserGlobs2);
    for (const auto& c : kTypeCases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(MimeTypeOfExtension(c.extension), c.type);
    }
}

TEST(MimeGlobs, OldGlobsFileWhereAFolderHasNoGlobs2) {
    test::DesktopTree desktop;
    const auto second = desktop.DataDir().parent_path() / "second";
    desktop.Env().Set("XDG_DATA_DIRS", (desktop.DataDir().string() + ":" + second.string()).c_str());
    // globs2 wins in its folder; the old file of the same folder is not read.
    desktop.Write(desktop.DataDir() / "mime/globs2", "50:text/plain:*.txt\n");
    desktop.Write(desktop.DataDir() / "mime/globs", "text/x-old:*.old\ntext/x-old:*.txt\n");
    desktop.Write(second / "mime/globs", "# old format\ntext/x-pascal:*.pas\n");
    const TypeCase cases[] = {
        {"TXT", "text/plain"}, {"OLD", ""}, {"PAS", "text/x-pascal"}, {"pas", "text/x-pascal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(MimeTypeOfExtension(c.extension), c.type);
    }
}

TEST(MimeGlobs, NoDatabaseNoType) {
    test::DesktopTree desktop;
    EXPECT_EQ(MimeTypeOfExtension("TXT"), "");
}

TEST(MimeGlobs, ChangedFileCountsAtOnce) {
    test::DesktopTree desktop;
    desktop.Write(desktop.DataDir() / "mime/globs2", "50:text/plain:*.txt\n");
    EXPECT_EQ(MimeTypeOfExtension("TXT"), "text/plain");
    desktop.Write(desktop.DataDir() / "mime/globs2", "50:text/x-notes:*.txt\n");
    EXPECT_EQ(MimeTypeOfExtension("TXT"), "text/x-notes");
}

} // namespace
} // namespace shelfmap
