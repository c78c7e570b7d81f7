#pragma once
// Menu 100, the frame's menu bar, as a tree read from src/resources/Menu100.inc. The GUI builds
// its menu bar from it; the enabling rules and the tests look commands up in it.

#include <string>
#include <vector>

namespace shelfmap {

struct MenuEntry {
    enum class Kind { Item, Separator, Popup };
    Kind kind = Kind::Item;
    std::string text;               // as in the resource: "&Copy\bShift+Ins"
    int id = 0;                     // the command of an item; 0 for separators and popups
    std::vector<MenuEntry> entries; // a popup's entries, in order

    // The item text before the backspace, and the accelerator text after it (empty without).
    std::string Label() const;
    std::string AcceleratorText() const;
};

// The popups of the menu bar, in order: File, Edit, Maintain, View, Search, Options, Window, Help.
const std::vector<MenuEntry>& MainMenu();

// Position of the Window popup in the menu bar (counting from 0): the list of MDI children goes
// below its items.
inline constexpr int kWindowMenuPosition = 6;

// The item with that command id anywhere in the menu; nullptr when there is none.
const MenuEntry* FindMenuItem(int id);

// The menu-bar popup (File, Edit, ...) that holds the command, directly or in a submenu;
// nullptr when the command is not in the menu.
const MenuEntry* TopPopupOf(int id);

// The text without its mnemonic marks: "Save Catalog &As..." gives "Save Catalog As...".
std::string WithoutMnemonic(const std::string& text);

} // namespace shelfmap
