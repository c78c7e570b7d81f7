#include "common/Messages.h"

#include "common/Texts.h"

namespace shelfmap {
namespace {
void ErrorBox(OwnerWindow owner, const std::string& text) {
    MessageBeep();
    ShowMessage(owner, text, LoadText(TextId::ErrorCaption), MB_OK | MB_ICONSTOP);
}
} // namespace

int ShowMessage(OwnerWindow owner, const std::string& text, const std::string& caption, unsigned style) {
    return Messages().ShowMessage(owner, text, caption, style);
}

void MessageBeep() {
    Messages().Beep();
}

void ShowErrorText(OwnerWindow owner, int textNumber) {
    ErrorBox(owner, ErrorTextOutcome(textNumber).text);
}

void ShowDosError(OwnerWindow owner, int dosErrorCode) {
    ErrorBox(owner, DosErrorOutcome(dosErrorCode).text);
}

void ShowFailure(OwnerWindow owner) {
    ErrorBox(owner, FailureOutcome().text);
}

Outcome ErrorTextOutcome(int textNumber) {
    return Outcome::Failure(LoadText(textNumber), LoadText(TextId::ErrorCaption), OutcomeTone::Error, true);
}

Outcome DosErrorOutcome(int dosErrorCode) {
    return Outcome::Failure(DosErrorText(dosErrorCode), LoadText(TextId::ErrorCaption), OutcomeTone::Error, true);
}

Outcome FailureOutcome() {
    return Outcome::Failure(LoadText(TextId::OperationFailed), LoadText(TextId::ErrorCaption), OutcomeTone::Error,
                            true);
}

} // namespace shelfmap
