/*
 * Moves the process's current directory and lists what can be chosen from there, and translates
 * between list entries, drive paths and Linux paths. The current directory is the shared state:
 * MoveToTarget changes it first, and the listing and the directory text are then read from it. An
 * entry's text goes through TargetPlaceOfEntry and back into MoveToTarget. OpenTargetList makes
 * the first move, with fallbacks.
 */
#include "fileops/TargetDirectories.h"

#include "common/Settings.h"
#include "platform/DosDrives.h"
#include "platform/DosFind.h"
#include "platform/DriveTable.h"
#include "platform/ProgramDirectory.h"

#include <algorithm>
#include <filesystem>

namespace shelfmap {
namespace {

constexpr uint8_t kDirectoryAttribute = 0x10;

std::vector<std::string> SubdirectoryEntries() {
    std::vector<std::string> names;
    bool hasParent = false;
    DosFindData found;
    for (int code = DosFindFirst("*.*", kDirectoryAttribute, found); code == 0; code = DosFindNext(found)) {
        // The attribute given to the search admits directories beside ordinary files, so plain
        // files are dropped here.
        if ((found.attributes & kDirectoryAttribute) == 0 || found.name == ".") continue;
        if (found.name == "..") {
            hasParent = true;
            continue;
        }
        names.push_back("[" + found.realName + "]");
    }
    std::sort(names.begin(), names.end());
    // Put in front after sorting, because a name such as "[+a]" would sort before "[..]".
    if (hasParent) names.insert(names.begin(), "[..]");
    return names;
}

} // namespace

int MoveToTarget(const std::string& place, TargetListing& listing) {
    // A failed move returns before the listing is touched, so the caller's old contents stay.
    if (const int error = DosChangeDriveAndDirectory(place); error != 0) return error;
    listing.entries = SubdirectoryEntries();
    for (const std::string& drive : DriveListEntries(Drives()))
        listing.entries.push_back(drive);
    DosGetCurrentDirectory(0, listing.directory, true);
    return 0;
}

std::string TargetPlaceOfEntry(const std::string& entry) {
    // Drives are tried first: "[-a-] /media/x" does not end in a bracket, but a bare "[-a-]" would
    // otherwise be taken for a directory.
    if (const std::string drive = DriveTextOfListEntry(entry); !drive.empty()) return drive;
    if (entry.size() > 2 && entry.front() == '[' && entry.back() == ']')
        return entry.substr(1, entry.size() - 2);
    return {};
}

std::string DrivePathOfLinuxPath(const std::string& linuxPath) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(linuxPath).lexically_normal();
    const Drive* best = nullptr;
    size_t bestDepth = 0;
    for (const Drive& drive : Drives()) {
        const fs::path root = drive.root.lexically_normal();
        const fs::path relative = path.lexically_relative(root);
        // An empty result or a leading ".." means the path lies outside this root. The root itself
        // gives "." and passes.
        if (relative.empty() || *relative.begin() == "..") continue;
        // Depth counts path components: for "/home/me", a drive at "/" has depth 1 and one at
        // "/home" has 2, so the second wins. At equal depth the earlier drive stays.
        const size_t depth = size_t(std::distance(root.begin(), root.end()));
        if (best == nullptr || depth > bestDepth) {
            best = &drive;
            bestDepth = depth;
        }
    }
    if (best == nullptr) return {};
    std::string drivePath = std::string(1, best->letter) + ":";
    for (const fs::path& part : path.lexically_relative(best->root.lexically_normal()))
        if (part != "." && !part.empty()) drivePath += "\\" + part.string();
    // A path equal to the drive's root adds no parts and leaves "c:", which would mean the drive's
    // current directory, so the backslash is added.
    return drivePath.size() == 2 ? drivePath + "\\" : drivePath;
}

// The path is changed in place, so the added backslash stays with the caller even when the move
// fails and a fallback is listed.
int OpenTargetList(std::string& targetPath, TargetListing& listing) {
    if (!targetPath.empty() && targetPath.back() != '\\' && targetPath.size() < kTargetPathMax)
        targetPath += '\\';
    if (MoveToTarget(targetPath, listing) == 0) return 0;
    if (const std::string home = DrivePathOfLinuxPath(ProgramDirectory().string()); !home.empty())
        if (MoveToTarget(home, listing) == 0) return 0;
    const char current = DosGetCurrentDrive();
    // Without a current drive there is no root to try; the nonzero code tells the caller that
    // nothing was listed.
    if (current == 0) return 15;
    return MoveToTarget(std::string(1, current) + ":\\", listing);
}

} // namespace shelfmap
