#include "cli/ToolCommands.h"

#include <gtest/gtest.h>

#include <sstream>

namespace shelfmap {
namespace {

// A progress line on the terminal is cleared before a message, so the message starts a line.
TEST(ToolMessages, ClearedBeforeEachMessageWhileAsked) {
    std::ostringstream err;
    ToolMessages messages(err);
    const struct {
        bool before;
        const char* written;
    } cases[] = {
        {false, "shelfmap: Disk full\n"},
        {true, "[cleared]shelfmap: Disk full\n"},
        {false, "shelfmap: Disk full\n"},
    };
    for (const auto& c : cases) {
        err.str({});
        if (c.before)
            messages.SetBeforeMessage([&err] { err << "[cleared]"; });
        else
            messages.SetBeforeMessage({});
        EXPECT_EQ(messages.ShowMessage(nullptr, "Disk full", "Shelfmap", MB_OK), IDOK);
        EXPECT_EQ(err.str(), c.written);
    }
}

// A question that still reaches the tool is never answered yes: nobody is there to read it.
// It takes the button that agrees to nothing, and the line after it says so.
TEST(ToolMessages, QuestionsAreRefused) {
    const struct {
        unsigned style;
        int answer;
        const char* taken;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION, IDNO, "No"},
        {MB_YESNOCANCEL | MB_ICONSTOP, IDCANCEL, "Cancel"},
        {MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL, "Cancel"},
        {MB_RETRYCANCEL | MB_ICONHAND, IDCANCEL, "Cancel"},
        {MB_ABORTRETRYIGNORE, IDABORT, "Abort"},
    };
    for (const auto& c : cases) {
        std::ostringstream err;
        ToolMessages messages(err);
        EXPECT_EQ(messages.ShowMessage(nullptr, "Save over those changes?", "Shelfmap", c.style), c.answer)
            << c.taken;
        EXPECT_EQ(err.str(), std::string("shelfmap: Save over those changes?\n"
                                         "shelfmap: a question nobody can answer here is taken as ") +
                                 c.taken + "\n");
    }
}

} // namespace
} // namespace shelfmap
