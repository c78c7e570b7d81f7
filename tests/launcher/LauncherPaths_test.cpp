#include "launcher/LauncherPaths.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

struct PathCase {
    const char* launcher;
    const char* directory;
    const char* companion;
};

// The companion is the launcher's name with its extension (from the last dot, unless that dot
// starts the name) replaced by ".BIN", in the launcher's directory.
TEST(LauncherPaths, CompanionIsTheLauncherNameWithBinInItsDirectory) {
    const PathCase cases[] = {
        {"/opt/demo/demo", "/opt/demo", "/opt/demo/demo.BIN"},
        {"/opt/demo/SETUP.EXE", "/opt/demo", "/opt/demo/SETUP.BIN"},
        {"/opt/demo/setup.sh", "/opt/demo", "/opt/demo/setup.BIN"},
        {"/opt/demo/my.tool.run", "/opt/demo", "/opt/demo/my.tool.BIN"},
        {"/opt/demo/.hidden", "/opt/demo", "/opt/demo/.hidden.BIN"},
        {"/opt/demo/trailing.", "/opt/demo", "/opt/demo/trailing.BIN"},
        {"/opt/v1.2/install", "/opt/v1.2", "/opt/v1.2/install.BIN"},
        {"/demo", "/", "/demo.BIN"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.launcher);
        EXPECT_EQ(LauncherDirectory(c.launcher), c.directory);
        EXPECT_EQ(CompanionFilePath(c.launcher), c.companion);
    }
}

} // namespace
} // namespace shelfmap
