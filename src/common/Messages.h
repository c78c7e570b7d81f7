#pragma once
// The message box and the beep of the desktop. Both go through the installed MessageService
// (common/MessageBox.h).

#include "common/MessageBox.h"

#include <string>

namespace shelfmap {

// The message box: owner, text, caption and style of the Windows message box; the button pressed.
int ShowMessage(OwnerWindow owner, const std::string& text, const std::string& caption, unsigned style);

// The system's default beep.
void MessageBeep();

} // namespace shelfmap
