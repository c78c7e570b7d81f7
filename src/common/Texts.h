#pragma once
// Texts of the string table, loaded by their id. The table itself is data:
// src/resources/StringTable.inc, one SHELFMAP_TEXT(number, Name, "text") per entry. The ids
// below are made from that same file, so a text's number is written once, beside its text.

#include <cstddef>
#include <string>

namespace shelfmap {

// The texts the program shows, by name: TextId::Unlabelled is the entry "[UnLabelled]".
enum class TextId : int {
#define SHELFMAP_TEXT(number, name, text) name = (number),
#include "resources/StringTable.inc"
#undef SHELFMAP_TEXT
};

// Every id of the table, in increasing order of number.
inline constexpr TextId kAllTextIds[] = {
#define SHELFMAP_TEXT(number, name, text) TextId::name,
#include "resources/StringTable.inc"
#undef SHELFMAP_TEXT
};

inline constexpr size_t kTextMax = 200; // the longest text LoadText gives

// Blocks of texts whose number comes from data: 100 plus the code of a program that failed to
// start (TextId::StartOutOfMemory is code 0), 1000 plus a DOS error code from 0 to 99.
inline constexpr int kStartFailureTexts = static_cast<int>(TextId::StartOutOfMemory);
inline constexpr int kDosErrorTexts = 1000;
inline constexpr int kDosErrorCodeLimit = 100;

// The entry's text, at most kTextMax characters.
std::string LoadText(TextId id);

// The entry of a number computed from data (a block above plus a code); empty when there is no
// such entry. A text the code names goes through LoadText(TextId).
std::string LoadText(int number);

// The text of a DOS error code; empty for a code without one or outside 0 to 99.
std::string DosErrorText(int dosCode);

} // namespace shelfmap
