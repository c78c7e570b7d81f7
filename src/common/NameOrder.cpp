/*
 * Orders names without regard to case in two stages: a pass over the raw bytes that settles most
 * ASCII pairs at their first differing letter, and a fallback that folds both whole texts and
 * compares them from the start. CompareNames adds the raw bytes as tie-break, so it answers 0 for
 * identical texts alone. Nothing is kept between calls.
 */
#include "common/NameOrder.h"

namespace shelfmap {

bool FoldName(std::string_view name, std::string& folded) {
    if (IsAscii(name)) return false;
    FoldToText(name, folded);
    return true;
}

int CompareLowered(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = LoweredByte(static_cast<unsigned char>(a[i]));
        const unsigned char y = LoweredByte(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareFolded(std::string_view a, std::string_view b) {
    // Names of ASCII alone, the most, are compared in one pass without folding. A letter is
    // final only when no byte beyond ASCII follows it: a combining mark would compose with it.
    const auto beyondAscii = [](std::string_view text, size_t at) {
        return at < text.size() && static_cast<unsigned char>(text[at]) >= 0x80;
    };
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    for (; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if ((x | y) >= 0x80) break;
        if (LoweredByte(x) != LoweredByte(y)) {
            // "e" plus a combining acute against "f": the letters alone would put "e" first, but
            // composed it becomes a character beyond ASCII and sorts after "f".
            if (beyondAscii(a, i + 1) || beyondAscii(b, i + 1)) break;
            return LoweredByte(x) < LoweredByte(y) ? -1 : 1;
        }
    }
    // The byte just past the shared part counts too, since a mark there would change the last
    // shared letter.
    if (i == n && !beyondAscii(a, n) && !beyondAscii(b, n))
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // These strings own the bytes that x and y view, so they must outlive both.
    std::string foldedA, foldedB;
    const std::string_view x = FoldName(a, foldedA) ? std::string_view(foldedA) : a;
    const std::string_view y = FoldName(b, foldedB) ? std::string_view(foldedB) : b;
    return CompareLowered(x, y);
}

int CompareNames(std::string_view a, std::string_view b) {
    if (const int order = CompareFolded(a, b); order != 0) return order;
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

} // namespace shelfmap
