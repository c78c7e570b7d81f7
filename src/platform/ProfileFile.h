#pragma once
// Windows-style profile (INI) files, with the semantics the program relies on: section and key
// names match without regard to case; a missing file, section or key gives the default; writing a
// key keeps every other line of the file as it was; the file is replaced atomically (temporary
// file in the same directory, then rename). Nothing here ever creates a file except a write.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace shelfmap {

// Integer read as Windows does it: leading blanks skipped, an optional sign and the leading
// digits taken; a value that does not start with a number gives 0; a missing key gives def.
int GetPrivateProfileInt(const std::string& section, const std::string& key, int def,
                         const std::filesystem::path& file);

// Text read; a missing key gives def. At most maxChars characters are returned.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& def, const std::filesystem::path& file,
                                    size_t maxChars = 255);

// Every key = value line of a section, in file order (keys as written in the file).
std::vector<std::pair<std::string, std::string>> GetPrivateProfileSection(const std::string& section,
                                                                          const std::filesystem::path& file);

// True when the section holds the key (whatever its value): lets a caller tell a missing key from
// one that holds the default's text.
bool HasPrivateProfileKey(const std::string& section, const std::string& key,
                          const std::filesystem::path& file);

// Writes one key (creating the section and the file when needed); false when the write failed.
// A section, key or value that holds a line break, a key holding "=" or starting with "[" or
// ";", and names with blanks around them are refused (false, file unchanged): they would not read
// back as written or would add lines of their own to the file.
bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::filesystem::path& file);

// Writes several keys of one section in one replacement of the file, in the order given, with
// the result of writing them one after another; false (file unchanged) when any is refused or
// the write failed.
bool WritePrivateProfileStrings(const std::string& section,
                                const std::vector<std::pair<std::string, std::string>>& entries,
                                const std::filesystem::path& file);

} // namespace shelfmap
