#pragma once
// Pieces of printed listing lines. A line starts empty and is built from left to right: each
// column value through AppendFormatted with the column's format, gaps through AppendBlanks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
// Appends a text left-aligned in width columns (DisplayWidth); a longer text whole and then one
// blank, so that it never runs into the next column (a real name, a long label).
void AppendColumnText(std::string& line, const std::string& text, int width);
// Appends count blanks, at most kBlanksMax; nothing for a count below 1.
void AppendBlanks(std::string& line, int count);

// A name, label or comment as a listing shows it: every control character as "?", as ls does on
// a terminal: those below 32, 127, the C1 controls U+0080 to U+009F written in UTF-8, and the
// bytes 0x80 to 0x9F that are no part of valid UTF-8 (the C1 controls of the Latin-1 the windows
// read such a name in). Member names are stored byte for byte as the archive gave them; a newline
// or an escape in one must not forge a line or reach the terminal. Any other byte that is no part
// of valid UTF-8 is kept: in a catalog of the old program it is a letter of the Windows or DOS
// character set.
std::string ShownText(std::string_view text);
// Appends the text as ShownText shows it and answers the columns it takes (DisplayWidth), in one
// pass: for listings that write straight into a buffer.
size_t AppendShownText(std::string& line, std::string_view text);
// One character below 128 as ShownText shows it.
constexpr char ShownChar(char c) {
    return static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
}

// The columns a text takes in a listing line and in the fixed-pitch rows of the windows, as a
// terminal lays it out (wcwidth): an East Asian wide character counts two, a combining mark none,
// a control character one (ShownText writes it as "?"), and a byte that is no part of valid UTF-8
// one. Listing columns are padded by it, never by bytes, so that "Übersicht 2024.txt" or a
// Chinese name does not move the columns behind it.
size_t DisplayWidth(std::string_view text);
// Appends the text and then blanks up to width columns; nothing more when it is as wide or wider.
void AppendPadded(std::string& line, std::string_view text, size_t width);

// One character of a text as DisplayWidth lays it out: a character with the combining marks
// behind it, or a byte that is no part of valid UTF-8; where its bytes start, how many there are,
// and its columns. For a device that draws a line character by character on the column grid of a
// fixed-pitch font, so that a wide character drawn from a fallback font does not move the rest.
struct ColumnCharacter {
    size_t offset = 0;
    size_t bytes = 0;
    size_t columns = 0;
};
std::vector<ColumnCharacter> ColumnCharacters(std::string_view text);

} // namespace shelfmap
