#pragma once
// The accelerator table ACCL (src/resources/ACCL.inc) and how a keystroke finds its command.
// A keystroke is described as Windows sees it: the virtual key and the modifiers held. From them
// follows the character the keystroke produces, as the system's key translation gives it (Ctrl
// with a letter gives a control character, Tab the character 9, Enter 13, ...). Virtual-key
// entries are matched first, with exactly their modifiers; then the character entries, by the
// character and whether Alt was held.

#include "common/WindowKind.h"

namespace shelfmap {

// Windows virtual-key codes of the keys the program knows by name; letters and digits are their
// upper-case ASCII codes ('A' is 0x41), function keys F1 to F12 are 0x70 to 0x7B.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F6 = 0x75;

struct KeyStroke {
    int virtualKey = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// The character the keystroke produces; 0 for none (function keys, cursor keys, Ctrl with
// Alt, ...). Letters are lower case without Shift and upper case with it.
int KeyCharacter(const KeyStroke& key);

// The command the accelerator table gives for the keystroke; 0 when it gives none.
int FindAccelerator(const KeyStroke& key);

// The command an accelerator's command stands for in the window that has the focus. Enter is
// Process File, which works on the file of a disk or search window's row; the catalog window's
// rows are volumes, so there Enter opens the selected volume, as a double-click does.
int AcceleratorCommandIn(int command, WindowKind focused);

// The keys every MDI frame gives its document windows, whatever the program's own table holds:
// Ctrl+F4 closes the active window (as its own close does, so a window that refuses to close
// stays), Ctrl+F6 activates the next one and Ctrl+Shift+F6 the one before. They are looked at
// before the accelerator table.
enum class MdiWindowKey { None, Close, Next, Previous };
MdiWindowKey FindMdiWindowKey(const KeyStroke& key);

} // namespace shelfmap
