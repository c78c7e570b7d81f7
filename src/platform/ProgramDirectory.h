#pragma once
// The program directory (where Windows kept its own files): $SHELFMAP_HOME when set, else
// $XDG_CONFIG_HOME/shelfmap, else ~/.config/shelfmap. SHELFMAP.INI and WIN.INI live there.

#include <filesystem>

namespace shelfmap {

std::filesystem::path ProgramDirectory();
std::filesystem::path SettingsFilePath(); // ProgramDirectory() / "SHELFMAP.INI"
std::filesystem::path WinIniPath();       // ProgramDirectory() / "WIN.INI"
// Where the program keeps what it can always make again (the search indexes of catalogs):
// $SHELFMAP_HOME/cache when that is set, so that a program directory of its own holds all of the
// program's files, else $XDG_CACHE_HOME/shelfmap, else ~/.cache/shelfmap.
std::filesystem::path CacheDirectory();

} // namespace shelfmap
