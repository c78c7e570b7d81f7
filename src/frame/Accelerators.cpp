/*
 * Turns a keystroke into a command number in two steps: the virtual key with its modifiers is
 * looked up first, then the character that the keystroke produces. The table is compiled in from
 * ACCL.inc and nothing here keeps state, so the same keystroke gives the same answer each time.
 * Two separate functions deal with the MDI window keys and with a command that changes its meaning
 * with the focused window.
 */
#include "frame/Accelerators.h"

#include "common/CommandIds.h"

namespace shelfmap {
namespace {

// One bit each, so that a whole set of modifiers can be compared with a single ==.
constexpr unsigned kShift = 1;
constexpr unsigned kControl = 2;
constexpr unsigned kAlt = 4;

enum class EntryKind { Character, VirtualKey };

struct AcceleratorEntry {
    EntryKind kind;
    int key;            // the character, or the virtual key
    unsigned modifiers; // kAlt for character entries; exact modifiers for virtual keys
    int command;
};

// Each macro ends in a comma, so the rows of ACCL.inc become the array's initializers as they
// stand.
#define SHELFMAP_CHAR(character, command) {EntryKind::Character, character, 0, command},
#define SHELFMAP_ALT_CHAR(character, command) {EntryKind::Character, character, kAlt, command},
#define SHELFMAP_VIRTKEY(key, modifiers, command) {EntryKind::VirtualKey, key, modifiers, command},
constexpr AcceleratorEntry kAccl[] = {
#include "resources/ACCL.inc"
};
#undef SHELFMAP_CHAR
#undef SHELFMAP_ALT_CHAR
#undef SHELFMAP_VIRTKEY

unsigned ModifiersOf(const KeyStroke& key) {
    return (key.shift ? kShift : 0) | (key.control ? kControl : 0) | (key.alt ? kAlt : 0);
}

int LowerCase(int c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

} // namespace

int KeyCharacter(const KeyStroke& key) {
    const int vk = key.virtualKey;
    if (key.control && key.alt) return 0; // AltGr combinations: not modelled
    if (vk >= 'A' && vk <= 'Z') {
        // Counts from 1 for A: Ctrl+C is 0x43 - 0x41 + 1 = 3.
        if (key.control) return vk - 'A' + 1;
        return key.shift ? vk : LowerCase(vk);
    }
    if (key.control) {
        if (vk == VK_RETURN) return 10;
        if (vk == VK_BACK) return 127;
        return 0;
    }
    if (vk >= '0' && vk <= '9') return key.shift ? 0 : vk; // shifted digits depend on the layout
    switch (vk) {
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    case VK_RETURN:
        return 13;
    case VK_ESCAPE:
        return 27;
    case VK_SPACE:
        return ' ';
    default:
        return 0;
    }
}

int FindAccelerator(const KeyStroke& key) {
    const unsigned modifiers = ModifiersOf(key);
    for (const AcceleratorEntry& entry : kAccl)
        if (entry.kind == EntryKind::VirtualKey && entry.key == key.virtualKey &&
            entry.modifiers == modifiers)
            return entry.command;
    // Reached only when no virtual-key entry fitted, so such an entry wins wherever it stands in
    // the table.
    const int character = KeyCharacter(key);
    if (character == 0) return 0;
    for (const AcceleratorEntry& entry : kAccl) {
        if (entry.kind != EntryKind::Character || (entry.modifiers & kAlt) != (modifiers & kAlt)) continue;
        // Letters typed with Alt match in either case, so that Shift does not hide the entry.
        const bool same = key.alt ? LowerCase(entry.key) == LowerCase(character) : entry.key == character;
        if (same) return entry.command;
    }
    return 0;
}

MdiWindowKey FindMdiWindowKey(const KeyStroke& key) {
    if (!key.control || key.alt) return MdiWindowKey::None;
    // Shift rules out closing, whereas for F6 it only turns the direction round.
    if (key.virtualKey == VK_F4 && !key.shift) return MdiWindowKey::Close;
    if (key.virtualKey == VK_F6) return key.shift ? MdiWindowKey::Previous : MdiWindowKey::Next;
    return MdiWindowKey::None;
}

int AcceleratorCommandIn(int command, WindowKind focused) {
    if (command == command::ProcessFile && focused == WindowKind::Catalog) return command::VolumeContents;
    return command;
}

} // namespace shelfmap
