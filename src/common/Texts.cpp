/*
 * Finds texts by number with a binary search over a table built at compile time from
 * StringTable.inc. The search relies on the order of the entries, so the static_asserts stop the
 * build when a number is repeated or out of place, or when a text is empty.
 */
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

#define SHELFMAP_TEXT(number, name, text) {number, text},
constexpr TextEntry kStringTable[] = {
#include "resources/StringTable.inc"
};
#undef SHELFMAP_TEXT

// Compares each entry with the one before it, hence the start at 1.
constexpr bool StrictlyIncreasing() {
    for (size_t i = 1; i < std::size(kStringTable); ++i)
        if (kStringTable[i - 1].number >= kStringTable[i].number) return false;
    return true;
}
static_assert(StrictlyIncreasing(), "StringTable.inc must list each number once, in increasing order");

constexpr bool NoEmptyText() {
    for (const TextEntry& entry : kStringTable)
        if (entry.text.empty()) return false;
    return true;
}
static_assert(NoEmptyText(),
              "an entry of StringTable.inc has no text: LoadText answers \"\" only for a missing entry");

// The data blocks start where their entries say.
static_assert(static_cast<int>(TextId::DosFileNotFound) == kDosErrorTexts + 2,
              "DOS error 2 is \"File not found\"");
static_assert(static_cast<int>(TextId::StartFileNotFound) == kStartFailureTexts + 2,
              "start code 2 is \"File not found\"");

} // namespace

std::string LoadText(int number) {
    auto it = std::lower_bound(std::begin(kStringTable), std::end(kStringTable), number,
                               [](const TextEntry& entry, int n) { return entry.number < n; });
    // lower_bound stops at the first number not below the one sought, which for a gap in the table
    // is the next entry, so equality is tested too.
    if (it == std::end(kStringTable) || it->number != number) return {};
    return std::string(it->text.substr(0, kTextMax));
}

std::string LoadText(TextId id) {
    return LoadText(static_cast<int>(id));
}

std::string DosErrorText(int dosCode) {
    // Without the limit, code 100 would look up entry 1100, past the DOS block.
    if (dosCode < 0 || dosCode >= kDosErrorCodeLimit) return {};
    return LoadText(kDosErrorTexts + dosCode);
}

} // namespace shelfmap
