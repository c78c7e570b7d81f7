#include "platform/ProgramDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace shelfmap {
namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class EnvGuard {
public:
    void Set(const char* name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

struct DirCase {
    const char* shelfmapHome;
    const char* xdgConfigHome;
    const char* home;
    const char* expected;
};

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
        EnvGuard env;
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
