#include "common/Messages.h"

#include "common/Texts.h"

namespace shelfmap {
namespace {
constexpr int kDosErrorTexts = 1000;
constexpr int kFailureText = 1100;
// DOS error codes have texts 1000 to 1099; other codes must not reach the texts beyond.
constexpr int kDosErrorCodeLimit = 100;

void ErrorBox(OwnerWindow owner, const std::string& text) {
    MessageBeep();
    ShowMessage(owner, text, LoadText(kErrorCaption), MB_OK | MB_ICONSTOP);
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
    bool known = dosErrorCode >= 0 && dosErrorCode < kDosErrorCodeLimit;
    ErrorBox(owner, known ? LoadText(kDosErrorTexts + dosErrorCode) : std::string());
}

void ShowFailure(OwnerWindow owner) {
    ErrorBox(owner, LoadText(kFailureText));
}

} // namespace shelfmap
