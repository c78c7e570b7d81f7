#pragma once
// The small key files the desktop keeps its file associations in (mimeapps.list, defaults.list,
// mimeinfo.cache): "[Group]" lines, "key=value" lines and "#" comments. Unlike WIN.INI, group and
// key names are case-sensitive there, and a value is a list of items each ended by ";".

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmap {

// The whole file as text; false (text empty) when it cannot be read, a missing file included.
bool ReadDesktopFile(const std::filesystem::path& file, std::string& text);

// The items of key in group (split at ";", empty items and blanks around items dropped); empty
// when the group or the key is missing. A key given twice in a group counts the first time.
std::vector<std::string> KeyFileList(std::string_view text, std::string_view group, std::string_view key);

} // namespace shelfmap
