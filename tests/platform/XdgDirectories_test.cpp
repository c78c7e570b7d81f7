/*
 * Checks how the XDG environment variables become directory lists, home directories and desktop
 * names. Each table row sets the variables through a ScopedEnv created inside the loop, then
 * compares the results, so the rows do not build on each other. A null value is the unset variable
 * and is expected to act like an empty one.
 */
#include "platform/XdgDirectories.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

using Paths = std::vector<std::filesystem::path>;

struct ListCase {
    const char* value;
    Paths dataDirs;
    Paths configDirs;
};

// Empty and relative entries are dropped one by one: "/a::relative:/b:" leaves /a and /b. The
// defaults return only when nothing is left, as with "relative:other".
TEST(XdgDirectories, ListsFollowTheVariablesOrTheirDefaults) {
    const ListCase cases[] = {
        {nullptr, {"/usr/local/share", "/usr/share"}, {"/etc/xdg"}},
        {"", {"/usr/local/share", "/usr/share"}, {"/etc/xdg"}},
        {"/a:/b", {"/a", "/b"}, {"/a", "/b"}},
        {"/a::relative:/b:", {"/a", "/b"}, {"/a", "/b"}},
        {"relative:other", {"/usr/local/share", "/usr/share"}, {"/etc/xdg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        test::ScopedEnv env;
        env.Set("XDG_DATA_DIRS", c.value);
        env.Set("XDG_CONFIG_DIRS", c.value);
        EXPECT_EQ(XdgDataDirs(), c.dataDirs);
        EXPECT_EQ(XdgConfigDirs(), c.configDirs);
    }
}

struct HomeCase {
    const char* value;
    const char* dataHome;
    const char* configHome;
};

// A relative home is ignored like an unset one, and the path under HOME is used.
TEST(XdgDirectories, HomesFollowTheVariablesOrHome) {
    const HomeCase cases[] = {
        {nullptr, "/home/u/.local/share", "/home/u/.config"},
        {"", "/home/u/.local/share", "/home/u/.config"},
        {"relative", "/home/u/.local/share", "/home/u/.config"},
        {"/elsewhere", "/elsewhere", "/elsewhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
        test::ScopedEnv env;
        env.Set("HOME", "/home/u");
        env.Set("XDG_DATA_HOME", c.value);
        env.Set("XDG_CONFIG_HOME", c.value);
        env.Set("XDG_DATA_DIRS", "/d1:/d2");
        EXPECT_EQ(XdgDataHome(), std::filesystem::path(c.dataHome));
        EXPECT_EQ(XdgConfigHome(), std::filesystem::path(c.configHome));
        // The data home comes before the system directories, so the order of this list matters.
        EXPECT_EQ(XdgAllDataDirs(), (Paths{c.dataHome, "/d1", "/d2"}));
    }
}

// Order is kept and empty entries vanish: "KDE::X-Cinnamon" gives two names, not three.
TEST(XdgDirectories, CurrentDesktopsInLowerCase) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {nullptr, {}},
        {"", {}},
        {"GNOME", {"gnome"}},
        {"ubuntu:GNOME", {"ubuntu", "gnome"}},
        {"KDE::X-Cinnamon", {"kde", "x-cinnamon"}},
    };
    for (const auto& [value, names] : cases) {
        SCOPED_TRACE(value != nullptr ? value : "(unset)");
        test::ScopedEnv env;
        env.Set("XDG_CURRENT_DESKTOP", value);
        EXPECT_EQ(XdgCurrentDesktops(), names);
    }
}

} // namespace
} // namespace shelfmap
