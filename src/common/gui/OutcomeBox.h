#pragma once
// Shows what a step of the core had to say in the program's message box.

#include "common/MessageBox.h"
#include "common/Outcome.h"

namespace shelfmap {

// Beeps first when the outcome asks, then shows its text over owner with the icon of its tone;
// shows nothing when the outcome has no text. A task-modal outcome is shown over no window.
// Answers outcome.Succeeded().
bool ShowOutcome(OwnerWindow owner, const Outcome& outcome);

// The message-box style of an outcome: MB_OK with the icon of its tone (none when plain), and
// MB_TASKMODAL for a task-modal one.
unsigned OutcomeStyle(const Outcome& outcome);

} // namespace shelfmap
