/*
 * Derives the companion file's path from the launcher's own by plain string work; only
 * OwnProgramPath asks the system.
 */
#include "launcher/LauncherPaths.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace shelfmap {

namespace {
constexpr char kCompanionExtension[] = ".BIN";

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

std::string OwnProgramPath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t got = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (got < 0) return {};
        // readlink cuts a long path silently and adds no terminator, so a completely filled buffer
        // may hold only part of it. A path of 256 bytes fills the first buffer and is read again
        // with 512; a full buffer of 65536 ends the attempts.
        if (static_cast<std::size_t>(got) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(got));
        if (buffer.size() >= 65536) {
            errno = ENAMETOOLONG;
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string LauncherDirectory(const std::string& launcherPath) {
    const auto slash = launcherPath.rfind('/');
    // A bare name such as "demo" lies in the current directory, so its companion path becomes
    // "./demo.BIN".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return launcherPath.substr(0, slash);
}

std::string CompanionFileName(const std::string& launcherPath) {
    std::string name = FileNameOf(launcherPath);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name + kCompanionExtension;
}

std::string CompanionFilePath(const std::string& launcherPath) {
    std::string directory = LauncherDirectory(launcherPath);
    // The root already ends in a slash: "/demo" gives "/demo.BIN", not "//demo.BIN".
    if (directory != "/") directory += '/';
    return directory + CompanionFileName(launcherPath);
}

} // namespace shelfmap
