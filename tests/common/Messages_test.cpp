/*
 * Checks message boxes, beeps and ready-made failure outcomes against a scripted service that
 * records calls instead of displaying them. A test creates a ScriptedMessages first and an
 * InstallMessages over it second, after which the free functions ShowMessage and MessageBeep reach
 * that script. The last test takes the service away altogether and therefore has to put the
 * earlier one back by hand.
 */
#include "common/Messages.h"
#include "common/Outcome.h"

#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

using test::InstallMessages;
using test::ScriptedMessages;

int g_window; // stands for an owner window
OwnerWindow Owner() {
    return &g_window;
}

TEST(Messages, ShowMessagePassesEverythingAndReturnsTheButton) {
    ScriptedMessages messages;
    InstallMessages install(messages);
    // The answer is queued before the box is shown, because ShowMessage returns it in the same
    // call.
    messages.Answer(IDNO);
    EXPECT_EQ(ShowMessage(Owner(), "Save changes?", "Shelfmap", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].owner, Owner());
    EXPECT_EQ(messages.Boxes()[0].text, "Save changes?");
    EXPECT_EQ(messages.Boxes()[0].caption, "Shelfmap");
    EXPECT_EQ(messages.Boxes()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(messages.Beeps(), 0);
}

// make is a plain function pointer, so the lambdas in the table capture nothing and each outcome
// is built only once its row runs, with the service already installed.
struct ErrorOutcomeCase {
    const char* name;
    Outcome (*make)();
    const char* text;
};

// The codes at the edges guard the block of DOS texts: text 1002 belongs to code 2, so code 100
// would land on 1100, the general failure text, and -900 on 100, "Out of Memory". Both must give
// an empty text but still a failed outcome.
const ErrorOutcomeCase kErrorOutcomeCases[] = {
    {"DOS error 18", [] { return DosErrorOutcome(18); }, "File not Found"},
    {"DOS error 2", [] { return DosErrorOutcome(2); }, "File not found"},
    {"DOS error 5", [] { return DosErrorOutcome(5); }, "Access Denied"},
    {"DOS error without text", [] { return DosErrorOutcome(4); }, ""},
    {"DOS error 100 is not the failure text", [] { return DosErrorOutcome(100); }, ""},
    {"negative DOS error", [] { return DosErrorOutcome(-900); }, ""},
    {"failed start 2", [] { return ErrorTextOutcome(102); }, "File not found"},
    {"failed start without text", [] { return ErrorTextOutcome(101); }, ""},
    {"failure", [] { return FailureOutcome(); }, "Unable to complete operation"},
};

TEST(Messages, ReadyMadeFailuresBeepWithTheirTextErrorCaptionAndErrorTone) {
    for (const auto& c : kErrorOutcomeCases) {
        SCOPED_TRACE(c.name);
        // A fresh script for each row, so the check for no events sees only what this row's make
        // did.
        ScriptedMessages messages;
        InstallMessages install(messages);
        const Outcome outcome = c.make();
        EXPECT_EQ(outcome.status, OutcomeStatus::Failed);
        EXPECT_EQ(outcome.text, c.text);
        EXPECT_EQ(outcome.caption, "Error");
        EXPECT_EQ(outcome.tone, OutcomeTone::Error);
        EXPECT_TRUE(outcome.beep);
        EXPECT_TRUE(messages.Events().empty()); // made, not shown
    }
}

TEST(Messages, BeepGoesToTheService) {
    ScriptedMessages messages;
    InstallMessages install(messages);
    MessageBeep();
    MessageBeep();
    EXPECT_EQ(messages.Beeps(), 2);
    EXPECT_TRUE(messages.Boxes().empty());
}

// With no service installed (no display, no tool) a box goes to standard error, and a question
// is answered with the button that agrees to nothing: nobody read it, so nobody agreed.
TEST(Messages, WithoutAServiceAQuestionTakesTheSafeButton) {
    MessageService* previous = SetMessageService(nullptr);
    const struct {
        unsigned style;
        int answer;
    } cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, IDOK},       {MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL},
        {MB_YESNO | MB_ICONEXCLAMATION, IDNO},    {MB_YESNOCANCEL | MB_ICONSTOP, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONHAND, IDCANCEL}, {MB_ABORTRETRYIGNORE, IDABORT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeAnswer(c.style), c.answer) << c.style;
        // Capturing starts before the box and ends with GetCapturedStderr, so each row compares
        // its own line alone.
        testing::internal::CaptureStderr();
        EXPECT_EQ(ShowMessage(Owner(), "Write the catalog over it?", "Error", c.style), c.answer) << c.style;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Write the catalog over it?\n");
    }
    // The EXPECT checks above do not leave the function, so this line is reached even after a row
    // has failed.
    SetMessageService(previous);
}

} // namespace
} // namespace shelfmap
