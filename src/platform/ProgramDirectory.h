#pragma once
// The program directory (where Windows kept its own files): $SHELFMAP_HOME when set, else
// $XDG_CONFIG_HOME/shelfmap, else ~/.config/shelfmap. SHELFMAP.INI and WIN.INI live there.

#include <filesystem>

namespace shelfmap {

std::filesystem::path ProgramDirectory();
std::filesystem::path SettingsFilePath(); // ProgramDirectory() / "SHELFMAP.INI"
std::filesystem::path WinIniPath();       // ProgramDirectory() / "WIN.INI"

} // namespace shelfmap
