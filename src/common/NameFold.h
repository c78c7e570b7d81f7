#pragma once
// Names as the search and the lists compare them with long names: Unicode case folding and
// canonical composition, so that "Übersicht", "übersicht" and the decomposed "u\u0308bersicht" a
// Mac writes all read the same, as a Linux user expects of `find -iname` and a file manager. The
// tables are utf8proc's; this is the one place that folds.
//
// A name is any bytes but NUL; bytes that are not UTF-8 are kept, each as a code point no
// character folds to (U+DC80 to U+DCFF), so that they match only themselves.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmap {

// The ASCII small letter of a byte (the folded form of an ASCII letter); every other byte as it is.
constexpr unsigned char LoweredByte(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Eight bytes at once, each as LoweredByte makes it, without a branch per byte. A byte's high bit
// is left alone, so the sums below stay within their byte.
constexpr uint64_t LoweredBytes(uint64_t bytes) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    const uint64_t low = bytes & (0x7F * kOnes);
    const uint64_t fromA = low + (0x80 - 'A') * kOnes; // high bit: at least 'A'
    const uint64_t pastZ = low + (0x7F - 'Z') * kOnes; // high bit: past 'Z'
    const uint64_t capital = (fromA ^ pastZ) & ~bytes & (0x80 * kOnes);
    return bytes | (capital >> 2); // 0x80 >> 2 is the 0x20 of a small letter
}

inline bool IsAscii(std::string_view text) {
    unsigned char any = 0;
    for (const char c : text)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// The folded, composed code points of text, replacing what `folded` held.
void FoldToCodePoints(std::string_view text, std::vector<int32_t>& folded);

// The same as UTF-8, replacing what `folded` held; a byte that is not UTF-8 stays as it was.
void FoldToText(std::string_view text, std::string& folded);
// One folded code point appended as FoldToText writes it, so that a text made of a pattern's
// folded letters can be looked for in the folded names byte for byte.
void AppendFoldedCode(int32_t code, std::string& folded);

// Whether name begins with typed when both are folded: the type-ahead of the file lists, where
// "rep" finds "REPORT.DOC" and "über" finds "Übersicht 2024.txt". An empty typed text begins
// every name.
bool FoldedStartsWith(std::string_view name, std::string_view typed);

} // namespace shelfmap
