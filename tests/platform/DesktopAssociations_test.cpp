#include "platform/DesktopAssociations.h"

#include "DesktopFixture.h"
#include "platform/ProgramDirectory.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

void WriteWinIni(const std::string& content) {
    test::DesktopTree::Write(WinIniPath(), content);
}

// A small desktop: text files open in an editor, C++ sources in an editor installed in a
// subfolder; C sources, PNG images and HTML pages have a type but no installed application; the
// user has taken the only application of *.foo off its type.
class DesktopAssociations : public ::testing::Test {
protected:
    void SetUp() override {
        desktop_.Write(desktop_.DataDir() / "mime/globs2", "80:text/html:*.html\n"
                                                           "60:application/x-bar:*.foo\n"
                                                           "50:text/plain:*.txt\n"
                                                           "50:text/x-c++src:*.C:cs\n"
                                                           "50:text/x-csrc:*.c:cs\n"
                                                           "50:application/x-foo:*.foo\n"
                                                           "50:image/png:*.png\n");
        desktop_.Write(desktop_.ConfigHome() / "mimeapps.list", "[Default Applications]\n"
                                                                "text/plain=missing.desktop;editor.desktop;\n"
                                                                "text/html=browser.desktop;\n"
                                                                "[Removed Associations]\n"
                                                                "application/x-bar=barview.desktop;\n");
        desktop_.Write(desktop_.DataDir() / "applications/mimeinfo.cache",
                       "[MIME Cache]\n"
                       "application/x-bar=barview.desktop;\n"
                       "application/x-foo=fooview.desktop;\n"
                       "text/x-c++src=kde-cppedit.desktop;\n"
                       "text/x-csrc=ghost.desktop;\n");
        for (const char* id : {"editor.desktop", "barview.desktop", "fooview.desktop", "kde/cppedit.desktop"})
            desktop_.Install(desktop_.DataDir(), id);
    }

    test::DesktopTree desktop_;
};

struct AssociationCase {
    const char* extension;
    const char* expected;
};

TEST_F(DesktopAssociations, FromTheDesktop) {
    const AssociationCase cases[] = {
        {"TXT", "xdg-open ^.TXT"}, // the first default is not installed, the second is
        {"txt", "xdg-open ^.txt"}, // in the case asked with
        {"C", "xdg-open ^.C"},     // a case-sensitive glob; the application in a subfolder
        {"c", "*"},                // the cache's application is not installed
        {"HTML", "*"},             // the default is not installed
        {"PNG", "*"},              // a type no application opens
        {"FOO", "*"},              // the heavier glob's type, whose application the user removed
        {"XYZ", "*"},              // no type
        {"", "*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(DesktopAssociation(c.extension), c.expected);
        EXPECT_EQ(GetExtensionAssociation(c.extension), c.expected);
    }
    EXPECT_FALSE(std::filesystem::exists(WinIniPath()));
}

TEST_F(DesktopAssociations, WinIniKeyWins) {
    WriteWinIni("[Other]\nXYZ=wrong ^.XYZ\n"
                "[Extensions]\ntxt=gedit ^.TXT\nPNG = \"gimp ^.PNG\"\nc=*\ndoc=" +
                std::string(200, 'w') + "\n");
    const AssociationCase cases[] = {
        {"TXT", "gedit ^.TXT"}, // over the desktop's application, the key found without case
        {"txt", "gedit ^.TXT"},
        {"PNG", "gimp ^.PNG"}, // a type the desktop opens with nothing
        {"c", "*"},            // "*" written by hand: no association, whatever the desktop says
        {"C", "*"},
        {"XYZ", "*"}, // only the [Extensions] section counts
        {"HTML", "*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(GetExtensionAssociation(c.extension), c.expected);
    }
    EXPECT_EQ(GetExtensionAssociation("DOC"), std::string(kAssociationMax, 'w'));
}

TEST_F(DesktopAssociations, ChangesOfTheDesktopCountAtOnce) {
    EXPECT_EQ(GetExtensionAssociation("PNG"), "*");
    desktop_.Install(desktop_.DataHome(), "viewer.desktop");
    desktop_.Write(desktop_.DataHome() / "applications/mimeapps.list",
                   "[Added Associations]\nimage/png=viewer.desktop;\n");
    EXPECT_EQ(GetExtensionAssociation("PNG"), "xdg-open ^.PNG");
    std::filesystem::remove(desktop_.DataHome() / "applications/viewer.desktop");
    EXPECT_EQ(GetExtensionAssociation("PNG"), "*");
}

struct ProgramsCase {
    const char* winIni; // nullptr: no WIN.INI
    const char* expected;
};

TEST(Programs, DefaultAndWinIni) {
    const std::string longList(200, 'X');
    const ProgramsCase cases[] = {
        {nullptr, "COM EXE BAT PIF SH RUN"},
        {"[windows]\nDevice=PDF,PDF,/tmp\n", "COM EXE BAT PIF SH RUN"},
        {"[Windows]\nprograms=com exe bat pif\n", "COM EXE BAT PIF"},
        {"[windows]\nPrograms=COM EXE BAT PIF SH PL PY\n", "COM EXE BAT PIF SH PL PY"},
        {"[windows]\nPrograms=\n", ""},
        {"[Extensions]\nPrograms=COM\n", "COM EXE BAT PIF SH RUN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winIni != nullptr ? c.winIni : "(no WIN.INI)");
        std::filesystem::remove(WinIniPath());
        if (c.winIni != nullptr) WriteWinIni(c.winIni);
        EXPECT_EQ(GetProgramsList(), c.expected);
    }
    WriteWinIni("[windows]\nPrograms=" + longList + "\n");
    EXPECT_EQ(GetProgramsList(), longList.substr(0, kAssociationMax));
}

} // namespace
} // namespace shelfmap
