/*
 * Turns a drive letter into the place a volume is read from, and later turns that recorded place
 * back into a drive letter. One direction resolves the drive's root and climbs to the mount point
 * above it; the other checks that the directory is still there, then reuses a drive rooted at it
 * or sets one up for the session. Failures come back as empty values, with a problem text where
 * the caller passes a string for it.
 */
#include "scan/VolumeSource.h"

#include "catalog/Catalog.h"
#include "common/Texts.h"
#include "platform/DosDrives.h"
#include "scan/AddDiskSteps.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

} // namespace

std::string FileSystemRootOf(const std::string& directory) {
    struct stat info {};
    if (directory.empty() || ::stat(directory.c_str(), &info) != 0) return {};
    fs::path root = fs::path(directory).lexically_normal();
    // Up the tree while the parent is on the same device: the last one is where it is mounted.
    while (root.has_relative_path()) {
        // With /home mounted on its own, /home/me/photos climbs to /home/me and then /home, and
        // stops there because / bears another device number. A parent that cannot be examined ends
        // the climb too.
        const fs::path parent = root.parent_path();
        struct stat above {};
        if (::stat(parent.c_str(), &above) != 0 || above.st_dev != info.st_dev) break;
        root = parent;
    }
    std::string text = root.string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

VolumeSource SourceOfDrive(char letter) {
    const Drive* drive = FindDrive(letter);
    if (drive == nullptr) return {};
    std::error_code ec;
    const fs::path root = fs::canonical(drive->root, ec);
    if (ec) return {};
    VolumeSource source;
    source.path = root.string();
    source.fileSystem = FileSystemRootOf(source.path);
    // Either both paths are filled or the result is empty; a path without its file system is not
    // handed out.
    if (source.fileSystem.empty()) return {};
    return source;
}

char DriveForDirectory(const std::string& directory, const std::string& label, std::string& problem) {
    for (const Drive& drive : Drives()) {
        // Compares the directories themselves, not their spelling, so a drive rooted at a symbolic
        // link to the directory matches too. A root that cannot be examined counts as no match and
        // the search goes on.
        std::error_code same;
        if (fs::equivalent(drive.root, directory, same)) return drive.letter;
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        if (FindDrive(c) != nullptr) continue;
        Drive drive;
        drive.letter = c;
        drive.root = directory;
        drive.label = label;
        // A letter that is refused does not end the search: the next free one is tried.
        if (AddSessionDrive(drive)) return c;
    }
    problem = directory + LoadText(TextId::NoFreeLetter);
    return 0;
}

std::string VolumeDriveNow(const Catalog& catalog, const VolumeRecord& volume, std::string& problem) {
    const VolumeSource source = catalog.Extensions().Source(volume);
    if (!catalog.longNames || !source.Known()) return FieldText(volume.drive);
    if (!IsDirectory(source.path)) {
        problem = SourceGoneText(source);
        return {};
    }
    // A folder has no label: the volume's own is what the wrong-disk check expects there. A whole
    // file system is checked against the label it bears.
    const std::string label = FieldText(volume.label);
    // A folder volume whose label is just the unlabelled text passes an empty label on, so that
    // its drive is not named with that text.
    const bool labelled = source.IsFolder() && label != UnlabelledText();
    const char letter = DriveForDirectory(source.path, labelled ? label : std::string(), problem);
    // With 0 the problem text has already been filled by DriveForDirectory.
    return letter != 0 ? std::string{letter, ':'} : std::string();
}

std::string SourceGoneText(const VolumeSource& source) {
    return LoadText(source.IsFolder() ? TextId::SourceFolderGone : TextId::SourceFileSystemGone) +
           source.path + LoadText(TextId::SourceGoneRest);
}

} // namespace shelfmap
