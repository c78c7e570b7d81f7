// The Options menu's choices: which setting and value each item stands for, the check marks,
// and the refresh command each group sends.
#include "frame/DisplayOptions.h"

#include "common/CommandIds.h"
#include "frame/MainMenu.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {
namespace c = command;

// These four start items are the ones the next test's table leaves out, so the two tests together
// cover all 18 items of the sort and style submenus. The start value of Style cannot be 0, because
// 0 stands for Disk Comments and would check that item instead.
TEST(DisplayOptions, StartValuesAndTheirCheckMarks) {
    const DisplayOptions options;
    EXPECT_EQ(CheckedCommand(options, OptionGroup::CatalogOrder), c::CatalogByNumber);
    EXPECT_EQ(CheckedCommand(options, OptionGroup::DiskOrder), c::DiskByName);
    EXPECT_EQ(CheckedCommand(options, OptionGroup::SearchOrder), c::SearchByName);
    EXPECT_EQ(CheckedCommand(options, OptionGroup::Style), c::StyleDiskData);
}

TEST(DisplayOptions, EachItemSetsItsValueAndMovesTheCheckMark) {
    struct Case {
        int command;
        OptionGroup group;
        int value;
    };
    // The disk and search orders number their values differently (date 2 and 3, extension 3 and 2).
    const Case cases[] = {
        {c::CatalogByFreeSpace, OptionGroup::CatalogOrder, 1},
        {c::CatalogByLabel, OptionGroup::CatalogOrder, 2},
        {c::CatalogByCatalogued, OptionGroup::CatalogOrder, 3},
        {c::DiskBySize, OptionGroup::DiskOrder, 1},
        {c::DiskByDate, OptionGroup::DiskOrder, 2},
        {c::DiskByExtension, OptionGroup::DiskOrder, 3},
        {c::DiskByDirectory, OptionGroup::DiskOrder, 4},
        {c::SearchBySize, OptionGroup::SearchOrder, 1},
        {c::SearchByExtension, OptionGroup::SearchOrder, 2},
        {c::SearchByDate, OptionGroup::SearchOrder, 3},
        {c::SearchByVolumeNumber, OptionGroup::SearchOrder, 4},
        {c::SearchByVolumeLabel, OptionGroup::SearchOrder, 5},
        {c::SearchByDirectory, OptionGroup::SearchOrder, 6},
        {c::StyleDiskComments, OptionGroup::Style, 0},
    };
    // Each case makes a round trip from command to choice to options and back to the checked
    // command, so the two directions of the mapping must agree.
    for (const Case& t : cases) {
        auto choice = OptionChoiceOf(t.command);
        // The choice is dereferenced below, so an unknown command has to end the test here.
        ASSERT_TRUE(choice.has_value()) << t.command;
        EXPECT_EQ(choice->group, t.group) << t.command;
        EXPECT_EQ(choice->value, t.value) << t.command;
        // Fresh options for each case start the mark on the group's start item, so a mark left by
        // the case before cannot satisfy the check.
        DisplayOptions options;
        ApplyOptionChoice(options, *choice);
        EXPECT_EQ(CheckedCommand(options, t.group), t.command);
    }
    EXPECT_FALSE(OptionChoiceOf(c::Copy).has_value());
    EXPECT_FALSE(OptionChoiceOf(c::CatalogRefresh).has_value());
}

TEST(DisplayOptions, GroupsFollowTheMenuAndSendTheirRefresh) {
    const MenuEntry& options = MainMenu()[5];
    // The order must be that of the submenus, since g indexes both. The bound of 4 stops before
    // the separator and Long Names, which belong to no group.
    const OptionGroup groups[] = {OptionGroup::CatalogOrder, OptionGroup::DiskOrder, OptionGroup::SearchOrder,
                                  OptionGroup::Style};
    for (size_t g = 0; g < 4; ++g) {
        std::vector<int> inMenu;
        for (const MenuEntry& item : options.entries[g].entries)
            inMenu.push_back(item.id);
        // Comparing vectors checks the order of the commands as well as their presence.
        EXPECT_EQ(OptionGroupCommands(groups[g]), inMenu) << options.entries[g].text;
    }
    EXPECT_EQ(RefreshCommandOf(OptionGroup::CatalogOrder), c::CatalogRefresh);
    EXPECT_EQ(RefreshCommandOf(OptionGroup::Style), c::CatalogRefresh);
    EXPECT_EQ(RefreshCommandOf(OptionGroup::DiskOrder), c::DiskRefresh);
    EXPECT_EQ(RefreshCommandOf(OptionGroup::SearchOrder), c::SearchRefresh);
}

} // namespace
} // namespace shelfmap
