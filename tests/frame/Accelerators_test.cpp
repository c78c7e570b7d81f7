// The accelerator table ACCL: which keystroke gives which command, with the character rules of
// the key translation (Tab is the character of Ctrl+I, Enter is matched as a key first).
#include "frame/Accelerators.h"

#include "common/CommandIds.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

struct Case {
    const char* name;
    KeyStroke key;
    int command;
};

KeyStroke Ctrl(char letter) {
    return {letter, false, true, false};
}
KeyStroke Alt(char letter, bool shift = false) {
    return {letter, shift, false, true};
}
KeyStroke Key(int vk, bool shift = false) {
    return {vk, shift, false, false};
}

TEST(Accelerators, KeystrokeGivesItsCommand) {
    namespace c = command;
    const Case cases[] = {
        {"Ctrl+U", Ctrl('U'), c::UpdateDisk},
        {"Ctrl+A", Ctrl('A'), c::AddDisk},
        {"Ctrl+P", Ctrl('P'), c::ProcessFile},
        {"Enter", Key(VK_RETURN), c::ProcessFile},
        {"Ctrl+R", Ctrl('R'), c::RenumberDisk},
        {"Ctrl+D", Ctrl('D'), c::DeleteDisk},
        {"Ctrl+C is Modify Comment", Ctrl('C'), c::ModifyComment},
        {"Shift+Ins", Key(VK_INSERT, true), c::Copy},
        {"Ctrl+V", Ctrl('V'), c::VolumeContents},
        {"Ctrl+I", Ctrl('I'), c::ArchiveInternals},
        {"Tab gives the character of Ctrl+I", Key(VK_TAB), c::ArchiveInternals},
        {"Shift+Tab too", Key(VK_TAB, true), c::ArchiveInternals},
        {"Ctrl+S", Ctrl('S'), c::Statistics},
        {"Ctrl+M", Ctrl('M'), c::MergeFileCorrelation},
        {"Alt+S", Alt('S'), c::SimpleSearch},
        {"Alt+Shift+S", Alt('S', true), c::SimpleSearch},
        {"Alt+C", Alt('C'), c::ComplexSearch},
        {"F1", Key(VK_F1), c::HelpIndex},
        {"Ctrl+Shift+U gives the same control character", {'U', true, true, false}, c::UpdateDisk},
        // Virtual keys need their exact modifiers: Shift+Enter is not the Enter entry, but its
        // character 13 is that of Ctrl+M.
        {"Shift+Enter", Key(VK_RETURN, true), c::MergeFileCorrelation},
    };
    for (const Case& t : cases)
        EXPECT_EQ(FindAccelerator(t.key), t.command) << t.name;
}

TEST(Accelerators, KeystrokesWithoutCommand) {
    const Case cases[] = {
        {"plain letter", Key('S'), 0},
        {"plain C", Key('C'), 0},
        {"Insert without Shift", Key(VK_INSERT), 0},
        {"Ctrl+Insert", {VK_INSERT, false, true, false}, 0},
        {"Ctrl+Enter gives line feed", {VK_RETURN, false, true, false}, 0},
        {"Alt+U", Alt('U'), 0},
        {"Ctrl+Alt+S", {'S', false, true, true}, 0},
        {"Shift+F1", Key(VK_F1, true), 0},
        {"Escape", Key(VK_ESCAPE), 0},
        {"Ctrl+B", Ctrl('B'), 0},
    };
    for (const Case& t : cases)
        EXPECT_EQ(FindAccelerator(t.key), t.command) << t.name;
}

TEST(Accelerators, CharacterOfKeystroke) {
    EXPECT_EQ(KeyCharacter(Ctrl('A')), 1);
    EXPECT_EQ(KeyCharacter(Ctrl('Z')), 26);
    EXPECT_EQ(KeyCharacter(Key('Q')), 'q');
    EXPECT_EQ(KeyCharacter(Key('Q', true)), 'Q');
    EXPECT_EQ(KeyCharacter(Key(VK_TAB)), 9);
    EXPECT_EQ(KeyCharacter(Key(VK_RETURN)), 13);
    EXPECT_EQ(KeyCharacter({VK_RETURN, false, true, false}), 10);
    EXPECT_EQ(KeyCharacter(Key(VK_F1)), 0);
    EXPECT_EQ(KeyCharacter(Key('7')), '7');
}

// Enter opens the volume in the catalog window and processes the file in the other two; every
// other command stays what the table says.
TEST(Accelerators, EnterInTheCatalogWindowOpensTheVolume) {
    namespace c = command;
    const struct {
        int command;
        WindowKind focused;
        int expected;
    } cases[] = {
        {c::ProcessFile, WindowKind::Catalog, c::VolumeContents},
        {c::ProcessFile, WindowKind::Disk, c::ProcessFile},
        {c::ProcessFile, WindowKind::Search, c::ProcessFile},
        {c::Copy, WindowKind::Catalog, c::Copy},
        {0, WindowKind::Catalog, 0},
    };
    for (const auto& k : cases)
        EXPECT_EQ(AcceleratorCommandIn(k.command, k.focused), k.expected) << k.command;
}

// The MDI window keys: Ctrl+F4, Ctrl+F6 and Ctrl+Shift+F6, with exactly these modifiers; the
// same function keys without Ctrl, or with Alt (Alt+F4 closes the frame), are no window key.
TEST(Accelerators, MdiWindowKeys) {
    const struct {
        const char* name;
        KeyStroke key;
        MdiWindowKey expected;
    } cases[] = {
        {"Ctrl+F4", {VK_F4, false, true, false}, MdiWindowKey::Close},
        {"Ctrl+F6", {VK_F6, false, true, false}, MdiWindowKey::Next},
        {"Ctrl+Shift+F6", {VK_F6, true, true, false}, MdiWindowKey::Previous},
        {"F4", Key(VK_F4), MdiWindowKey::None},
        {"F6", Key(VK_F6), MdiWindowKey::None},
        {"Shift+F6", Key(VK_F6, true), MdiWindowKey::None},
        {"Alt+F4 is the frame's", {VK_F4, false, false, true}, MdiWindowKey::None},
        {"Ctrl+Alt+F4", {VK_F4, false, true, true}, MdiWindowKey::None},
        {"Ctrl+Shift+F4", {VK_F4, true, true, false}, MdiWindowKey::None},
        {"Ctrl+F5", {VK_F4 + 1, false, true, false}, MdiWindowKey::None},
        {"Ctrl+D", Ctrl('D'), MdiWindowKey::None},
    };
    for (const auto& t : cases)
        EXPECT_EQ(FindMdiWindowKey(t.key), t.expected) << t.name;
    // None of them is in the program's own table, so they never hide one of its commands.
    for (const auto& t : cases) {
        if (t.expected != MdiWindowKey::None) {
            EXPECT_EQ(FindAccelerator(t.key), 0) << t.name;
        }
    }
}

} // namespace
} // namespace shelfmap
