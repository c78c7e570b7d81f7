#include "common/Texts.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace shelfmap {
namespace {

struct TextEntry {
    int number;
    std::string_view text;
};

#define SHELFMAP_TEXT(number, text) {number, text},
constexpr TextEntry kStringTable[] = {
#include "resources/StringTable.inc"
};
#undef SHELFMAP_TEXT

constexpr bool StrictlyIncreasing() {
    for (size_t i = 1; i < std::size(kStringTable); ++i)
        if (kStringTable[i - 1].number >= kStringTable[i].number) return false;
    return true;
}
static_assert(StrictlyIncreasing(), "StringTable.inc must list each number once, in increasing order");

} // namespace

std::string LoadText(int number) {
    auto it = std::lower_bound(std::begin(kStringTable), std::end(kStringTable), number,
                               [](const TextEntry& entry, int n) { return entry.number < n; });
    if (it == std::end(kStringTable) || it->number != number) return {};
    return std::string(it->text.substr(0, kTextMax));
}

} // namespace shelfmap
