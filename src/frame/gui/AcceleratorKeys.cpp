/*
 * KeyStrokeOf turns a Qt key event into a virtual key and modifier flags, leaving the key itself
 * to VirtualKeyOf, where a key with no mapping comes out as 0.
 */
#include "frame/gui/AcceleratorKeys.h"

#include <QKeyEvent>

namespace shelfmap {
namespace {

int VirtualKeyOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // same codes
    // Both sets of codes run consecutively, so F5 gives VK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    default:
        return 0;
    }
}

} // namespace

KeyStroke KeyStrokeOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    KeyStroke key;
    key.virtualKey = VirtualKeyOf(event.key());
    // VirtualKeyOf folds Backtab into VK_TAB, so Shift is set for it here; otherwise it could pass
    // for a plain Tab.
    key.shift = modifiers.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    key.control = modifiers.testFlag(Qt::ControlModifier);
    key.alt = modifiers.testFlag(Qt::AltModifier);
    return key;
}

} // namespace shelfmap
