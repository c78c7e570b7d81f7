#pragma once
// How a step of the core ended, and what the user is to be told. The core shows nothing itself:
// it hands an Outcome back, the desktop puts the text in its message box (ShowOutcome in
// common/gui/OutcomeBox.h) and the command line writes it on standard error (ToolOutcome in
// cli/ToolCommands.h). A step that needs the user's decision takes a questions interface of its
// own instead (LabelQuestions in scan/AddDiskSteps.h is the model).

#include <string>
#include <utility>

namespace shelfmap {

enum class OutcomeStatus {
    Done,      // the step did what was asked; text may still carry a warning (a damaged file read)
    Failed,    // it could not; text says why, naming the file and the cause
    Cancelled, // the user stopped it; text is usually empty
};

// How the desktop dresses the text: the icon, and whether a beep comes first. Plain: no icon (the
// printer's box without a device context).
enum class OutcomeTone { Information, Warning, Error, Plain };

struct Outcome {
    OutcomeStatus status = OutcomeStatus::Done;
    std::string text;    // what to show; empty when there is nothing to say
    std::string caption; // the box's caption; the desktop's default when empty
    OutcomeTone tone = OutcomeTone::Information;
    bool beep = false;
    // Shown over no window and blocking the whole program: the failed start of a helper program,
    // which may come while the window that asked for it is hidden.
    bool taskModal = false;

    bool Succeeded() const { return status == OutcomeStatus::Done; }
    bool HasText() const { return !text.empty(); }

    static Outcome Success() { return {}; }
    static Outcome Success(std::string text, std::string caption,
                           OutcomeTone tone = OutcomeTone::Information) {
        return {OutcomeStatus::Done, std::move(text), std::move(caption), tone, false};
    }
    static Outcome Failure(std::string text, std::string caption, OutcomeTone tone = OutcomeTone::Error,
                           bool beep = false) {
        return {OutcomeStatus::Failed, std::move(text), std::move(caption), tone, beep};
    }
    static Outcome Cancel() { return {OutcomeStatus::Cancelled, {}, {}, OutcomeTone::Information, false}; }
};

// The ready-made failures: beep, caption "Error", error tone. The text of that string-table entry
// (the failed-start texts 100 to 118), of a DOS error code (entry 1000 + code; empty for codes
// without one), or "Unable to complete operation".
Outcome ErrorTextOutcome(int textNumber);
Outcome DosErrorOutcome(int dosErrorCode);
Outcome FailureOutcome();

} // namespace shelfmap
