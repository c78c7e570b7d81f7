/*
 * Installs a recording cursor service and checks that each call reaches it once and in order, with
 * nothing added or dropped when busy calls repeat.
 */
#include "common/Cursor.h"

#include <gtest/gtest.h>

#include <string>

namespace shelfmap {
namespace {

class RecordingCursor final : public CursorService {
public:
    void ShowBusy() override { calls += "B"; }
    void ShowArrow() override { calls += "A"; }
    std::string calls;
};

TEST(Cursor, CallsReachTheInstalledServiceWithoutNesting) {
    RecordingCursor cursor;
    CursorService* old = SetCursorService(&cursor);
    ShowBusyCursor();
    ShowBusyCursor();
    ShowArrowCursor();
    { BusyCursor busy; }
    EXPECT_EQ(cursor.calls, "BBABA");
    // Restoring the old service hands back the installed one before the local recorder goes away.
    EXPECT_EQ(SetCursorService(old), &cursor);
    ShowBusyCursor(); // inert again
    EXPECT_EQ(cursor.calls, "BBABA");
}

} // namespace
} // namespace shelfmap
