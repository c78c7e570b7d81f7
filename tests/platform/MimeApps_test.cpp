/*
 * Checks how the default application of a MIME type is found from the mimeapps.list files, the
 * mimeinfo.cache and the installed desktop entries. Each test builds its own desktop in a
 * DesktopTree, writes lists and entries into its folders, and then asks the lookup functions,
 * which find those folders through the environment. The first test covers precedence between the
 * sources, the next three the folders and file names searched and their order, and the last one
 * how an id maps to an installed file.
 */
#include "platform/MimeApps.h"

#include "DesktopFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace shelfmap {
namespace {

// One desktop: what the user's mimeapps.list, the system's (in the applications folder of the
// data directory) and the system's mimeinfo.cache say about text/plain, and which desktop entries
// are installed there.
struct AppCase {
    // Reported through SCOPED_TRACE, so a failure names its case.
    const char* what;
    const char* userList;
    const char* systemList;
    const char* cache;
    const char* installed; // blank-separated ids
    // Empty when no application should be found.
    const char* expected;
};

// Defaults from all list files are tried first, then added associations, then the cache, and an
// application that isn't installed is passed over at each stage. A removal hides an application in
// later files and in the cache, but not a default from an earlier file. For example, with
// gone.desktop and e.desktop added and c.desktop in the cache, gone.desktop is not installed, so
// e.desktop wins before the cache is consulted.
const AppCase kAppCases[] = {
    {"the user's default", "[Default Applications]\ntext/plain=a.desktop;\n",
     "[Default Applications]\ntext/plain=b.desktop;\n", "", "a.desktop b.desktop", "a.desktop"},
    {"a default not installed gives way to the next",
     "[Default Applications]\ntext/plain=gone.desktop;b.desktop;\n", "", "", "a.desktop b.desktop",
     "b.desktop"},
    {"then to the next file", "[Default Applications]\ntext/plain=gone.desktop;\n",
     "[Default Applications]\ntext/plain=b.desktop;\n", "", "b.desktop", "b.desktop"},
    {"a default of another type does not count", "[Default Applications]\ntext/plainer=a.desktop;\n", "", "",
     "a.desktop", ""},
    {"the user's removal hides the system's default", "[Removed Associations]\ntext/plain=b.desktop;\n",
     "[Default Applications]\ntext/plain=b.desktop;\n", "", "b.desktop", ""},
    {"the system's removal does not hide the user's default",
     "[Default Applications]\ntext/plain=a.desktop;\n", "[Removed Associations]\ntext/plain=a.desktop;\n", "",
     "a.desktop", "a.desktop"},
    {"the cache when no file chooses", "", "", "[MIME Cache]\ntext/plain=gone.desktop;c.desktop;\n",
     "c.desktop", "c.desktop"},
    {"a removal hides the cache's application", "[Removed Associations]\ntext/plain=c.desktop;\n", "",
     "[MIME Cache]\ntext/plain=c.desktop;\n", "c.desktop", ""},
    {"a removal in the system's file too", "", "[Removed Associations]\ntext/plain=c.desktop;\n",
     "[MIME Cache]\ntext/plain=c.desktop;\n", "c.desktop", ""},
    {"a removal leaves the other applications", "[Removed Associations]\ntext/plain=c.desktop;\n", "",
     "[MIME Cache]\ntext/plain=c.desktop;d.desktop;\n", "c.desktop d.desktop", "d.desktop"},
    {"the cache's application must be installed", "", "", "[MIME Cache]\ntext/plain=gone.desktop;\n", "", ""},
    {"an added association comes before the cache",
     "[Added Associations]\ntext/plain=gone.desktop;e.desktop;\n", "",
     "[MIME Cache]\ntext/plain=c.desktop;\n", "c.desktop e.desktop", "e.desktop"},
    {"a default anywhere comes before an added association", "[Added Associations]\ntext/plain=e.desktop;\n",
     "[Default Applications]\ntext/plain=b.desktop;\n", "", "b.desktop e.desktop", "b.desktop"},
    {"an addition the user removed does not count", "[Removed Associations]\ntext/plain=e.desktop;\n",
     "[Added Associations]\ntext/plain=e.desktop;\n", "", "e.desktop", ""},
    {"an id stands for a file in a subfolder", "[Default Applications]\ntext/plain=kde-kate.desktop;\n", "",
     "", "kde/kate.desktop", "kde-kate.desktop"},
    {"but not for a file of another name", "[Default Applications]\ntext/plain=kde-kate.desktop;\n", "", "",
     "kde/kde-kate.desktop kde/kate/desktop", ""},
    {"an id naming a path is no id", "[Default Applications]\ntext/plain=../applications/a.desktop;\n", "",
     "", "a.desktop", ""},
    {"nothing known", "", "", "", "a.desktop", ""},
};

TEST(MimeApps, DefaultApplicationOfTextPlain) {
    int n = 0;
    for (const auto& c : kAppCases) {
        SCOPED_TRACE(c.what);
        // A new name for each case gives it its own tree, so lists and desktop entries of an
        // earlier case can't affect it.
        test::DesktopTree desktop("desktop" + std::to_string(++n));
        const auto apps = desktop.DataDir() / "applications";
        // All three files are written even when their text is empty, so an empty file has to count
        // the same as one that says nothing about the type.
        desktop.Write(desktop.ConfigHome() / "mimeapps.list", c.userList);
        desktop.Write(apps / "mimeapps.list", c.systemList);
        desktop.Write(apps / "mimeinfo.cache", c.cache);
        // Extraction splits at blanks and stops at the end, so an empty string installs nothing.
        std::istringstream ids(c.installed);
        for (std::string id; ids >> id;)
            desktop.Install(desktop.DataDir(), id);
        EXPECT_EQ(DefaultApplicationOf("text/plain"), c.expected);
    }
}

TEST(MimeApps, EveryFolderOfTheOrderCounts) {
    // Each place in turn holds the only default, and an application installed in either
    // applications folder counts.
    const std::pair<const char*, const char*> places[] = {
        {"config home", "mimeapps.list"},       {"config dir", "mimeapps.list"},
        {"data home", "mimeapps.list"},         {"data dir", "mimeapps.list"},
        {"data home", "defaults.list"},         {"data dir", "defaults.list"},
        {"config home", "gnome-mimeapps.list"}, {"data dir", "gnome-mimeapps.list"},
    };
    int n = 0;
    for (const auto& [where, name] : places) {
        SCOPED_TRACE(std::string(where) + " " + name);
        test::DesktopTree desktop("desktop" + std::to_string(++n));
        // The variable holds several desktops separated by colons. GNOME stands second here and
        // still has to select the files starting with "gnome-", in lower case.
        desktop.Env().Set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        // Copied into a std::string so that the comparisons below are on the text and not on
        // pointers.
        const std::string w = where;
        const auto folder = w == "config home"  ? desktop.ConfigHome()
                            : w == "config dir" ? desktop.ConfigDir()
                            : w == "data home"  ? desktop.DataHome() / "applications"
                                                : desktop.DataDir() / "applications";
        desktop.Write(folder / name, "[Default Applications]\nimage/png=viewer.desktop\n");
        // The list already names viewer.desktop, but it isn't installed yet, so there must be no
        // result. The same query succeeds after the installation, which shows that the first
        // answer is not kept.
        EXPECT_EQ(DefaultApplicationOf("image/png"), "");
        // n is already counted up, so the first place uses the data dir and the second the data
        // home. For lists in a data folder this puts the application in the other data folder,
        // which shows that list and application need not be together.
        desktop.Install(n % 2 == 0 ? desktop.DataHome() : desktop.DataDir(), "viewer.desktop");
        EXPECT_EQ(DefaultApplicationOf("image/png"), "viewer.desktop");
    }
}

TEST(MimeApps, DesktopSpecificFilesComeFirstAndOnlyForTheirDesktop) {
    test::DesktopTree desktop;
    desktop.Write(desktop.ConfigHome() / "kde-mimeapps.list",
                  "[Default Applications]\ntext/plain=kate.desktop\n");
    desktop.Write(desktop.ConfigHome() / "mimeapps.list",
                  "[Default Applications]\ntext/plain=gedit.desktop\n");
    // Associations are changed in the plain files only: a desktop's file cannot remove one.
    desktop.Write(desktop.ConfigHome() / "gnome-mimeapps.list",
                  "[Removed Associations]\ntext/plain=gedit.desktop\n");
    desktop.Install(desktop.DataDir(), "kate.desktop");
    desktop.Install(desktop.DataDir(), "gedit.desktop");
    // With KDE the kde- file is read before the plain one and gives kate. With GNOME the removal
    // in the gnome- file is ignored, so gedit stays. With GNOME:KDE the gnome- file offers no
    // default, and the kde- file comes next, still ahead of the plain file.
    const std::pair<const char*, const char*> cases[] = {{nullptr, "gedit.desktop"},
                                                         {"KDE", "kate.desktop"},
                                                         {"GNOME", "gedit.desktop"},
                                                         {"GNOME:KDE", "kate.desktop"}};
    for (const auto& [current, expected] : cases) {
        SCOPED_TRACE(current != nullptr ? current : "(unset)");
        desktop.Env().Set("XDG_CURRENT_DESKTOP", current);
        EXPECT_EQ(DefaultApplicationOf("text/plain"), expected);
    }
}

TEST(MimeApps, ListFilesInTheirOrder) {
    test::DesktopTree desktop;
    desktop.Env().Set("XDG_CURRENT_DESKTOP", "KDE");
    const auto userApps = desktop.DataHome() / "applications";
    const auto systemApps = desktop.DataDir() / "applications";
    // Config folders come before data folders, and within each pair the user's before the
    // system's. In each folder the desktop's own file precedes the plain one. The older
    // defaults.list comes last and is looked for in the applications folders but not in the config
    // folders.
    const std::vector<std::filesystem::path> expected{
        desktop.ConfigHome() / "kde-mimeapps.list",
        desktop.ConfigHome() / "mimeapps.list",
        desktop.ConfigDir() / "kde-mimeapps.list",
        desktop.ConfigDir() / "mimeapps.list",
        userApps / "kde-mimeapps.list",
        userApps / "mimeapps.list",
        userApps / "defaults.list",
        systemApps / "kde-mimeapps.list",
        systemApps / "mimeapps.list",
        systemApps / "defaults.list",
    };
    EXPECT_EQ(MimeAppsListFiles(), expected);
    // The extra parentheses keep the comma inside the braces from splitting the macro argument.
    EXPECT_EQ(ApplicationsDirectories(), (std::vector<std::filesystem::path>{userApps, systemApps}));
}

TEST(MimeApps, InstalledDesktopFiles) {
    test::DesktopTree desktop;
    desktop.Install(desktop.DataHome(), "mine.desktop");
    // The dash belongs to the file name here, so a lookup that turned every dash into a folder
    // separator would miss this entry.
    desktop.Install(desktop.DataDir(), "org.gnome.Text-Editor.desktop");
    desktop.Install(desktop.DataDir(), "vendor/sub/tool.desktop");
    // A folder with a matching name must not pass for a desktop entry, so existence alone is not
    // enough.
    std::filesystem::create_directories(desktop.DataDir() / "applications/folder.desktop");
    // Folders below applications are joined to the file name with dashes: vendor/sub/tool.desktop
    // has the id vendor-sub-tool.desktop. Leaving out a folder or writing a slash in the id finds
    // nothing, and upper and lower case differ.
    const std::pair<const char*, bool> cases[] = {
        {"mine.desktop", true},
        {"org.gnome.Text-Editor.desktop", true},
        {"vendor-sub-tool.desktop", true},
        {"vendor-sub/tool.desktop", false},
        {"vendor-tool.desktop", false},
        {"folder.desktop", false},
        {"MINE.desktop", false},
        {"", false},
        {"..", false},
        {"gone.desktop", false},
    };
    for (const auto& [id, installed] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(DesktopFileInstalled(id), installed);
    }
}

} // namespace
} // namespace shelfmap
