#pragma once
// Texts of the string table, loaded by number. The table itself is data: src/resources/StringTable.inc.

#include <cstddef>
#include <string>

namespace shelfmap {

inline constexpr size_t kTextMax = 200;   // the longest text LoadText gives
inline constexpr int kErrorCaption = 200; // "Error", the usual caption

// The entry's text, at most kTextMax characters; empty when there is no such entry.
std::string LoadText(int number);

} // namespace shelfmap
