#include "platform/ProgramStart.h"

#include "platform/DataDirectory.h"
#include "platform/DosDrives.h"
#include "platform/DosErrors.h"
#include "platform/DosPath.h"
#include "platform/ProgramDirectory.h"
#include "platform/UniqueFd.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace shelfmap {
namespace {

constexpr int kKeepAliveMilliseconds = 20;

struct StartedProgram {
    pid_t pid = -1;
    UniqueFd pidfd; // invalid where the kernel offers no pidfd
    // Set by the program's reaper once it has collected the program's exit.
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
};

struct Programs {
    std::map<int, StartedProgram> running;
    int nextHandle = kExecFirstHandle;
    ProgramWaitHost* host = nullptr;
};

Programs& Started() {
    static Programs programs;
    return programs;
}

// Every started program has a thread of its own that waits for its end and collects it at once,
// so that no program the user ran or opened stays behind as a zombie until the next one starts
// (a program opened with xdg-open is never waited for). The reaper is the only one that collects
// the program: after it, the number may belong to another process.
void StartReaper(pid_t pid, std::shared_ptr<std::atomic<bool>> ended) {
    std::thread([pid, ended = std::move(ended)] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ended->store(true);
    }).detach();
}

// True once the program has ended and been collected.
bool Collect(const StartedProgram& program) {
    return program.ended->load();
}

// The table keeps no entry for a program that has ended.
void CollectEnded() {
    auto& running = Started().running;
    for (auto it = running.begin(); it != running.end();) {
        it = Collect(it->second) ? running.erase(it) : std::next(it);
    }
}

int StartCodeFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return kExecFileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return kExecPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
        return kExecAccessDenied;
    case ENOEXEC:
    case ELIBBAD:
    case EINVAL:
        return kExecNotExecutable;
    case ENOMEM:
    case EAGAIN:
    case E2BIG:
    case EMFILE:
    case ENFILE:
        return kExecOutOfMemory;
    default:
        return kExecFileNotFound;
    }
}

// The start code for a program path that could not be started: 3 when its directory is
// missing, else the code for what stat says about the file itself.
int CheckProgramPath(const std::filesystem::path& program) {
    struct stat status {};
    if (stat(program.c_str(), &status) == 0) return S_ISDIR(status.st_mode) ? kExecAccessDenied : 0;
    if (errno != ENOENT) return StartCodeFromErrno(errno);
    struct stat dir {};
    const auto parent = program.parent_path();
    if (stat(parent.empty() ? "." : parent.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode))
        return kExecPathNotFound;
    return kExecFileNotFound;
}

std::filesystem::path OwnDirectory() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

// Finds a bare program name: PATH, then our own directory, then the program directory.
int FindProgram(const std::string& name, std::filesystem::path& found) {
    std::vector<std::filesystem::path> dirs;
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            // An empty entry would mean the working directory: a file from a disk must not start.
            if (!entry.empty() && entry.front() == '/') dirs.emplace_back(entry);
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    // Beside the program, then where its package keeps the files it ships (the sample
    // SHELFDOS.BAT), then the program directory.
    for (const auto& dir : DataDirectories(OwnDirectory()))
        dirs.push_back(dir);
    dirs.push_back(ProgramDirectory());
    int code = kExecFileNotFound;
    for (const auto& dir : dirs) {
        if (dir.empty()) continue;
        const auto candidate = dir / name;
        struct stat status {};
        if (stat(candidate.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) continue;
        if (access(candidate.c_str(), X_OK) == 0) {
            found = candidate;
            return 0;
        }
        code = kExecAccessDenied; // as execvp: remember, and look further
    }
    return code;
}

// The working directory of a started program: the current directory of the current drive, or
// the program directory when that cannot be reached.
std::filesystem::path WorkingDirectory() {
    std::string path;
    const char drive = DosGetCurrentDrive();
    if (drive != 0 && DosPathToLinuxPath(std::string(1, drive) + ":", path) == kDosOk) return path;
    std::error_code ec;
    const auto home = ProgramDirectory();
    if (std::filesystem::is_directory(home, ec)) return home;
    return "/";
}

std::string TranslateDrivePath(const std::string& text) {
    if (!IsDrivePath(text) || (text.size() > 2 && text[2] != '\\')) return text; // "a:LABEL" stays
    if (FindDrive(text[0]) == nullptr) return text;
    std::string linuxPath;
    return DosPathToLinuxPath(text, linuxPath) == kDosOk ? linuxPath : text;
}

std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::string_view(*entry).rfind("SHELFMAP_DRIVE_", 0) != 0) env.emplace_back(*entry);
    }
    for (const Drive& drive : Drives()) {
        env.push_back("SHELFMAP_DRIVE_" + std::string(1, static_cast<char>(drive.letter - 'a' + 'A')) + "=" +
                      drive.root.string());
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

int Spawn(const std::filesystem::path& program, std::vector<std::string>& words,
          const std::filesystem::path& dir, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv = Pointers(words);
    std::vector<std::string> envTexts = ChildEnvironment();
    std::vector<char*> envp = Pointers(envTexts);
    const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

} // namespace

int WinExec(const CommandLine& command) {
    CollectEnded();
    std::vector<std::string> words = command.Words(TranslateDrivePath);
    if (words.empty() || words.front().empty()) return kExecFileNotFound;
    const std::filesystem::path dir = WorkingDirectory();
    std::filesystem::path program;
    if (words.front().find('/') != std::string::npos) {
        program = std::filesystem::path(words.front());
        if (program.is_relative()) program = dir / program;
        if (const int code = CheckProgramPath(program); code != 0) return code;
    } else if (const int code = FindProgram(words.front(), program); code != 0) {
        return code;
    }
    pid_t pid = -1;
    if (const int error = Spawn(program, words, dir, pid); error != 0) return StartCodeFromErrno(error);
    Programs& programs = Started();
    const int handle = programs.nextHandle;
    programs.nextHandle = handle < 0x7FFFFFFF ? handle + 1 : kExecFirstHandle;
    StartedProgram& started = programs.running[handle];
    started.pid = pid;
    started.pidfd.Reset(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    StartReaper(pid, started.ended);
    return handle;
}

int WinExec(const std::string& commandLine) {
    return WinExec(CommandLine(commandLine));
}

ProgramWaitHost* SetProgramWaitHost(ProgramWaitHost* host) {
    ProgramWaitHost* previous = Started().host;
    Started().host = host;
    return previous;
}

bool ProgramHasEnded(int handle) {
    auto& running = Started().running;
    auto it = running.find(handle);
    if (it == running.end()) return true;
    if (!Collect(it->second)) return false;
    running.erase(it);
    return true;
}

WaitEnd WaitForProgram(int handle, ProgramWaitHost* host) {
    for (;;) {
        auto& running = Started().running;
        auto it = running.find(handle);
        if (it == running.end()) return WaitEnd::ProgramEnded;
        if (Collect(it->second)) {
            running.erase(it);
            return WaitEnd::ProgramEnded;
        }
        const int pidfd = it->second.pidfd.Get();
        if (host != nullptr && !host->KeepAlive()) return WaitEnd::QuitRequested;
        // The host may have started or collected programs meanwhile; look the handle up again.
        const int timeout = host != nullptr ? kKeepAliveMilliseconds : -1;
        if (pidfd >= 0 && Started().running.count(handle) != 0) {
            pollfd ready{pidfd, POLLIN, 0};
            poll(&ready, 1, timeout);
        } else {
            poll(nullptr, 0, kKeepAliveMilliseconds);
        }
    }
}

int StartAndWait(const CommandLine& command) {
    const int result = WinExec(command);
    if (result >= kExecFirstHandle) WaitForProgram(result, Started().host);
    return result;
}

} // namespace shelfmap
