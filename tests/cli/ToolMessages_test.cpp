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

} // namespace
} // namespace shelfmap
