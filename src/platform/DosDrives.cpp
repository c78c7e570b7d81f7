/*
 * Answers DOS-style requests about drives: changing and naming the current directory, disk space,
 * volume labels and the Linux path behind a DOS path. Requests that take a letter read 0 as the
 * current drive and look the drive up before they touch the disk; requests that take a path leave
 * its parsing to ResolveDosPath and act only once that has succeeded. Output arguments are written
 * after the last check that can fail, so a caller's value survives an error. KeepCurrentPlace is
 * built on the same calls: it saves full paths and changes back to them when it is destroyed.
 */
#include "platform/DosDrives.h"

#include "platform/DosErrors.h"
#include "platform/DosNames.h"
#include "platform/DosPath.h"
#include "platform/MountTable.h"

#include <fcntl.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace shelfmap {
namespace {

constexpr uint32_t kBytesPerSector = 512;

// For 512-byte sectors, 8 per cluster, ab is 4096 and kMax / ab is 524287: 524287 clusters still
// give 2147479552, one more gives the cap.
int32_t ClampedProduct(uint64_t a, uint64_t b, uint64_t c) {
    constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
    // Each factor fits 32 bits; a * b * c may not fit 64, so stop as soon as it passes kMax.
    const uint64_t ab = a * b;
    // Dividing kMax instead of multiplying by c keeps the test itself from overflowing; the ab !=
    // 0 part guards the division.
    if (ab != 0 && c > kMax / ab) return static_cast<int32_t>(kMax);
    return static_cast<int32_t>(std::min(ab * c, kMax));
}

uint32_t Clamp32(uint64_t value) {
    return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

// Setting bit 0x20 turns 'A'..'Z' into 'a'..'z' and leaves lower case alone, so "A:\DIR" gives
// 'a'.
char DriveLetterOf(const std::string& path) {
    return IsDrivePath(path) ? static_cast<char>(path[0] | 0x20) : DosGetCurrentDrive();
}

// The DOS names of the path of a drive's current directory below its root, found from the real
// names in the listing of each directory on the way.
std::string DosFormOf(DirectoryChain& chain) {
    std::string path;
    DirectoryHandle parent;
    // A root that cannot be opened only costs the DOS names: without a parent to list, the levels
    // below appear under their real names.
    if (chain.HandleAt(0, parent) != kDosOk) parent.reset();
    for (size_t level = 1; level <= chain.Depth(); ++level) {
        const std::string& realName = chain.NameAt(level);
        std::string dosName = realName;
        ListingPtr listing;
        if (parent && ListDirectory(parent->Get(), false, listing) == kDosOk) {
            auto it = std::find(listing->realNames.begin(), listing->realNames.end(), realName);
            if (it != listing->realNames.end()) {
                // The two lists of a listing run in parallel, so the index of the real name also
                // finds its DOS name; an empty one leaves the real name standing.
                const std::string& known =
                    listing->dosNames[static_cast<size_t>(it - listing->realNames.begin())];
                if (!known.empty()) dosName = known;
            }
        }
        path += "\\" + dosName;
        // Levels that have let go of their handle are opened here only for the way down, not
        // held again: the chain keeps the handles a walk up will need.
        DirectoryHandle next = chain.HeldAt(level);
        if (!next && parent) {
            UniqueFd fd;
            if (OpenDirectoryAt(parent->Get(), realName.c_str(), fd) == kDosOk)
                next = MakeDirectoryHandle(std::move(fd));
        }
        // This level becomes the directory in which the next name is looked up. If it could not be
        // opened, parent is null and real names are used until a level that still holds its
        // handle.
        parent = std::move(next);
    }
    return path;
}

} // namespace

// The new directory is resolved into a local first and made current only when that succeeded, so a
// failed change leaves the drive where it was.
int DosChangeDirectory(const std::string& path) {
    if (path.empty()) return kDosPathNotFound;
    DriveDirectory dir;
    std::string unused;
    if (const int error = ResolveDosPath(path, false, dir, unused); error != kDosOk) return error;
    MakeCurrentDirectory(dir);
    return kDosOk;
}

int DosChangeDriveAndDirectory(const std::string& path) {
    if (const int error = DosChangeDirectory(path); error != kDosOk) return error;
    // For a path without a drive letter this sets the current drive to itself.
    return DosSetCurrentDrive(DriveLetterOf(path));
}

// Saves real names, which DosChangeDirectory resolves as well. A drive that cannot be named leaves
// its string empty, and the destructor then skips it.
KeepCurrentPlace::KeepCurrentPlace(char otherDrive) {
    const char drive = DosGetCurrentDrive();
    if (drive != 0) DosGetCurrentDirectory(drive, directory_, true);
    // Drive letters are compared in lower case; without this, 'C' would not be recognized as the
    // current drive c and would be saved a second time.
    if (otherDrive >= 'A' && otherDrive <= 'Z') otherDrive = static_cast<char>(otherDrive - 'A' + 'a');
    if (otherDrive != 0 && otherDrive != drive) DosGetCurrentDirectory(otherDrive, otherDirectory_, true);
}

KeepCurrentPlace::~KeepCurrentPlace() {
    // The other drive goes first and without becoming current; the last call then restores both
    // the directory and the current drive.
    if (!otherDirectory_.empty()) DosChangeDirectory(otherDirectory_);
    if (!directory_.empty()) DosChangeDriveAndDirectory(directory_);
}

int DosGetCurrentDirectory(char letter, std::string& path, bool realNames) {
    if (letter == 0) letter = DosGetCurrentDrive();
    const Drive* drive = FindDrive(letter);
    if (drive == nullptr) return kDosInvalidDrive;
    const std::string prefix = std::string(1, drive->letter) + ":";
    DirectoryChain* chain = CurrentChain(drive->letter);
    std::string named = prefix;
    if (realNames) {
        for (size_t level = 1; chain != nullptr && level <= chain->Depth(); ++level)
            named += "\\" + chain->NameAt(level);
    } else {
        // A drive whose root is missing has no current directory to name.
        DirectoryHandle current;
        if (const int error = CurrentDirectoryHandle(drive->letter, current); error != kDosOk) return error;
        if (chain != nullptr) named += DosFormOf(*chain);
    }
    // Nothing was added below the drive, so this is its root: "a:" alone would mean the current
    // directory, "a:\" names the root.
    if (named.size() == prefix.size()) named += "\\";
    path = std::move(named);
    return kDosOk;
}

int32_t DiskSpace::TotalBytes() const {
    return ClampedProduct(bytesPerSector, sectorsPerCluster, totalClusters);
}
int32_t DiskSpace::FreeBytes() const {
    return ClampedProduct(bytesPerSector, sectorsPerCluster, freeClusters);
}

int DosGetDiskFree(char letter, DiskSpace& space) {
    if (letter == 0) letter = DosGetCurrentDrive();
    const Drive* drive = FindDrive(letter);
    if (drive == nullptr) return kDosInvalidDrive;
    struct statvfs fs {};
    if (statvfs(drive->root.c_str(), &fs) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? kDosPathNotFound : DosErrorFromErrno(errno);
    }
    // statvfs counts f_blocks and f_bavail in units of f_frsize; f_bsize stands in when a file
    // system leaves that at 0.
    const uint64_t unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
    // One block becomes one cluster, so the block counts serve as cluster counts: 4096 bytes give
    // 8 sectors of 512. A block that is no whole number of sectors becomes a single sector of its
    // own size.
    if (unit >= kBytesPerSector && unit % kBytesPerSector == 0) {
        space.bytesPerSector = kBytesPerSector;
        space.sectorsPerCluster = Clamp32(unit / kBytesPerSector);
    } else {
        space.bytesPerSector = Clamp32(unit);
        space.sectorsPerCluster = 1;
    }
    space.totalClusters = Clamp32(fs.f_blocks);
    space.freeClusters = Clamp32(fs.f_bavail);
    constexpr uint64_t kMax64 = std::numeric_limits<int64_t>::max();
    const auto bytes = [&](uint64_t blocks) {
        // Comparing unit with kMax64 / blocks finds an overflow before the multiplication; the
        // zero test comes first because of the division.
        return static_cast<int64_t>(blocks != 0 && unit > kMax64 / blocks ? kMax64 : blocks * unit);
    };
    space.realTotalBytes = bytes(fs.f_blocks);
    space.realFreeBytes = bytes(fs.f_bavail);
    return kDosOk;
}

namespace {
// The label of a drive as given (dosForm false) or in the DOS form; the drive table's label
// wins over the file system's when the table gives one that has a DOS form at all.
int VolumeLabelOf(char letter, std::string& label, bool dosForm) {
    if (letter == 0) letter = DosGetCurrentDrive();
    const Drive* drive = FindDrive(letter);
    if (drive == nullptr) return kDosInvalidDrive;
    // The descriptor is only a probe: it lets a missing root come back as an error of its own
    // instead of as a drive without a label.
    UniqueFd root(open(drive->root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root.Valid())
        return errno == ENOENT || errno == ENOTDIR ? kDosPathNotFound : DosErrorFromErrno(errno);
    std::string given = drive->label;
    if (DosLabelForm(given).empty()) given = FileSystemLabelAt(drive->root);
    std::string found = DosLabelForm(given);
    // The DOS form decides even when the label is wanted as given, so both public functions agree
    // on whether a drive has one.
    if (found.empty()) return kDosNoMoreFiles;
    label = dosForm ? found : given;
    return kDosOk;
}
} // namespace

int DosGetVolumeLabel(char letter, std::string& label) {
    return VolumeLabelOf(letter, label, true);
}

int DosGetRealVolumeLabel(char letter, std::string& label) {
    return VolumeLabelOf(letter, label, false);
}

int DosPathToLinuxPath(const std::string& path, std::string& linuxPath) {
    DriveDirectory dir;
    std::string last;
    if (const int error = ResolveDosPath(path, true, dir, last); error != kDosOk) return error;
    std::filesystem::path result = dir.drive->root;
    const std::vector<std::string> components = ComponentsOf(dir);
    for (const std::string& name : components)
        result /= name;
    // ResolveDosPath leaves a final ".." in last, so it is applied here: below DIR\SUB it gives
    // DIR, and at the root, where there are no components, it stays at the root.
    if (last == "..") {
        result = components.empty() ? result : result.parent_path();
    } else if (!last.empty() && last != ".") {
        if (!IsUsableEntryName(last)) return kDosPathNotFound;
        // If the lookup does not succeed, the name is appended as typed, which lets a caller ask
        // for the path of a file it is about to create.
        std::string realName;
        struct statx status {};
        result /= LookupEntry(dir.Fd(), last, realName, status) == kDosOk ? realName : last;
    }
    linuxPath = result.string();
    return kDosOk;
}

} // namespace shelfmap
