#pragma once
// Runs the built `shelfmap` tool as its own process (it inherits the test's SHELFMAP_HOME) and
// hands back its exit status and what it wrote, split into lines.

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shelfmap::test {

struct ToolRun {
    int status = -1; // exit status; -1 when it did not exit normally
    std::vector<std::string> out;
    std::vector<std::string> err;
    std::string outText; // the whole standard output
};

namespace detail {

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace detail

// A run started and not yet waited for; several may run at once when each has its own tag.
struct StartedTool {
    pid_t pid = -1;
    std::filesystem::path outPath;
    std::filesystem::path errPath;
};

// Whom a run is: the test's own user, or an ordinary one, for what only permissions stop (root
// reads every folder). As root the run then takes the user "nobody" (65534); the test makes what
// that user needs reachable (OpenToOrdinaryUser).
enum class RunAs { Tester, OrdinaryUser };

// Lets an ordinary user reach and change the test's home, where its trees and catalogs lie.
inline void OpenToOrdinaryUser() {
    for (std::filesystem::path p = TempHome::Path(); p != p.root_path(); p = p.parent_path()) {
        struct stat info {};
        if (::stat(p.c_str(), &info) == 0) ::chmod(p.c_str(), (info.st_mode & 07777) | 0755);
        if (p == TempHome::Path()) ::chmod(p.c_str(), 0777);
    }
}

// Standard error goes to errFd when one is given (a terminal, say), else to the tag's file.
// Without a display, the run has neither DISPLAY, WAYLAND_DISPLAY nor QT_QPA_PLATFORM: as from a
// text console or an ssh session.
enum class Display { Inherited, None };

inline StartedTool StartProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& tag, int errFd, RunAs as, Display display) {
    StartedTool started;
    started.outPath = TempHome::Path() / (tag + ".out");
    started.errPath = TempHome::Path() / (tag + ".err");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int out = open(started.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err =
            errFd >= 0 ? errFd : open(started.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
        if (as == RunAs::OrdinaryUser && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            _exit(126);
        if (display == Display::None) {
            for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                ::unsetenv(variable);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    started.pid = pid;
    return started;
}

inline StartedTool StartShelfmap(const std::vector<std::string>& args, const std::string& tag = "tool",
                                 int errFd = -1, RunAs as = RunAs::Tester) {
    return StartProgram(std::string(SHELFMAP_BINARY_DIR) + "/shelfmap", args, tag, errFd, as,
                        Display::Inherited);
}

inline ToolRun FinishShelfmap(const StartedTool& started) {
    int wstatus = 0;
    while (waitpid(started.pid, &wstatus, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    ToolRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.outText = detail::ReadWhole(started.outPath);
    run.out = detail::Lines(run.outText);
    run.err = detail::Lines(detail::ReadWhole(started.errPath));
    return run;
}

inline ToolRun RunShelfmap(const std::vector<std::string>& args, RunAs as = RunAs::Tester) {
    return FinishShelfmap(StartShelfmap(args, "tool", -1, as));
}

// Runs a built program of the package (shelfmap, volmpcat, ...) with no display.
inline ToolRun RunWithoutDisplay(const std::string& name, const std::vector<std::string>& args) {
    return FinishShelfmap(StartProgram(std::string(SHELFMAP_BINARY_DIR) + "/" + name, args, name, -1,
                                       RunAs::Tester, Display::None));
}

// Runs the tool where it must refuse: the exit status, nothing on standard output and message as
// the first line on standard error.
inline void ExpectRefusal(const std::vector<std::string>& args, int status, const std::string& message) {
    const ToolRun run = RunShelfmap(args);
    EXPECT_EQ(run.status, status) << message;
    EXPECT_TRUE(run.out.empty()) << message;
    ASSERT_FALSE(run.err.empty()) << message;
    EXPECT_EQ(run.err[0], message);
}

// One drive only in the settings, so that a directory of its own gets a: as the first free
// letter; and a disk tree: readme.txt (100 bytes), docs/notes.txt (10) and docs/pkg.zip (two
// members, see fixtures/make_fixtures.sh).
inline std::filesystem::path MakeDiskOnOneDriveHome() {
    std::ofstream(TempHome::Path() / "SHELFMAP.INI")
        << "[Drives]\nc=" << TempHome::MakeDir("cdrive").string() << "\n";
    const std::filesystem::path disk = TempHome::MakeDir("disk");
    std::filesystem::create_directories(disk / "docs");
    std::ofstream(disk / "readme.txt", std::ios::binary) << std::string(100, 'x');
    std::ofstream(disk / "docs" / "notes.txt", std::ios::binary) << std::string(10, 'x');
    std::filesystem::copy_file(SourcePath("tests/app/fixtures/pkg.zip"), disk / "docs" / "pkg.zip");
    return disk;
}

inline void SetDateOrder(int order) {
    std::ofstream(TempHome::Path() / "WIN.INI") << "[intl]\niDate=" << order << "\n";
}

} // namespace shelfmap::test
