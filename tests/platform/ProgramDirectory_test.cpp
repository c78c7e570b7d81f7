/*
 * Checks where the program keeps its files: SHELFMAP_HOME is taken as it stands, otherwise a
 * shelfmap folder below XDG_CONFIG_HOME, otherwise one below .config in HOME. Both INI paths must
 * follow that choice.
 */
#include "platform/ProgramDirectory.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

struct DirCase {
    const char* shelfmapHome;
    const char* xdgConfigHome;
    const char* home;
    const char* expected;
};

// An empty variable gives the same as nullptr, and a relative XDG_CONFIG_HOME is passed over in
// favour of HOME.
const DirCase kDirCases[] = {
    {"/tmp/sm", "/x/config", "/home/u", "/tmp/sm"},
    {"", "/x/config", "/home/u", "/x/config/shelfmap"},
    {nullptr, "/x/config", "/home/u", "/x/config/shelfmap"},
    {nullptr, "", "/home/u", "/home/u/.config/shelfmap"},
    {nullptr, "relative/config", "/home/u", "/home/u/.config/shelfmap"},
    {nullptr, nullptr, "/home/u", "/home/u/.config/shelfmap"},
};

TEST(ProgramDirectory, FollowsShelfmapHomeThenXdgThenHome) {
    for (const auto& c : kDirCases) {
        SCOPED_TRACE(c.expected);
        test::ScopedEnv env;
        env.Set("SHELFMAP_HOME", c.shelfmapHome);
        env.Set("XDG_CONFIG_HOME", c.xdgConfigHome);
        env.Set("HOME", c.home);
        EXPECT_EQ(ProgramDirectory(), std::filesystem::path(c.expected));
        EXPECT_EQ(SettingsFilePath(), std::filesystem::path(c.expected) / "SHELFMAP.INI");
        EXPECT_EQ(WinIniPath(), std::filesystem::path(c.expected) / "WIN.INI");
    }
}

} // namespace
} // namespace shelfmap
