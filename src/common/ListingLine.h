#pragma once
// Pieces of printed listing lines. A line starts empty and is built from left to right: each
// column value through AppendFormatted with the column's format, gaps through AppendBlanks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace shelfmap {

inline constexpr size_t kFormattedMax = 81; // the most one formatted value adds
inline constexpr int kBlanksMax = 24;       // the most blanks one AppendBlanks adds

// Formats one 32-bit number with a printf-style format holding exactly one numeric conversion
// (d, i, u, x, X or o, with or without "l"; flags, width and precision as printf) and appends
// the result, cut to kFormattedMax characters. d and i take the value as signed. Returns false
// and appends nothing when the format does not hold exactly one such conversion.
bool AppendFormatted(std::string& line, const char* format, uint32_t value);

// The same for a text and one "s" conversion, with or without "l" ("%-13s", "%5s").
bool AppendFormatted(std::string& line, const char* format, const std::string& value);

// Appends a 64-bit number in decimal, right-aligned in width columns (a longer number whole): the
// real sizes of today's files, which pass what a 32-bit conversion holds.
void AppendNumber(std::string& line, int64_t value, int width);
// Appends a text left-aligned in width columns; a longer text whole and then one blank, so that
// it never runs into the next column (a real name, a long label).
void AppendColumnText(std::string& line, const std::string& text, int width);
// Appends count blanks, at most kBlanksMax; nothing for a count below 1.
void AppendBlanks(std::string& line, int count);

// A name, label or comment as a listing shows it: every control character (below 32, and 127)
// as "?", as ls does on a terminal. Member names are stored byte for byte as the archive gave
// them; a newline or an escape in one must not forge a line or reach the terminal.
std::string ShownText(std::string_view text);
// One character as ShownText shows it, for listings that write straight into a buffer.
constexpr char ShownChar(char c) {
    return static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
}

} // namespace shelfmap
