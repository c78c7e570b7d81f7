/*
 * Builds the ready-made failures, which differ only in where their text comes from; texts and
 * caption are looked up anew on each call.
 */
#include "common/Outcome.h"

#include "common/Texts.h"

namespace shelfmap {

Outcome ErrorTextOutcome(int textNumber) {
    return Outcome::Failure(LoadText(textNumber), LoadText(TextId::ErrorCaption), OutcomeTone::Error, true);
}

// A code without a text still gives a failure, one whose HasText is false.
Outcome DosErrorOutcome(int dosErrorCode) {
    return Outcome::Failure(DosErrorText(dosErrorCode), LoadText(TextId::ErrorCaption), OutcomeTone::Error,
                            true);
}

Outcome FailureOutcome() {
    return Outcome::Failure(LoadText(TextId::OperationFailed), LoadText(TextId::ErrorCaption),
                            OutcomeTone::Error, true);
}

} // namespace shelfmap
