// Menu 100 as read from its resource: popups in order, item texts with their accelerator texts
// and ids, and the look-ups the frame makes.
#include "frame/MainMenu.h"

#include "common/CommandIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shelfmap {
namespace {

// One popup written as a line: items "Label|Accel=id", separators "-", submenus "{Name}".
std::string Describe(const MenuEntry& popup) {
    std::string line;
    for (const MenuEntry& entry : popup.entries) {
        // The separator goes before every entry but the first. The test for an empty line is
        // enough because each kind of entry adds some text.
        if (!line.empty()) line += "; ";
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            line += "-";
            break;
        case MenuEntry::Kind::Popup:
            // Only the name of a submenu is written, not its items; those of the Options popup are
            // compared in a test of their own.
            line += "{" + entry.text + "}";
            break;
        case MenuEntry::Kind::Item:
            // The entry's text holds both parts with a backspace between them: "Modify
            // &Comment\bCtrl+C" with id 185 becomes "Modify &Comment|Ctrl+C=185". An item without
            // an accelerator gets no bar, as in "E&xit=106".
            line += entry.Label();
            if (!entry.AcceleratorText().empty()) line += "|" + entry.AcceleratorText();
            line += "=" + std::to_string(entry.id);
            break;
        }
    }
    return line;
}

TEST(MainMenu, PopupsAndItemsAsTheResourceHasThem) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"&File", "&New Catalog=102; &Open Catalog...=103; &Save Catalog=104; Save Catalog &As...=105; -; "
                  "&Merge Catalog...=101; -; P&rinter Setup...=109; &Print=107; -; E&xit=106"},
        {"&Edit", "&Copy|Shift+Ins=108"},
        {"&Maintain", "&Add Disk...|Ctrl+A=141; &Delete Disk...|Ctrl+D=142; &Update Disk...|Ctrl+U=143; "
                      "&Renumber Disk|Ctrl+R=145; Modify &Comment|Ctrl+C=185; -; &Process File...|Enter=144"},
        {"&View", "&Volume Contents|Ctrl+V=121; &Archive Internals|Ctrl+I=163; &Statistics...|Ctrl+S=122; "
                  "&Merge File Correlation...|Ctrl+M=123"},
        {"&Search", "&Simple Search...|Alt+S=161; &Complex Search...|Alt+C=162"},
        {"&Options",
         "{&Catalog Sort Order}; {&Disk Sort Order}; {&Search Sort Order}; {Catalog Display Style}; "
         "-; &Long Names=189"},
        {"&Window", "&Cascade=24337; &Tile=24336; Tile &on Top=904; Arrange &Icons=24335; -; "
                    "&Minimize all Windows=901; &Restore all Windows=902; Close all &Search Windows=905; "
                    "Close all &Disk Windows=906; C&lose all Windows except Catalog=903"},
        {"&Help",
         "&Index|F1=951; &Keyboard=952; &Commands=953; &Procedures=954; &Using help=955; -; &About...=182"},
    };
    const auto& menu = MainMenu();
    // The loop uses one index for both lists, so a difference in length must stop the test before
    // it reads past the end of the shorter expectation.
    ASSERT_EQ(menu.size(), expected.size());
    for (size_t i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(menu[i].text, expected[i].first);
        EXPECT_EQ(Describe(menu[i]), expected[i].second) << menu[i].text;
    }
    // The position constant is kept apart from the table, so a popup inserted or removed before
    // Window has to change both. Counting from 0, it is 6 here.
    EXPECT_EQ(menu[kWindowMenuPosition].text, "&Window");
}

TEST(MainMenu, OptionsSubmenus) {
    const MenuEntry& options = MainMenu()[5];
    // Four submenus, the separator and Long Names make six; the check also guards the indexes 0 to
    // 3 used below.
    ASSERT_EQ(options.entries.size(), 6u);
    // The order is that of display, which need not follow the ids: in the next submenu 186 comes
    // after 194.
    EXPECT_EQ(Describe(options.entries[0]),
              "Disk &Number=171; Disk &Free Space=172; &Disk Name=173; &Catalog Date=174");
    EXPECT_EQ(Describe(options.entries[1]),
              "File &Name=191; File &Size=192; File &Date=193; File &Extension=194; D&irectory Name=186");
    EXPECT_EQ(Describe(options.entries[2]),
              "File &Name=195; File &Size=196; File &Extension=188; File &Date=197; "
              "Disk N&umber=199; &Disk Name=198; D&irectory Name=187");
    EXPECT_EQ(Describe(options.entries[3]), "Disk &Data=183; Disk &Comments=184");
}

TEST(MainMenu, LookUps) {
    // A look-up that finds nothing gives a null pointer, so this must stop the test before the
    // next line reads the text.
    ASSERT_NE(FindMenuItem(command::ModifyComment), nullptr);
    // The stored text keeps its mnemonic mark and its accelerator part; the look-up strips
    // neither.
    EXPECT_EQ(FindMenuItem(command::ModifyComment)->text, "Modify &Comment\bCtrl+C");
    EXPECT_EQ(FindMenuItem(command::CatalogRefresh), nullptr); // internal, not in the menu
    EXPECT_EQ(TopPopupOf(command::Print)->text, "&File");
    EXPECT_EQ(TopPopupOf(command::SearchByDirectory)->text, "&Options"); // found inside a submenu
    EXPECT_EQ(TopPopupOf(command::SearchRefresh), nullptr);              // internal: no popup holds it
    EXPECT_EQ(WithoutMnemonic("Save Catalog &As..."), "Save Catalog As...");
    // A doubled ampersand stands for one literal character and a single one is only a mark.
    // Dropping every ampersand would lose the one between the words.
    EXPECT_EQ(WithoutMnemonic("Fish && &Chips"), "Fish & Chips");
}

} // namespace
} // namespace shelfmap
