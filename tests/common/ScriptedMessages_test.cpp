/*
 * Checks the scripted message service that stands in for real boxes in other tests. Queued answers
 * are given out in order, and a box without an answer, an answer the box does not offer or an
 * answer left at the end is reported through a failure hook. A test can replace that hook to
 * collect the reports and look at them without failing itself.
 */
#include "support/ScriptedMessages.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace shelfmap {
namespace {

using test::InstallMessages;
using test::ScriptedMessages;

// A responder whose failures are collected instead of failing this test.
struct Collecting {
    Collecting() {
        messages.SetFailureHook([this](const std::string& m) { failures.push_back(m); });
    }
    // Declared before messages and so destroyed after it: the destructor of messages may still
    // report left-over answers into this list. The hook holds this, so the object must stay where
    // it was built.
    std::vector<std::string> failures;
    ScriptedMessages messages;
};

TEST(ScriptedMessages, AnswersFromTheQueueInOrder) {
    Collecting c;
    c.messages.Answer({IDYES, IDCANCEL});
    EXPECT_EQ(c.messages.ShowMessage(nullptr, "one", "c", MB_YESNO), IDYES);
    EXPECT_EQ(c.messages.ShowMessage(nullptr, "two", "c", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(c.messages.PendingAnswers(), 0u);
    EXPECT_TRUE(c.failures.empty());
}

TEST(ScriptedMessages, UnexpectedBoxFailsAndTakesTheFirstButton) {
    Collecting c;
    EXPECT_EQ(c.messages.ShowMessage(nullptr, "Surprise", "Error", MB_RETRYCANCEL), IDRETRY);
    ASSERT_EQ(c.failures.size(), 1u);
    EXPECT_NE(c.failures[0].find("Surprise"), std::string::npos);
    EXPECT_EQ(c.messages.Boxes().size(), 1u);
}

TEST(ScriptedMessages, AnswerTheBoxDoesNotOfferFails) {
    Collecting c;
    c.messages.Answer(IDYES);
    EXPECT_EQ(c.messages.ShowMessage(nullptr, "Only OK", "c", MB_OK), IDOK);
    EXPECT_EQ(c.failures.size(), 1u);
}

TEST(ScriptedMessages, LeftOverAnswersFailAtTheEnd) {
    // The list lives outside the block because the report comes only when messages is destroyed at
    // the block's end.
    std::vector<std::string> failures;
    {
        ScriptedMessages messages;
        messages.SetFailureHook([&](const std::string& m) { failures.push_back(m); });
        messages.Answer(IDOK);
    }
    EXPECT_EQ(failures.size(), 1u);
}

TEST(ScriptedMessages, InstallerPutsThePreviousServiceBack) {
    ScriptedMessages outer;
    InstallMessages installOuter(outer);
    {
        ScriptedMessages inner;
        // Destroyed before inner, so the outer service is back in place while inner still exists.
        InstallMessages installInner(inner);
        EXPECT_EQ(&Messages(), &inner);
    }
    EXPECT_EQ(&Messages(), &outer);
}

// Shows one box with no answer queued and the default hook in place. That gives exactly one
// failure, which is what EXPECT_NONFATAL_FAILURE demands.
void ShowUnexpectedBox() {
    ScriptedMessages messages;
    messages.ShowMessage(nullptr, "nobody expects this", "c", MB_OK);
}

TEST(ScriptedMessages, DefaultHookFailsTheRunningTest) {
    // The gtest main sets ADD_FAILURE as the default hook: an unexpected box is a failure.
    EXPECT_NONFATAL_FAILURE(ShowUnexpectedBox(), "nobody expects this");
}

} // namespace
} // namespace shelfmap
