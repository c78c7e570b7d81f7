/*
 * Resolves base directories from environment variables, with a fixed default behind each. Single
 * directories go through HomeVariable, which falls back to a folder below HomeDirectory, and lists
 * go through ListVariable, which splits at colons. Both read the environment at every call and
 * check only the form of a path, not whether it exists.
 */
#include "platform/XdgDirectories.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace shelfmap {
namespace {

// An environment variable that is set and not empty.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
}

// Empty parts are dropped, so "a::b" gives "a" and "b", and callers may use front() on a part
// unchecked. The parts are views into text, which must outlive them.
std::vector<std::string_view> SplitColons(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(':', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        // After the last part this is size + 1, which ends the loop.
        start = end + 1;
    }
    return parts;
}

std::filesystem::path HomeVariable(const char* name, const char* belowHome) {
    if (const char* value = NonEmptyEnv(name); value != nullptr && value[0] == '/') return value;
    return HomeDirectory() / belowHome;
}

// Relative entries are dropped one by one, so "/a:b:/c" keeps "/a" and "/c"; the fallback comes in
// only when nothing is left.
std::vector<std::filesystem::path> ListVariable(const char* name, std::string_view fallback) {
    std::vector<std::filesystem::path> dirs;
    if (const char* value = NonEmptyEnv(name)) {
        for (std::string_view part : SplitColons(value))
            if (part.front() == '/') dirs.emplace_back(part);
    }
    // A list of relative names only is as good as no list.
    if (dirs.empty())
        for (std::string_view part : SplitColons(fallback))
            dirs.emplace_back(part);
    return dirs;
}

} // namespace

// Unlike the XDG variables, HOME is accepted without a leading slash.
std::filesystem::path HomeDirectory() {
    if (const char* home = NonEmptyEnv("HOME")) return home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return "/";
}

std::filesystem::path XdgConfigHome() {
    return HomeVariable("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path XdgCacheHome() {
    return HomeVariable("XDG_CACHE_HOME", ".cache");
}

std::vector<std::filesystem::path> XdgConfigDirs() {
    return ListVariable("XDG_CONFIG_DIRS", "/etc/xdg");
}

std::filesystem::path XdgDataHome() {
    return HomeVariable("XDG_DATA_HOME", ".local/share");
}

std::vector<std::filesystem::path> XdgDataDirs() {
    return ListVariable("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

std::vector<std::filesystem::path> XdgAllDataDirs() {
    std::vector<std::filesystem::path> dirs{XdgDataHome()};
    for (auto& dir : XdgDataDirs())
        dirs.push_back(std::move(dir));
    return dirs;
}

std::vector<std::string> XdgCurrentDesktops() {
    std::vector<std::string> names;
    if (const char* value = NonEmptyEnv("XDG_CURRENT_DESKTOP")) {
        for (std::string_view part : SplitColons(value)) {
            std::string name(part);
            // Lowered by hand so that the result doesn't depend on the current locale.
            for (char& c : name)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            names.push_back(std::move(name));
        }
    }
    return names;
}

} // namespace shelfmap
