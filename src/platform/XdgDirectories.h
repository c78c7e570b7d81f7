#pragma once
// The desktop's base directories as the XDG rules define them. Each comes from its environment
// variable when that is set to an absolute path (a relative one is ignored, as the rules ask), else
// from the documented default, so that tests and users can point the program at other folders.

#include <filesystem>
#include <string>
#include <vector>

namespace shelfmap {

// $HOME, else the password database's home directory, else "/".
std::filesystem::path HomeDirectory();

// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path XdgConfigHome();
// $XDG_CACHE_HOME, else ~/.cache.
std::filesystem::path XdgCacheHome();
// $XDG_CONFIG_DIRS (colon-separated, most important first), else /etc/xdg.
std::vector<std::filesystem::path> XdgConfigDirs();
// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path XdgDataHome();
// $XDG_DATA_DIRS (colon-separated, most important first), else /usr/local/share and /usr/share.
std::vector<std::filesystem::path> XdgDataDirs();
// XdgDataHome() followed by XdgDataDirs(): every data directory, most important first.
std::vector<std::filesystem::path> XdgAllDataDirs();

// The names of the running desktop from $XDG_CURRENT_DESKTOP, in ASCII lower case ("gnome",
// "kde"); empty when it is not set.
std::vector<std::string> XdgCurrentDesktops();

} // namespace shelfmap
