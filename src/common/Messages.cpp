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
    ErrorBox(owner, LoadText(textNumber));
}

void ShowDosError(OwnerWindow owner, int dosErrorCode) {
    ErrorBox(owner, DosErrorText(dosErrorCode));
}

void ShowFailure(OwnerWindow owner) {
    ErrorBox(owner, LoadText(TextId::OperationFailed));
}

} // namespace shelfmap
