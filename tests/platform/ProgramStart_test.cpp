/*
 * Starts real programs, mostly small shell scripts written by the tests, and checks the start
 * codes, the arguments and directory the programs see, the waiting and the collecting of ended
 * children. WinExec gives either an error code or a handle from kExecFirstHandle upwards; the
 * handle then goes to WaitForProgram or ProgramHasEnded. Scripts report back through files in
 * out_, which the tests read once the program has ended.
 */
#include "DriveFixture.h"

#include "common/MessageBox.h"
#include "platform/ProgramDirectory.h"
#include "platform/ProgramStart.h"
#include "support/CountingWaitHost.h"

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

// Stands in as the message service for as long as it lives and puts the previous one back at its
// end, so nested recorders must end in reverse order. Boxes are answered with IDOK at once, so a
// test does not hang on one.
class RecordedMessages final : public MessageService {
public:
    struct Box {
        OwnerWindow owner;
        std::string text;
        std::string caption;
        unsigned style;
    };
    RecordedMessages() { previous_ = SetMessageService(this); }
    ~RecordedMessages() override { SetMessageService(previous_); }
    int ShowMessage(OwnerWindow owner, const std::string& text, const std::string& caption,
                    unsigned style) override {
        boxes.push_back({owner, text, caption, style});
        return IDOK;
    }
    void Beep() override { ++beeps; }
    std::vector<Box> boxes;
    int beeps = 0;

private:
    MessageService* previous_ = nullptr;
};

using CountingHost = test::CountingWaitHost;

// Processor time of this process over all its threads. Sleeping adds nothing to it and running
// children do not count, so growth during a wait means that the wait itself was busy.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class ProgramStartTest : public test::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        out_ = test::TempHome::MakeDir("out");
        // Writes its working directory, its arguments (one a line) and its drive variable.
        recorder_ =
            Script("record.sh",
                   "pwd > '" + (out_ / "pwd").string() + "'\n" +
                       "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + (out_ / "args").string() +
                       "'\n" + "printf '%s' \"$SHELFMAP_DRIVE_A\" > '" + (out_ / "drive").string() + "'\n");
    }
    void TearDown() override {
        // A test may have installed a host that lived on its own stack and is gone by now; the
        // pointer must not reach the next test.
        SetProgramWaitHost(nullptr);
        DriveTest::TearDown();
    }

    // An executable shell script in a scratch directory outside the drive.
    std::string Script(const std::string& name, const std::string& body, const fs::path& dir = {}) {
        const fs::path where = dir.empty() ? test::TempHome::MakeDir("bin") : dir;
        const fs::path path = where / name;
        // The stream is a temporary and closes at the end of this statement. Linux refuses to
        // execute a file that is still open for writing, so it must be closed before the start.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }
    // Gives "" when the program never wrote the file, so a program that did not run fails the
    // comparison.
    std::string Out(const std::string& name) const {
        std::ifstream in(out_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Starts and waits; the handle WinExec gave.
    int RunToEnd(const CommandLine& command) {
        const int handle = WinExec(command);
        // Values below the first handle are error codes, with no program to wait for.
        if (handle >= kExecFirstHandle) {
            EXPECT_EQ(WaitForProgram(handle, nullptr), WaitEnd::ProgramEnded);
        }
        return handle;
    }

    fs::path out_;
    std::string recorder_;
};

TEST_F(ProgramStartTest, StartFailuresGiveTheWindowsCodes) {
    const fs::path bin = test::TempHome::MakeDir("codes");
    std::ofstream(bin / "not-executable.sh") << "#!/bin/sh\n";
    fs::permissions(bin / "not-executable.sh", fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream(bin / "plain-text") << "just some words\n";
    // This file may be executed but has neither a #! line nor a binary format, which sets
    // kExecNotExecutable apart from the missing permission of the file above.
    fs::permissions(bin / "plain-text", fs::perms::owner_all);
    const struct {
        std::string command;
        int code;
    } cases[] = {
        {"", kExecFileNotFound},
        {"   ", kExecFileNotFound},
        {"*", kExecFileNotFound},
        {"no-such-program-anywhere --help", kExecFileNotFound},
        {(bin / "missing").string(), kExecFileNotFound},
        {(bin / "no-dir" / "prog").string(), kExecPathNotFound},
        {(bin / "not-executable.sh").string(), kExecAccessDenied},
        {(bin / "plain-text").string(), kExecNotExecutable},
        {bin.string(), kExecAccessDenied},
        {"a:\\MISSING.EXE", kExecFileNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WinExec(c.command), c.code) << c.command;
}

TEST_F(ProgramStartTest, StartsDirectlyNeverThroughAShell) {
    const fs::path pwned = out_ / "pwned";
    const std::string command = recorder_ + " $(touch " + pwned.string() + ") ';' `id` \"two words\" *";
    ASSERT_GE(RunToEnd(CommandLine(command)), kExecFirstHandle);
    EXPECT_FALSE(fs::exists(pwned));
    // Quotes group words and are dropped, and blanks outside them split: $(touch and the path with
    // its parenthesis arrive as two plain arguments, "two words" as one. The star is not expanded.
    EXPECT_EQ(Out("args"), "$(touch\n" + pwned.string() + ")\n;\n`id`\ntwo words\n*\n");
}

TEST_F(ProgramStartTest, RunsInTheCurrentDirectoryOfTheCurrentDrive) {
    Dir("Work Dir");
    // WORKDI~1 is the short name of "Work Dir"; the program must see the real directory.
    ASSERT_EQ(DosChangeDirectory("a:\\WORKDI~1"), 0);
    ASSERT_GE(RunToEnd(CommandLine(recorder_)), kExecFirstHandle);
    EXPECT_EQ(Out("pwd"), (Root() / "Work Dir").string() + "\n");
    EXPECT_EQ(Out("drive"), Root().string());
}

TEST_F(ProgramStartTest, DrivePathsReachTheProgramAsLinuxPaths) {
    File("My Documents/Report 2023.txt");
    CommandLine command(recorder_ + " %f --to=%t a:\\MYDOCU~1 b:\\UNKNOWN");
    // The real path holds blanks, yet it must stay one argument, as the recorder's line count
    // shows. In --to=%t only the placeholder is exchanged, so the text before it stays. Drive b:
    // is unknown here and its path passes unchanged.
    command.ReplaceFirst("%f", "a:\\MYDOCU~1\\REPORT~1.TXT");
    command.ReplaceFirst("%t", "a:\\");
    command.Append("a:DISK12"); // a drive and a label, as the labelling batch gets them
    ASSERT_GE(RunToEnd(command), kExecFirstHandle);
    const std::string root = Root().string();
    EXPECT_EQ(Out("args"), root + "/My Documents/Report 2023.txt\n--to=" + root + "\n" + root +
                               "/My Documents\nb:\\UNKNOWN\na:DISK12\n");
}

TEST_F(ProgramStartTest, ProgramsAreFoundInThePathAndTheProgramDirectoryButNotTheWorkingDirectory) {
    Script("SHELFDOS.BAT", "printf '%s ' \"$@\" > '" + (out_ / "batch").string() + "'\n", ProgramDirectory());
    ASSERT_GE(RunToEnd(CommandLine("SHELFDOS.BAT LABEL a:DISK12")), kExecFirstHandle);
    EXPECT_EQ(Out("batch"), "LABEL a:DISK12 ");

    File("LOCAL.SH", "#!/bin/sh\ntouch '" + (out_ / "local").string() + "'\n");
    fs::permissions(Root() / "LOCAL.SH", fs::perms::owner_all);
    ASSERT_EQ(DosChangeDirectory("a:\\"), 0);
    // The file lies in the current directory of the current drive and is executable, so only the
    // search rule can keep the bare name from starting.
    EXPECT_EQ(WinExec("LOCAL.SH"), kExecFileNotFound);
    // Named as a path on the drive it starts.
    ASSERT_GE(RunToEnd(CommandLine("a:\\LOCAL.SH")), kExecFirstHandle);
    EXPECT_TRUE(fs::exists(out_ / "local"));
    ASSERT_GE(RunToEnd(CommandLine("sh -c true")), kExecFirstHandle); // from PATH
}

TEST_F(ProgramStartTest, WaitingKeepsTheInterfaceAliveWithoutSpinning) {
    // With exec the sleep takes the place of the shell, so the process that was started is itself
    // the one that lasts half a second.
    const std::string sleeper = Script("sleeper.sh", "exec sleep 0.5\n");
    CountingHost host;
    const int handle = WinExec(sleeper);
    ASSERT_GE(handle, kExecFirstHandle);
    const double cpuBefore = ProcessSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForProgram(handle, &host), WaitEnd::ProgramEnded);
    const double cpu = ProcessSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    // Somewhat less than the 0.5 seconds of sleep, because the clock starts after the program
    // does. A loop without pauses would use up processor time close to the wall time, far above
    // the 0.1 allowed below.
    EXPECT_GE(wall, 0.4);
    EXPECT_LT(cpu, 0.1) << "the wait spins";
    EXPECT_GE(host.calls, 5) << "the interface was not kept alive";
    EXPECT_TRUE(ProgramHasEnded(handle));
}

TEST_F(ProgramStartTest, AQuitRequestEndsTheWaitAtOnce) {
    const std::string sleeper = Script("sleeper.sh", "exec sleep 0.5\n");
    CountingHost host;
    host.quitAfter = 2;
    const int handle = WinExec(sleeper);
    ASSERT_GE(handle, kExecFirstHandle);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForProgram(handle, &host), WaitEnd::QuitRequested);
    // Must stay below the sleeper's 0.5 seconds, or a wait that ran to the program's end would
    // pass too.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count(), 0.3);
    // Quitting ends the wait, not the program: the handle stays valid, and the second wait runs
    // until the program's end.
    EXPECT_FALSE(ProgramHasEnded(handle));
    EXPECT_EQ(WaitForProgram(handle, nullptr), WaitEnd::ProgramEnded); // collected
}

TEST_F(ProgramStartTest, ProgramsStartedWithoutAWaitEndOnTheirOwn) {
    const int handle = WinExec(Script("quick.sh", "exit 3\n"));
    ASSERT_GE(handle, kExecFirstHandle);
    const int second = WinExec(Script("quick.sh", "exit 0\n"));
    EXPECT_GT(second, handle);
    // The deadline makes a program that is never reported as ended fail the test instead of
    // hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ProgramHasEnded(handle) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ProgramHasEnded(handle));
    EXPECT_EQ(WaitForProgram(second, nullptr), WaitEnd::ProgramEnded);
}

// Children of this process, from /proc: all of them, or the zombies alone (state Z).
int Children(bool zombiesOnly) {
    int children = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...: the name may hold blanks, so read from its closing parenthesis.
        const size_t close = line.rfind(')');
        // A process can vanish between the listing and the reading; its line is then empty and it
        // is skipped.
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long parent = 0;
        // From "12 (a b) Z 7 ..." the text after the last parenthesis gives state Z and parent 7.
        rest >> state >> parent;
        if (parent == long(::getpid()) && (!zombiesOnly || state == 'Z')) ++children;
    }
    return children;
}

// A program nobody waits for (as one opened with xdg-open) is collected as soon as it ends, not
// when the next one starts or somebody asks after it.
TEST_F(ProgramStartTest, AProgramThatEndsLeavesNoZombie) {
    // A child left over from an earlier test in the same process would be counted here, so tests
    // before this one must wait for their programs.
    ASSERT_EQ(Children(false), 0);
    ASSERT_GE(WinExec(Script("quick.sh", "exit 0\n")), kExecFirstHandle);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Looks into /proc instead of calling ProgramHasEnded, so that the question cannot be what
    // collects the child.
    while (Children(false) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Children(true), 0);
    EXPECT_EQ(Children(false), 0);
}

TEST_F(ProgramStartTest, StartAndWaitGivesTheStartFailureCode) {
    RecordedMessages messages;
    EXPECT_EQ(StartAndWait(CommandLine("no-such-extractor a:\\DIR\\ARCH.ZIP MEMBER.TXT")), kExecFileNotFound);
    CommandLine missingDir(out_.string() + "/no-dir/tool");
    missingDir.Append("a:\\X");
    EXPECT_EQ(StartAndWait(missingDir), kExecPathNotFound);
    // Telling the user is the caller's business: the platform shows nothing.
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(ProgramStartTest, StartAndWaitReturnsWhenTheProgramHasEnded) {
    CountingHost host;
    // StartAndWait takes no host as an argument; it uses the one installed here. The script's exit
    // code 7 must not show in the result, which is still a handle.
    SetProgramWaitHost(&host);
    const fs::path done = out_ / "done";
    EXPECT_GE(
        StartAndWait(CommandLine(Script("slow.sh", "sleep 0.2\ntouch '" + done.string() + "'\nexit 7\n"))),
        kExecFirstHandle);
    EXPECT_TRUE(fs::exists(done));
    EXPECT_GT(host.calls, 0);
    // A quit request ends the wait; the start still counts as a success. (The program needs
    // nothing of this test's files: it outlives the wait.)
    host.quitAfter = 0;
    // Counting starts again at zero, so with quitAfter at 0 the first call already asks to quit
    // and the count ends at 1.
    host.calls = 0;
    EXPECT_GE(StartAndWait(CommandLine("sleep 0.3")), kExecFirstHandle);
    EXPECT_EQ(host.calls, 1);
}

} // namespace
} // namespace shelfmap
