/*
 * Keeps one temporary home directory in a global, so a process has one home at a time and each
 * Enter needs its Leave before the next.
 */
#include "support/TempHome.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace shelfmap::test {
namespace {
std::filesystem::path g_home;
}

void TempHome::Enter() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shelfmap-test-XXXXXX").string();
    // mkdtemp creates the directory and writes its name over the X characters, which is why
    // pattern is a mutable string.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    g_home = pattern;
    setenv("SHELFMAP_HOME", g_home.c_str(), 1);
}

void TempHome::Leave() {
    if (g_home.empty()) return;
    std::error_code ec;
    // Tests may leave read-only files or directories behind; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(
             g_home, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Setting permissions follows a symlink and would change its target, which may lie outside
        // the home.
        if (!it->is_symlink())
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    // The error code overload keeps a failed removal from throwing; the variable and the path are
    // cleared either way.
    std::filesystem::remove_all(g_home, ec);
    unsetenv("SHELFMAP_HOME");
    g_home.clear();
}

std::filesystem::path TempHome::Path() {
    return g_home;
}

std::filesystem::path TempHome::MakeDir(const std::string& name) {
    auto dir = g_home / name;
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path SourcePath(const std::string& relative) {
    return std::filesystem::path(SHELFMAP_SOURCE_DIR) / relative;
}

} // namespace shelfmap::test
