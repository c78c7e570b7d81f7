#pragma once
// Names as a search compares them with long names: Unicode case folding and canonical
// composition, so that "Übersicht", "übersicht" and the decomposed "u\u0308bersicht" a Mac
// writes all read the same, as a Linux user expects of `find -iname`. The tables are utf8proc's.
//
// A name is any bytes but NUL; bytes that are not UTF-8 are kept, each as a code point no
// character folds to (U+DC80 to U+DCFF), so that they match only themselves.

#include <cstdint>
#include <string_view>
#include <vector>

namespace shelfmap {

// The ASCII letters' folded form; every other byte stays.
inline uint32_t FoldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

inline bool IsAscii(std::string_view text) {
    unsigned char any = 0;
    for (const char c : text) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// The folded, composed code points of text, replacing what `folded` held.
void FoldName(std::string_view text, std::vector<int32_t>& folded);

} // namespace shelfmap
