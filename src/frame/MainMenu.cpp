/*
 * Builds the menu tree from a flat table of popup, item, separator and end rows, and searches it
 * by command id. The table's nesting is checked at compile time, which lets the reading code go
 * without error handling. The tree is built once, at the first call of MainMenu, and the lookups
 * return pointers into it.
 */
#include "frame/MainMenu.h"

#include <iterator>

namespace shelfmap {
namespace {

enum class Op { Popup, Item, Separator, End };

struct RawEntry {
    Op op;
    const char* text;
    int id;
};

// All four macros fill the same three fields, so that the rows of Menu100.inc form one array; rows
// without a text or an id get "" and 0.
#define SHELFMAP_POPUP(text) {Op::Popup, text, 0},
#define SHELFMAP_ITEM(text, id) {Op::Item, text, id},
#define SHELFMAP_SEPARATOR() {Op::Separator, "", 0},
#define SHELFMAP_END() {Op::End, "", 0},
constexpr RawEntry kMenu100[] = {
#include "resources/Menu100.inc"
};
#undef SHELFMAP_POPUP
#undef SHELFMAP_ITEM
#undef SHELFMAP_SEPARATOR
#undef SHELFMAP_END

// Follows the nesting depth through the table: Popup, Item, End runs 1, 1, 0 and passes. An End
// too many takes the depth below 0, and a missing one leaves it above 0 at the end.
constexpr bool Balanced() {
    int depth = 0;
    for (const RawEntry& entry : kMenu100) {
        if (entry.op == Op::Popup) ++depth;
        if (entry.op == Op::End && --depth < 0) return false;
        if (entry.op != Op::Popup && entry.op != Op::End && depth == 0)
            return false; // items belong in popups
    }
    return depth == 0;
}
static_assert(Balanced(), "Menu100.inc: every POPUP needs its END, and items belong inside a popup");

// Reads the entries of one popup, starting just after its POPUP line, up to its END.
std::vector<MenuEntry> ReadEntries(size_t& i) {
    std::vector<MenuEntry> entries;
    while (i < std::size(kMenu100)) {
        // Steps past the row before acting on it, so a nested call starts just after its POPUP. As
        // i is a reference, the caller then goes on after the END that closed the nested popup.
        const RawEntry& raw = kMenu100[i++];
        switch (raw.op) {
        case Op::End:
            return entries;
        case Op::Item:
            entries.push_back({MenuEntry::Kind::Item, raw.text, raw.id, {}});
            break;
        case Op::Separator:
            entries.push_back({MenuEntry::Kind::Separator, "", 0, {}});
            break;
        case Op::Popup: {
            MenuEntry popup{MenuEntry::Kind::Popup, raw.text, 0, {}};
            popup.entries = ReadEntries(i);
            entries.push_back(std::move(popup));
            break;
        }
        }
    }
    return entries;
}

// Searches depth first and gives the first match in menu order. The kind is tested along with the
// id, so an id of 0 does not find a separator or a popup.
const MenuEntry* FindIn(const std::vector<MenuEntry>& entries, int id) {
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Item && entry.id == id) return &entry;
        if (entry.kind == MenuEntry::Kind::Popup)
            if (const MenuEntry* found = FindIn(entry.entries, id)) return found;
    }
    return nullptr;
}

} // namespace

std::string MenuEntry::Label() const {
    // Without a backspace, find gives npos and substr returns the whole text. The mnemonic mark
    // stays in: "&Copy\bShift+Ins" gives "&Copy".
    return text.substr(0, text.find('\b'));
}

std::string MenuEntry::AcceleratorText() const {
    const size_t at = text.find('\b');
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

const std::vector<MenuEntry>& MainMenu() {
    static const std::vector<MenuEntry> menu = [] {
        size_t i = 0;
        std::vector<MenuEntry> bar;
        while (i < std::size(kMenu100)) {
            // Taken as a popup without looking at its op: Balanced() admits nothing else at depth
            // 0.
            const RawEntry& raw = kMenu100[i++];
            MenuEntry popup{MenuEntry::Kind::Popup, raw.text, 0, {}};
            popup.entries = ReadEntries(i);
            bar.push_back(std::move(popup));
        }
        return bar;
    }();
    // The static tree is const and lasts until the program ends, so pointers to its entries stay
    // valid between calls.
    return menu;
}

const MenuEntry* FindMenuItem(int id) {
    return FindIn(MainMenu(), id);
}

const MenuEntry* TopPopupOf(int id) {
    for (const MenuEntry& popup : MainMenu())
        if (FindIn(popup.entries, id) != nullptr) return &popup;
    return nullptr;
}

std::string WithoutMnemonic(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // The extra ++i skips the second mark, so "A && B" gives "A & B". A single mark is
            // dropped, even at the end of the text.
            if (i + 1 < text.size() && text[i + 1] == '&') plain += '&', ++i; // "&&" is a real ampersand
            continue;
        }
        plain += text[i];
    }
    return plain;
}

} // namespace shelfmap
