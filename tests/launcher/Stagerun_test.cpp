// End to end: the built stagerun, copied under another name beside a companion file packed by
// the test encoder, started with a controlled environment.
#include "launcher/Stagerun.h"

#include "LauncherTestFiles.h"
#include "LzssEncoder.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempHome;
using test::WriteBytes;

// The packed program: records its own path, its working directory, its mode and its arguments
// (NUL-separated, so that no argument can be mistaken for two) and ends with a code of its own.
constexpr char kRecorderScript[] =
    "#!/bin/sh\n"
    "printf '%s\\0' \"$0\" \"$(pwd -P)\" \"$(stat -c %a \"$0\")\" \"$@\" > \"$RECORD\"\n"
    "exit 7\n";

std::vector<std::string> SplitAtNul(const std::string& bytes) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (std::size_t end; (end = bytes.find('\0', begin)) != std::string::npos; begin = end + 1) {
        fields.push_back(bytes.substr(begin, end - begin));
    }
    return fields;
}

// A fresh folder per installation, so that one test can set up several.
fs::path FreshDir(const std::string& name) {
    static int counter = 0;
    return TempHome::MakeDir(name + std::to_string(++counter));
}

struct Installation {
    fs::path dir = FreshDir("install");
    fs::path launcher = dir / "demo";
    fs::path companion = dir / "demo.BIN";
    fs::path tmp = FreshDir("tmp");
    fs::path record = FreshDir("record") / "record";
    fs::path errors = FreshDir("stderr") / "stderr.txt";

    // What the launcher reports failures with: the DOS error line, then the companion's full path
    // as it found it (through /proc/self/exe, so with symbolic links resolved) and the problem.
    std::string Failure(int code, const std::string& problem) const {
        return "DOS error #" + std::to_string(code) + " - Unable to start program.\n" +
               (fs::canonical(dir) / "demo.BIN").string() + ": " + problem + "\n";
    }

    Installation() {
        fs::copy_file(fs::path(SHELFMAP_BINARY_DIR) / "stagerun", launcher);
        fs::permissions(launcher, fs::perms::owner_all);
    }

    std::vector<std::string> Environment(const std::string& path = "/usr/bin:/bin") const {
        return EnvironmentWithTmp(tmp, path);
    }
    std::vector<std::string> EnvironmentWithTmp(const fs::path& tmpDir,
                                                const std::string& path = "/usr/bin:/bin") const {
        return {"PATH=" + path, "TMPDIR=" + tmpDir.string(), "RECORD=" + record.string()};
    }

    // What Run gives for a launcher that was still running after a minute: it is killed, so
    // that a launcher that hangs fails its test instead of stopping the whole run. The minute
    // is no measure of speed; every run here takes a fraction of a second.
    static constexpr int kHung = -3;

    // Runs the launcher; gives its exit code (-1 when it did not exit normally, kHung when it
    // did not end at all).
    int Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) const {
        std::vector<char*> argv, envp;
        std::string argv0 = "started-as-something-else";
        argv.push_back(argv0.data());
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : environment)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, launcher.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return -2;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        int status = 0;
        pid_t ended;
        while ((ended = waitpid(pid, &status, WNOHANG)) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return kHung;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (ended != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
};

TEST(Stagerun, RunsThePackedProgramWithItsOwnArgumentsAndDeletesIt) {
    Installation install;
    WriteBytes(install.companion, test::PackCompanion(kRecorderScript));
    const std::vector<std::string> arguments = {
        "plain", "two words", "", "*", "$HOME", "quote\"d 'single'", "back\\slash", "-x", "new\nline", ";ls",
    };

    EXPECT_EQ(install.Run(arguments, install.Environment()), 7);

    const std::vector<std::string> record = SplitAtNul(ReadBytes(install.record));
    ASSERT_GE(record.size(), 3u);
    const fs::path program = record[0];
    EXPECT_EQ(program.parent_path(), install.tmp);
    EXPECT_EQ(program.filename().string().rfind("INS", 0), 0u) << program;
    EXPECT_EQ(record[1], fs::canonical(install.dir).string());
    EXPECT_EQ(record[2], "700");
    EXPECT_EQ(std::vector<std::string>(record.begin() + 3, record.end()), arguments);
    EXPECT_FALSE(fs::exists(program));
    EXPECT_TRUE(fs::is_empty(install.tmp));
    EXPECT_EQ(ReadBytes(install.errors), "");
}

// A terminal interrupt reaches the started program too; the launcher outlives it and cleans up.
// A termination request ends the launcher at once and leaves the program where it is (it may
// still be running).
TEST(Stagerun, InterruptWaitsForTheProgramTerminationLeavesIt) {
    struct Case {
        const char* signal;
        int exitCode; // -1: ended by the signal
        bool programLeft;
    };
    for (const Case& c : {Case{"INT", 0, false}, Case{"TERM", -1, true}}) {
        SCOPED_TRACE(c.signal);
        Installation install;
        WriteBytes(install.companion,
                   test::PackCompanion(std::string("#!/bin/sh\nkill -") + c.signal + " $PPID\n"));
        EXPECT_EQ(install.Run({}, install.Environment()), c.exitCode);
        EXPECT_EQ(fs::is_empty(install.tmp), !c.programLeft);
    }
}

// The launcher's status is the program's, so that a script calling it sees what the program
// reported; a shell's 128 + n for a program killed by signal n. A program that cannot be
// started gives a status of its own and says why.
TEST(Stagerun, ExitsWithTheProgramsStatus) {
    struct Case {
        const char* name;
        std::string companion;
        int status;
        const char* problem; // nullptr: the launcher says nothing
    };
    const Case cases[] = {
        {"exit 0", test::PackCompanion("#!/bin/sh\nexit 0\n"), 0, nullptr},
        {"exit 7", test::PackCompanion("#!/bin/sh\nexit 7\n"), 7, nullptr},
        {"exit 255", test::PackCompanion("#!/bin/sh\nexit 255\n"), 255, nullptr},
        {"killed by SIGTERM", test::PackCompanion("#!/bin/sh\nkill -TERM $$\nexit 3\n"), 128 + SIGTERM,
         nullptr},
        {"not an executable", test::PackCompanion("just text, no #! line\n"), kStagerunFailedStatus,
         "the program it holds could not be started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation install;
        WriteBytes(install.companion, c.companion);
        EXPECT_EQ(install.Run({}, install.Environment()), c.status);
        EXPECT_EQ(ReadBytes(install.errors), c.problem != nullptr ? install.Failure(11, c.problem) : "");
        EXPECT_TRUE(fs::is_empty(install.tmp));
    }
}

// Magic and header but no stream: an empty program, which cannot be started. The launcher says
// so and leaves nothing behind.
TEST(Stagerun, EmptyProgramIsReportedAndLeavesNothing) {
    Installation install;
    WriteBytes(install.companion, test::CompanionWithStream(""));
    EXPECT_EQ(install.Run({"a"}, install.Environment()), kStagerunFailedStatus);
    EXPECT_EQ(ReadBytes(install.errors), install.Failure(11, "the program it holds could not be started"));
    EXPECT_TRUE(fs::is_empty(install.tmp));
    EXPECT_FALSE(fs::exists(install.record));
}

TEST(Stagerun, ExpansionErrorIsReportedOnStandardError) {
    struct Case {
        const char* companion; // nullptr: none
        int code;
        const char* problem; // after the companion's path
    };
    const Case cases[] = {
        {nullptr, 2, "No such file or directory"},
        {"QTXLZSS0-------------\xFF"
         "abc",
         11, "damaged, or not a packed program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        Installation install;
        if (c.companion != nullptr) WriteBytes(install.companion, c.companion);
        EXPECT_EQ(install.Run({}, install.Environment()), kStagerunFailedStatus);
        EXPECT_EQ(ReadBytes(install.errors), install.Failure(c.code, c.problem));
        EXPECT_TRUE(fs::is_empty(install.tmp));
    }
}

// Only a regular file is a companion. A FIFO would keep the launcher waiting in its open for a
// writer that never comes; a directory has nothing to read. Both are refused at once as not a
// valid program, before the temporary program is made: nothing is left behind, and where no
// temporary program could be created the companion is still what gets the blame.
TEST(Stagerun, CompanionThatIsNoRegularFileIsRefused) {
    struct Case {
        const char* name;
        bool fifo; // else a directory
        bool tmpUsable;
    };
    const Case cases[] = {
        {"FIFO", true, true},
        {"directory", false, true},
        {"FIFO, nothing can be created in the temporary directory", true, false},
        {"directory, nothing can be created in the temporary directory", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation install;
        if (c.fifo)
            ASSERT_EQ(mkfifo(install.companion.c_str(), 0600), 0);
        else
            fs::create_directory(install.companion);
        // Not even root can create a file in /proc.
        const fs::path tmpDir = c.tmpUsable ? install.tmp : fs::path("/proc");

        EXPECT_EQ(install.Run({}, install.EnvironmentWithTmp(tmpDir)), kStagerunFailedStatus)
            << "(" << Installation::kHung << ": hung and killed)";

        EXPECT_EQ(ReadBytes(install.errors), install.Failure(11, "not a regular file"));
        EXPECT_TRUE(fs::is_empty(install.tmp));
        EXPECT_FALSE(fs::exists(install.record));
    }
}

// With a display the text also goes to a message box program found in PATH, as one argument;
// a stand-in xmessage records what it was given.
TEST(Stagerun, ErrorGoesToAMessageBoxOnlyWhenADisplayIsAvailable) {
    struct Case {
        const char* display; // nullptr: no display variable
        bool shown;
    };
    const Case cases[] = {{"DISPLAY=:99", true}, {"WAYLAND_DISPLAY=wayland-9", true}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display ? c.display : "no display");
        Installation install;
        const fs::path bin = FreshDir("fakebin");
        const fs::path box = bin / "box";
        WriteBytes(bin / "xmessage", "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + box.string() + "\"\n");
        fs::permissions(bin / "xmessage", fs::perms::owner_all);
        std::vector<std::string> environment = install.Environment(bin.string());
        if (c.display != nullptr) environment.push_back(c.display);

        EXPECT_EQ(install.Run({}, environment), kStagerunFailedStatus);

        const std::string failure = install.Failure(2, "No such file or directory");
        EXPECT_EQ(ReadBytes(install.errors), failure);
        ASSERT_EQ(fs::exists(box), c.shown);
        if (c.shown) {
            const std::vector<std::string> given = SplitAtNul(ReadBytes(box));
            ASSERT_FALSE(given.empty());
            // The same two lines, as one argument, without the last line end.
            EXPECT_EQ(given.back(), failure.substr(0, failure.size() - 1));
        }
    }
}

} // namespace
} // namespace shelfmap
