#include "platform/ProgramDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace shelfmap {
namespace {
// An environment variable that is set and not empty.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
}

std::filesystem::path HomeDirectory() {
    if (const char* home = NonEmptyEnv("HOME")) return home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return "/";
}
} // namespace

std::filesystem::path ProgramDirectory() {
    if (const char* home = NonEmptyEnv("SHELFMAP_HOME")) return home;
    // The XDG base directory rules ignore a relative XDG_CONFIG_HOME.
    if (const char* config = NonEmptyEnv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        return std::filesystem::path(config) / "shelfmap";
    return HomeDirectory() / ".config" / "shelfmap";
}

std::filesystem::path SettingsFilePath() {
    return ProgramDirectory() / "SHELFMAP.INI";
}

std::filesystem::path WinIniPath() {
    return ProgramDirectory() / "WIN.INI";
}

} // namespace shelfmap
