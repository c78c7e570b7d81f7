#include "platform/MimeApps.h"

#include "platform/DesktopKeyFile.h"
#include "platform/XdgDirectories.h"

#include <set>
#include <string_view>
#include <system_error>

namespace shelfmap {
namespace {

using IdSet = std::set<std::string, std::less<>>;

// Adds the mimeapps.list files of one folder: the desktop-specific ones first.
void AddListsOf(const std::filesystem::path& dir, const std::vector<std::string>& desktops,
                std::vector<std::filesystem::path>& files) {
    for (const auto& desktop : desktops)
        files.push_back(dir / (desktop + "-mimeapps.list"));
    files.push_back(dir / "mimeapps.list");
}

// A desktop file id stands for the file's path below an applications folder with each "/" made a
// "-"; going back, every "-" may have been a folder boundary, so each is tried where a folder of
// that name exists.
bool FindDesktopFile(const std::filesystem::path& dir, std::string_view rest) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir / rest, ec)) return true;
    for (size_t dash = rest.find('-'); dash != std::string_view::npos; dash = rest.find('-', dash + 1)) {
        if (dash == 0 || dash + 1 == rest.size()) continue;
        const auto sub = dir / rest.substr(0, dash);
        if (std::filesystem::is_directory(sub, ec) && FindDesktopFile(sub, rest.substr(dash + 1)))
            return true;
    }
    return false;
}

} // namespace

std::vector<std::filesystem::path> ApplicationsDirectories() {
    std::vector<std::filesystem::path> dirs;
    for (const auto& dir : XdgAllDataDirs())
        dirs.push_back(dir / "applications");
    return dirs;
}

std::vector<std::filesystem::path> MimeAppsListFiles() {
    const auto desktops = XdgCurrentDesktops();
    std::vector<std::filesystem::path> files;
    AddListsOf(XdgConfigHome(), desktops, files);
    for (const auto& dir : XdgConfigDirs())
        AddListsOf(dir, desktops, files);
    for (const auto& dir : ApplicationsDirectories()) {
        AddListsOf(dir, desktops, files);
        files.push_back(dir / "defaults.list");
    }
    return files;
}

bool DesktopFileInstalled(const std::string& desktopId) {
    // An id is a file name; one that climbs out of the folder names no application.
    if (desktopId.empty() || desktopId.find('/') != std::string::npos || desktopId == "." ||
        desktopId == "..")
        return false;
    for (const auto& dir : ApplicationsDirectories())
        if (FindDesktopFile(dir, desktopId)) return true;
    return false;
}

std::string DefaultApplicationOf(const std::string& mimeType) {
    if (mimeType.empty()) return {};
    IdSet removed;                  // taken off the type by the files read so far
    std::vector<std::string> added; // associations in order of preference
    std::string text;
    for (const auto& file : MimeAppsListFiles()) {
        if (!ReadDesktopFile(file, text)) continue;
        // Only the plain mimeapps.list files may add or remove associations; the desktop-specific
        // ones and defaults.list just choose defaults.
        if (file.filename() == "mimeapps.list") {
            for (auto& id : KeyFileList(text, "Removed Associations", mimeType))
                removed.insert(std::move(id));
            for (auto& id : KeyFileList(text, "Added Associations", mimeType))
                if (!removed.contains(id)) added.push_back(std::move(id));
        }
        for (auto& id : KeyFileList(text, "Default Applications", mimeType))
            if (!removed.contains(id) && DesktopFileInstalled(id)) return id;
    }
    for (auto& id : added)
        if (DesktopFileInstalled(id)) return id;
    // Last the associations the installed applications declare themselves, as the desktop has
    // gathered them for each applications folder.
    for (const auto& dir : ApplicationsDirectories()) {
        if (!ReadDesktopFile(dir / "mimeinfo.cache", text)) continue;
        for (auto& id : KeyFileList(text, "MIME Cache", mimeType))
            if (!removed.contains(id) && DesktopFileInstalled(id)) return id;
    }
    return {};
}

} // namespace shelfmap
