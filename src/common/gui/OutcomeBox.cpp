#include "common/gui/OutcomeBox.h"

#include "common/Messages.h"
#include "common/Texts.h"

namespace shelfmap {

bool ShowOutcome(OwnerWindow owner, const Outcome& outcome) {
    if (outcome.beep) MessageBeep();
    if (outcome.HasText()) {
        unsigned icon = MB_ICONINFORMATION;
        if (outcome.tone == OutcomeTone::Warning) icon = MB_ICONEXCLAMATION;
        if (outcome.tone == OutcomeTone::Error) icon = MB_ICONSTOP;
        const std::string caption = outcome.caption.empty() ? LoadText(TextId::ErrorCaption) : outcome.caption;
        if (outcome.taskModal)
            ShowMessage(nullptr, outcome.text, caption, MB_OK | icon | MB_TASKMODAL);
        else
            ShowMessage(owner, outcome.text, caption, MB_OK | icon);
    }
    return outcome.Succeeded();
}

} // namespace shelfmap
