#include "launcher/StartAndWait.h"

#include "launcher/DosError.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shelfmap {

namespace {
constexpr int kExecFailedStatus = 127;
// A shell reports a program killed by signal n as status 128 + n.
constexpr int kSignalStatusBase = 128;

void CloseKeepingErrno(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}
} // namespace

ProgramEnd StartAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    // Built before fork: the child only calls execv and async-signal-safe functions.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The child reports a failed execv through this pipe; a successful one closes it (CLOEXEC).
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return {launcher::DosErrorFromErrno(errno), 0};

    // As system(3) does: while we wait, an interrupt from the terminal is the started program's
    // to handle (it gets the same signal); should it end, we are still there to delete it.
    struct sigaction ignore {
    }, oldInterrupt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &oldInterrupt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);

    const pid_t child = ::fork();
    if (child < 0) {
        const int dosError = launcher::DosErrorFromErrno(errno);
        ::close(report[0]);
        ::close(report[1]);
        ::sigaction(SIGINT, &oldInterrupt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
        return {dosError, 0};
    }
    if (child == 0) {
        ::sigaction(SIGINT, &oldInterrupt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
        ::close(report[0]);
        ::execv(program.c_str(), argv.data());
        const int err = errno;
        ssize_t ignored = ::write(report[1], &err, sizeof err);
        (void)ignored;
        ::_exit(kExecFailedStatus);
    }
    CloseKeepingErrno(report[1]);

    int execError = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);

    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    const int waitError = errno;
    ::sigaction(SIGINT, &oldInterrupt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    if (got == static_cast<ssize_t>(sizeof execError)) return {launcher::DosErrorFromErrno(execError), 0};
    // Without its status we cannot tell how the program ended; that is our failure, not its.
    if (waited < 0) return {launcher::DosErrorFromErrno(waitError), 0};
    if (WIFSIGNALED(status)) return {0, kSignalStatusBase + WTERMSIG(status)};
    return {0, WEXITSTATUS(status)};
}

std::string FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    const std::string entries = path;
    std::size_t begin = 0;
    while (begin <= entries.size()) {
        std::size_t end = entries.find(':', begin);
        if (end == std::string::npos) end = entries.size();
        const std::string directory = entries.substr(begin, end - begin);
        begin = end + 1;
        if (directory.empty() || directory.front() != '/') continue;
        const std::string candidate = directory + "/" + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

} // namespace shelfmap
