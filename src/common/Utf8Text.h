#pragma once
// Lengths and cuts of UTF-8 texts (names, labels, comments) counted the way a person counts:
// in characters, and never cutting a character in two.

#include <cstddef>
#include <string_view>

namespace shelfmap {

// The characters of a text: each UTF-8 character counts one, and so does each byte that is no
// part of a valid one (a name in an 8-bit character set).
size_t CharacterCount(std::string_view text);

// The first characters of a text, counted as CharacterCount counts them.
std::string_view CharacterPrefix(std::string_view text, size_t characters);

// The longest start of text of at most maxBytes bytes that does not end inside a UTF-8 character.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes);

} // namespace shelfmap
