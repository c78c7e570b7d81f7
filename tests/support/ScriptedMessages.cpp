/*
 * Plays the user for message boxes: ShowMessage records the box, takes the next button from the
 * answer queue and checks it against the buttons the style offers. Whatever does not fit the
 * script ends in Fail, as do answers still queued at destruction.
 */
#include "support/ScriptedMessages.h"

#include <cstdio>
#include <cstdlib>

namespace shelfmap::test {
namespace {

// A static inside a function is built on first use, so the hook can be set at any point of
// start-up.
ScriptedMessages::FailureHook& DefaultHook() {
    static ScriptedMessages::FailureHook hook;
    return hook;
}

// The buttons a box of this style offers; the first is what a box gives when nobody answers.
std::vector<int> ButtonsOf(unsigned style) {
    // The mask drops icon and default-button bits, leaving just the button set.
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

std::string Describe(const std::string& text, const std::string& caption, unsigned style) {
    char styleText[16];
    std::snprintf(styleText, sizeof styleText, "0x%04x", style);
    return "box \"" + text + "\" (caption \"" + caption + "\", style " + styleText + ")";
}

} // namespace

void ScriptedMessages::SetDefaultFailureHook(FailureHook hook) {
    DefaultHook() = std::move(hook);
}

// The default hook is copied here; a later SetDefaultFailureHook does not reach responders that
// already exist.
ScriptedMessages::ScriptedMessages() : failureHook_(DefaultHook()) {}

ScriptedMessages::~ScriptedMessages() {
    if (!answers_.empty())
        Fail(std::to_string(answers_.size()) +
             " scripted answer(s) left: an expected message box never came");
}

void ScriptedMessages::Answer(int button) {
    answers_.push_back(button);
}

void ScriptedMessages::Answer(std::initializer_list<int> buttons) {
    answers_.insert(answers_.end(), buttons.begin(), buttons.end());
}

void ScriptedMessages::SetFailureHook(FailureHook hook) {
    failureHook_ = std::move(hook);
}

int ScriptedMessages::ShowMessage(OwnerWindow owner, const std::string& text, const std::string& caption,
                                  unsigned style) {
    boxes_.push_back(RecordedBox{owner, text, caption, style});
    events_.push_back(text);
    const std::vector<int> buttons = ButtonsOf(style);
    if (answers_.empty()) {
        Fail("unexpected message " + Describe(text, caption, style));
        return buttons.front();
    }
    // The answer leaves the queue before it is checked, so one that does not fit is used up and
    // the next box gets the next answer.
    int answer = answers_.front();
    answers_.pop_front();
    for (int button : buttons)
        if (button == answer) return answer;
    Fail("scripted answer " + std::to_string(answer) + " is not a button of " +
         Describe(text, caption, style));
    return buttons.front();
}

void ScriptedMessages::Beep() {
    ++beeps_;
    events_.push_back("beep");
}

// With a hook set this returns, so ShowMessage must still hand back a button the box offers;
// without one the program aborts.
void ScriptedMessages::Fail(const std::string& message) {
    if (failureHook_) {
        failureHook_(message);
        return;
    }
    std::fprintf(stderr, "ScriptedMessages: %s\n", message.c_str());
    std::abort();
}

} // namespace shelfmap::test
