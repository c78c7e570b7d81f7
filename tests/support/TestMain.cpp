// gtest main for every core test program: each test runs with SHELFMAP_HOME pointing at a fresh
// temporary directory of its own, removed again when the test ends. An unexpected message box in
// the scripted responder fails the running test.
#include "support/ScriptedMessages.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {
class TempHomeListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { shelfmap::test::TempHome::Enter(); }
    void OnTestEnd(const ::testing::TestInfo&) override { shelfmap::test::TempHome::Leave(); }
};
} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    shelfmap::test::ScriptedMessages::SetDefaultFailureHook(
        [](const std::string& message) { ADD_FAILURE() << message; });
    ::testing::UnitTest::GetInstance()->listeners().Append(new TempHomeListener);
    return RUN_ALL_TESTS();
}
