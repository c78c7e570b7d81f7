/*
 * Checks that starting a program and waiting for it reports a failed start as an Outcome and
 * otherwise returns once the program has ended or a quit is requested. The programs are real: the
 * shell's sleep and a script written into a temporary directory. A scripted message service stands
 * by to prove that no box or beep comes from the wait, while a counting host shows that it is
 * called during the wait.
 */
#include "common/MessageBox.h"
#include "common/RunAndWait.h"
#include "platform/ProgramStart.h"
#include "support/CountingWaitHost.h"
#include "support/ScriptedMessages.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

using CountingHost = test::CountingWaitHost;

// Clears the wait host after each test, even one that an assertion ended early, so the next test
// does not inherit it.
class RunAndWaitTest : public ::testing::Test {
protected:
    void TearDown() override { SetProgramWaitHost(nullptr); }
};

// A failed start comes back with its message, for the caller to show; the wait itself shows no box.
TEST_F(RunAndWaitTest, ReportsAFailedStart) {
    test::ScriptedMessages messages; // fails the test on any box
    test::InstallMessages install(messages);
    const Outcome failed = RunAndWait(std::string("no-such-extractor a:\\DIR\\ARCH.ZIP MEMBER.TXT"));
    EXPECT_EQ(failed.status, OutcomeStatus::Failed);
    EXPECT_EQ(failed.text,
              "Utility execution failed code 2 for command no-such-extractor a:\\DIR\\ARCH.ZIP MEMBER.TXT: "
              "the program "
              "was not found (looked for in PATH, beside Shelfmap and in the program directory)");
    EXPECT_EQ(failed.caption, "Error");
    EXPECT_EQ(failed.tone, OutcomeTone::Warning);
    EXPECT_TRUE(failed.taskModal);
    EXPECT_FALSE(failed.beep);

    const fs::path out = test::TempHome::MakeDir("out");
    // The directory out exists but no-dir below it was never made, which gives code 3; the bare
    // name above, found nowhere, gives code 2.
    CommandLine missingDir(out.string() + "/no-dir/tool");
    missingDir.Append("a:\\X");
    EXPECT_EQ(RunAndWait(missingDir).text, "Utility execution failed code 3 for command " + out.string() +
                                               "/no-dir/tool a:\\X: the path to the program does not exist");
    EXPECT_TRUE(messages.Boxes().empty());
    EXPECT_EQ(messages.Beeps(), 0);
}

TEST_F(RunAndWaitTest, ReturnsWhenTheProgramHasEnded) {
    test::ScriptedMessages messages; // fails the test on any box
    test::InstallMessages install(messages);
    CountingHost host;
    SetProgramWaitHost(&host);
    const fs::path bin = test::TempHome::MakeDir("bin");
    const fs::path done = bin / "done";
    const fs::path script = bin / "slow.sh";
    // The script creates its file only after sleeping, so finding the file at once shows that the
    // wait lasted to the end. The exit code 7 does not turn the outcome into a failure.
    std::ofstream(script) << "#!/bin/sh\nsleep 0.2\ntouch '" << done.string() << "'\nexit 7\n";
    // Started by its path, the script needs the execute permission.
    fs::permissions(script, fs::perms::owner_all);
    const Outcome ran = RunAndWait(script.string());
    EXPECT_EQ(ran.status, OutcomeStatus::Done);
    EXPECT_FALSE(ran.HasText());
    EXPECT_TRUE(fs::exists(done));
    EXPECT_GT(host.calls, 0);
    EXPECT_TRUE(messages.Boxes().empty());
    // A quit request ends the wait; the start still counts as a success.
    host.quitAfter = 0;
    // The calls of the first run must not count towards the single call expected below.
    host.calls = 0;
    EXPECT_TRUE(RunAndWait(std::string("sleep 0.3")).Succeeded());
    EXPECT_EQ(host.calls, 1);
}

} // namespace
} // namespace shelfmap
