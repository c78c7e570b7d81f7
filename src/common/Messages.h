#pragma once
// The message box and the ready-made error boxes. All of them go through the installed
// MessageService (common/MessageBox.h).

#include "common/MessageBox.h"
#include "common/Outcome.h"

#include <string>

namespace shelfmap {

// The message box: owner, text, caption and style of the Windows message box; the button pressed.
int ShowMessage(OwnerWindow owner, const std::string& text, const std::string& caption, unsigned style);

// The system's default beep.
void MessageBeep();

// Beep, then the text of that string-table entry, caption "Error", stop icon. Used for the
// failed-start texts 100 to 118.
void ShowErrorText(OwnerWindow owner, int textNumber);

// Beep, then the text of the DOS error code (entry 1000 + code; an empty text for codes without
// one), caption "Error", stop icon.
void ShowDosError(OwnerWindow owner, int dosErrorCode);

// Beep, then "Unable to complete operation", caption "Error", stop icon.
void ShowFailure(OwnerWindow owner);

// The same three as outcomes of a failed step (beep, caption "Error", error tone), for the core,
// which shows nothing itself.
Outcome ErrorTextOutcome(int textNumber);
Outcome DosErrorOutcome(int dosErrorCode);
Outcome FailureOutcome();

} // namespace shelfmap
