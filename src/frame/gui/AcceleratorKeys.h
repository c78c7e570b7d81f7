#pragma once
// A Qt key event as the keystroke the accelerator table looks at: the Windows virtual key and the
// modifiers held.

#include "frame/Accelerators.h"

class QKeyEvent;

namespace shelfmap {

KeyStroke KeyStrokeOf(const QKeyEvent& event);

} // namespace shelfmap
