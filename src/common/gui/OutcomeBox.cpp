/*
 * Turns an outcome into a beep, a message box or both, and passes its success on to the caller.
 */
#include "common/gui/OutcomeBox.h"

#include "common/Messages.h"
#include "common/Texts.h"

namespace shelfmap {

unsigned OutcomeStyle(const Outcome& outcome) {
    unsigned icon = 0;
    switch (outcome.tone) {
    case OutcomeTone::Information:
        icon = MB_ICONINFORMATION;
        break;
    case OutcomeTone::Warning:
        icon = MB_ICONEXCLAMATION;
        break;
    case OutcomeTone::Error:
        icon = MB_ICONSTOP;
        break;
    case OutcomeTone::Plain:
        break;
    }
    // A task-modal warning gives MB_OK, MB_ICONEXCLAMATION and MB_TASKMODAL together; a plain
    // outcome adds no icon bit.
    return MB_OK | icon | (outcome.taskModal ? MB_TASKMODAL : 0u);
}

bool ShowOutcome(OwnerWindow owner, const Outcome& outcome) {
    if (outcome.beep) MessageBeep();
    if (outcome.HasText()) {
        // An empty caption becomes the ErrorCaption text whatever the tone.
        const std::string caption =
            outcome.caption.empty() ? LoadText(TextId::ErrorCaption) : outcome.caption;
        ShowMessage(outcome.taskModal ? nullptr : owner, outcome.text, caption, OutcomeStyle(outcome));
    }
    return outcome.Succeeded();
}

} // namespace shelfmap
