#pragma once
// The program-wide sort orders and the catalog window's display style, chosen from the Options
// menu. They start with the values below at every start and are not saved. Each choice is one
// menu item; choosing it stores the value, moves the check mark to that item and sends the
// refresh command of the windows it concerns.

#include "search/SearchLines.h"
#include "views/CatalogLines.h"
#include "views/DiskLines.h"

#include <optional>
#include <vector>

namespace shelfmap {

struct DisplayOptions {
    CatalogSortOrder catalogOrder = CatalogSortOrder::ByNumber;
    DiskSortOrder diskOrder = DiskSortOrder::ByName;
    SearchSortOrder searchOrder = SearchSortOrder::ByName;
    DisplayStyle style = DisplayStyle::DiskData;
};

// The four submenus of the Options popup.
enum class OptionGroup { CatalogOrder, DiskOrder, SearchOrder, Style };

struct OptionChoice {
    OptionGroup group;
    int value; // the order's or style's numeric value
};

// What a menu item of the Options popup chooses; nothing for any other command.
std::optional<OptionChoice> OptionChoiceOf(int command);

// The commands of a group's submenu, in menu order.
std::vector<int> OptionGroupCommands(OptionGroup group);

// Stores the choice.
void ApplyOptionChoice(DisplayOptions& options, const OptionChoice& choice);

// The command whose item carries the check mark for the group's current value.
int CheckedCommand(const DisplayOptions& options, OptionGroup group);

// The refresh command a change of the group sends: CatalogRefresh for the catalog order and the
// style, DiskRefresh for the disk order, SearchRefresh for the search order.
int RefreshCommandOf(OptionGroup group);

} // namespace shelfmap
