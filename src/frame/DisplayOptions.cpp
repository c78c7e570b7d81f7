/*
 * Links the commands of the option menus with the fields of DisplayOptions through one table of
 * command, group and value. A chosen command is looked up to get its OptionChoice, the choice is
 * stored in the options, and the same table read the other way gives the item to be checked.
 * Values travel as plain ints, so a value means something only together with its group. The
 * functions keep no state of their own; the caller owns the options.
 */
#include "frame/DisplayOptions.h"

#include "common/CommandIds.h"

namespace shelfmap {
namespace {

// One menu item: choosing the command gives the group's field this value, which is the enumerator
// cast to int.
struct ChoiceEntry {
    int command;
    OptionGroup group;
    int value;
};

// In menu order within each group (the orders of the disk and the search windows number their
// values differently: each window compares by its own numbering).
constexpr ChoiceEntry kChoices[] = {
    {command::CatalogByNumber, OptionGroup::CatalogOrder, int(CatalogSortOrder::ByNumber)},
    {command::CatalogByFreeSpace, OptionGroup::CatalogOrder, int(CatalogSortOrder::ByFreeSpace)},
    {command::CatalogByLabel, OptionGroup::CatalogOrder, int(CatalogSortOrder::ByLabel)},
    {command::CatalogByCatalogued, OptionGroup::CatalogOrder, int(CatalogSortOrder::ByCatalogued)},
    {command::DiskByName, OptionGroup::DiskOrder, int(DiskSortOrder::ByName)},
    {command::DiskBySize, OptionGroup::DiskOrder, int(DiskSortOrder::BySize)},
    {command::DiskByDate, OptionGroup::DiskOrder, int(DiskSortOrder::ByDate)},
    {command::DiskByExtension, OptionGroup::DiskOrder, int(DiskSortOrder::ByExtension)},
    {command::DiskByDirectory, OptionGroup::DiskOrder, int(DiskSortOrder::ByDirectory)},
    {command::SearchByName, OptionGroup::SearchOrder, int(SearchSortOrder::ByName)},
    {command::SearchBySize, OptionGroup::SearchOrder, int(SearchSortOrder::BySize)},
    {command::SearchByExtension, OptionGroup::SearchOrder, int(SearchSortOrder::ByExtension)},
    {command::SearchByDate, OptionGroup::SearchOrder, int(SearchSortOrder::ByDate)},
    {command::SearchByVolumeNumber, OptionGroup::SearchOrder, int(SearchSortOrder::ByVolumeNumber)},
    {command::SearchByVolumeLabel, OptionGroup::SearchOrder, int(SearchSortOrder::ByVolumeLabel)},
    {command::SearchByDirectory, OptionGroup::SearchOrder, int(SearchSortOrder::ByDirectory)},
    {command::StyleDiskData, OptionGroup::Style, int(DisplayStyle::DiskData)},
    {command::StyleDiskComments, OptionGroup::Style, int(DisplayStyle::DiskComments)},
};

// Reads the field that belongs to the group, as the int that kChoices holds. The 0 after the
// switch is reached only by a group outside the four enumerators.
int CurrentValue(const DisplayOptions& options, OptionGroup group) {
    switch (group) {
    case OptionGroup::CatalogOrder:
        return int(options.catalogOrder);
    case OptionGroup::DiskOrder:
        return int(options.diskOrder);
    case OptionGroup::SearchOrder:
        return int(options.searchOrder);
    case OptionGroup::Style:
        return int(options.style);
    }
    return 0;
}

} // namespace

// The search also serves as the test whether a command is an option at all: SearchByDate gives the
// group SearchOrder with the value of SearchSortOrder::ByDate, while a command without a row gives
// nullopt.
std::optional<OptionChoice> OptionChoiceOf(int command) {
    for (const ChoiceEntry& entry : kChoices)
        if (entry.command == command) return OptionChoice{entry.group, entry.value};
    return std::nullopt;
}

// The result follows the row order of kChoices, so moving rows within a group changes the order
// callers get.
std::vector<int> OptionGroupCommands(OptionGroup group) {
    std::vector<int> commands;
    for (const ChoiceEntry& entry : kChoices)
        if (entry.group == group) commands.push_back(entry.command);
    return commands;
}

// Casts the int back to the group's enum without a range check, so the choice should be one that
// OptionChoiceOf returned. The other three fields stay as they are.
void ApplyOptionChoice(DisplayOptions& options, const OptionChoice& choice) {
    switch (choice.group) {
    case OptionGroup::CatalogOrder:
        options.catalogOrder = CatalogSortOrder(choice.value);
        break;
    case OptionGroup::DiskOrder:
        options.diskOrder = DiskSortOrder(choice.value);
        break;
    case OptionGroup::SearchOrder:
        options.searchOrder = SearchSortOrder(choice.value);
        break;
    case OptionGroup::Style:
        options.style = DisplayStyle(choice.value);
        break;
    }
}

// Group and value must both match, because the groups number their values independently. With the
// default options, CatalogOrder holds ByNumber and gives CatalogByNumber. A value without a row
// gives 0.
int CheckedCommand(const DisplayOptions& options, OptionGroup group) {
    const int value = CurrentValue(options, group);
    for (const ChoiceEntry& entry : kChoices)
        if (entry.group == group && entry.value == value) return entry.command;
    return 0;
}

int RefreshCommandOf(OptionGroup group) {
    switch (group) {
    case OptionGroup::DiskOrder:
        return command::DiskRefresh;
    case OptionGroup::SearchOrder:
        return command::SearchRefresh;
    // Takes in both CatalogOrder and Style; a group added later would land here too unless it gets
    // its own case.
    default:
        return command::CatalogRefresh;
    }
}

} // namespace shelfmap
