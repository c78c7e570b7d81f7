/*
 * Builds each path afresh from the environment at every call and creates nothing; both INI paths
 * go through ProgramDirectory, so a changed SHELFMAP_HOME moves them together.
 */
#include "platform/ProgramDirectory.h"

#include "platform/XdgDirectories.h"

#include <cstdlib>

namespace shelfmap {

std::filesystem::path ProgramDirectory() {
    // Taken as it stands, even when relative.
    if (const char* home = std::getenv("SHELFMAP_HOME"); home != nullptr && *home != '\0') return home;
    return XdgConfigHome() / "shelfmap";
}

std::filesystem::path CacheDirectory() {
    if (const char* home = std::getenv("SHELFMAP_HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / "cache";
    return XdgCacheHome() / "shelfmap";
}

std::filesystem::path SettingsFilePath() {
    return ProgramDirectory() / "SHELFMAP.INI";
}

std::filesystem::path WinIniPath() {
    return ProgramDirectory() / "WIN.INI";
}

} // namespace shelfmap
