/*
 * Resolves DOS paths to open directory handles and keeps the process-wide state this rests on: the
 * drive table, the current drive, a chain of open directories per drive letter, and a small cache
 * of listings. ResolveDosPath starts at the root or the drive's current chain and opens one
 * component at a time relative to the one before; a name not found as written is looked up as a
 * DOS name through ListDirectory. Its result can be spelled out by ComponentsOf or made current by
 * MakeCurrentDirectory. The drive table is read on first use. State and cache take no lock, so
 * calls that use them must not overlap.
 */
#include "platform/DosPath.h"

#include "platform/DosDrives.h"
#include "platform/DosErrors.h"
#include "platform/DosNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>

namespace shelfmap {
namespace {

// Identity, links and change time as well, for the status of a directory about to be listed.
constexpr unsigned kStatusFields = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_GID | STATX_INO |
                                   STATX_SIZE | STATX_MTIME | STATX_CTIME;

// --- cached listings -----------------------------------------------------------------------------

// A listing stays usable while its directory keeps identity and times. A directory changed in
// the same clock tick as it was read would keep its times, so listings of directories changed
// less than this long before the read are not kept.
long long g_settleNanoseconds = 2'000'000'000;
constexpr size_t kCachedListings = 16;

// One listing with its key (device and inode) and the two times that must still match before it is
// used again.
struct CachedListing {
    dev_t device;
    ino_t inode;
    statx_timestamp modified;
    statx_timestamp changed;
    ListingPtr listing;
};

// Kept in order of use, most recent first: a hit moves to the front, and beyond kCachedListings
// the last one drops out.
std::vector<CachedListing>& ListingCache() {
    static std::vector<CachedListing> cache;
    return cache;
}

bool SameTime(const statx_timestamp& a, const statx_timestamp& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

long long Nanoseconds(const statx_timestamp& t) {
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

bool IsSettled(const struct statx& dir) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long nowNs = now.tv_sec * 1'000'000'000LL + now.tv_nsec;
    // The later time counts, because setting the modification time back by hand still moves the
    // change time. With the default limit a directory changed 1.5 seconds ago is not settled and
    // one changed 3 seconds ago is; a time in the future never is.
    return nowNs - std::max(Nanoseconds(dir.stx_mtime), Nanoseconds(dir.stx_ctime)) >= g_settleNanoseconds;
}

// Reads the names straight from the kernel in large pieces, as readdir would, but without the
// status and flag calls with which fdopendir checks a descriptor this code has just opened.
int ReadListing(int dirFd, DirectoryListing& listing, const EntriesRead& entriesRead) {
    // Opening "." anew gives a descriptor with its own read position at the first entry. Reading
    // through dirFd would move a position shared by its other users.
    const UniqueFd readFd(openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readFd.Valid()) return DosErrorFromErrno(errno);
    // About 64 KB, kept from listing to listing on the heap: only the threads that list pay for it.
    constexpr size_t kEntries = 64 * 1024 / sizeof(dirent64);
    constexpr size_t kBufferSize = kEntries * sizeof(dirent64);
    static thread_local std::unique_ptr<dirent64[]> pieces;
    // Plain new leaves the array uninitialised, which is enough because only the bytes the kernel
    // reports as written are read.
    if (!pieces) pieces.reset(new dirent64[kEntries]);
    char* const buffer = reinterpret_cast<char*>(pieces.get());
    for (;;) {
        const ssize_t got = getdents64(readFd.Get(), buffer, kBufferSize);
        if (got < 0) {
            // A signal interrupted the call; it is simply made again.
            if (errno == EINTR) continue;
            return DosErrorFromErrno(errno);
        }
        if (got == 0) break;
        for (size_t offset = 0; offset < static_cast<size_t>(got);) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            // Records differ in length, and d_reclen leads to the next one. The step comes before
            // the continue below, which would otherwise stay on "." for ever.
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            listing.realNames.emplace_back(name);
            listing.types.push_back(entry->d_type);
        }
    }
    // At this point realNames and types are complete but dosNames is still empty, so the callback
    // may rely on the first two alone. The real names do not change afterwards, so pointers into
    // them stay good while the listing lives.
    if (entriesRead) entriesRead(listing);
    listing.dosNames = AssignDosNames(listing.realNames);
    return kDosOk;
}

// --- state ---------------------------------------------------------------------------------------

struct DosState {
    bool loaded = false;
    DriveTable drives;
    // 0 when the table holds no drive; a path without a drive letter then gives kDosInvalidDrive.
    char current = 0;
    // Indexed by letter minus 'a'. A chain that is not open means the drive's current directory is
    // its root.
    std::array<DirectoryChain, 26> directories;
    unsigned errorMode = 0;
};

DosState& State() {
    static DosState state;
    return state;
}

DosState& LoadedState() {
    DosState& state = State();
    // UseDriveTable sets loaded through State(), so the table is read once and the reference above
    // already sees the result.
    if (!state.loaded) UseDriveTable(ReadDriveTable());
    return state;
}

char LowerLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Splits the part of a DOS path after its drive: the components between backslashes; a path
// ending in a backslash ends with an empty component. Doubled backslashes count as one.
std::vector<std::string> SplitComponents(std::string_view rest) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The test is <= so that a final backslash still gets its turn: "DIR\" has size 4, gives "DIR"
    // from 0 to 3, then the empty component at 4, and ends with start at 5.
    while (start <= rest.size()) {
        const size_t end = std::min(rest.find('\\', start), rest.size());
        if (end > start || end == rest.size()) parts.emplace_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Both the effective group and the supplementary list are asked once per process, so a later
// change of groups is not noticed.
bool InGroup(gid_t gid) {
    static const gid_t group = getegid();
    if (gid == group) return true;
    static const std::vector<gid_t> groups = [] {
        // The call with size 0 only asks for the count, and the second one fills the list. A
        // failure (-1) is raised to 0 and leaves the list empty.
        std::vector<gid_t> list(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
        if (!list.empty())
            list.resize(
                static_cast<size_t>(std::max(getgroups(static_cast<int>(list.size()), list.data()), 0)));
        return list;
    }();
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

} // namespace

// Builds the index on the first call, under call_once because threads may share a listing;
// dosNames must be complete by then. Entries without a DOS name are left out. Pass the name in
// upper case, as LookupEntry does; -1 means not found.
int64_t DirectoryListing::IndexOfDosName(std::string_view dosName) const {
    std::call_once(indexed_, [this] {
        byDosName_.reserve(dosNames.size());
        for (uint32_t i = 0; i < dosNames.size(); ++i) {
            if (!dosNames[i].empty()) byDosName_.emplace(dosNames[i], i);
        }
    });
    const auto it = byDosName_.find(dosName);
    return it == byDosName_.end() ? -1 : int64_t{it->second};
}

int ListDirectory(int dirFd, bool fresh, ListingPtr& listing, const EntriesRead& entriesRead) {
    struct statx dir {};
    if (statx(dirFd, "", AT_EMPTY_PATH, STATX_INO | STATX_MTIME | STATX_CTIME, &dir) != 0) {
        return DosErrorFromErrno(errno);
    }
    return ListDirectory(dirFd, dir, fresh, listing, entriesRead);
}

// dir must be the status of dirFd itself, with inode and both times filled in, since they decide
// whether a cached listing is used. After a failure listing is empty.
int ListDirectory(int dirFd, const struct statx& dir, bool fresh, ListingPtr& listing,
                  const EntriesRead& entriesRead) {
    const dev_t device = makedev(dir.stx_dev_major, dir.stx_dev_minor);
    auto& cache = ListingCache();
    auto found = std::find_if(cache.begin(), cache.end(), [&](const CachedListing& c) {
        return c.device == device && c.inode == dir.stx_ino;
    });
    if (found != cache.end()) {
        if (!fresh && SameTime(found->modified, dir.stx_mtime) && SameTime(found->changed, dir.stx_ctime)) {
            listing = found->listing;
            // Comes after the listing is copied out, because found points at a different element
            // once the rotation is done.
            std::rotate(cache.begin(), found, found + 1);
            return kDosOk;
        }
        // Dropped also when fresh is asked for and the times still match, so a directory never has
        // two entries in the cache.
        cache.erase(found);
    }
    auto fresher = std::make_shared<DirectoryListing>();
    // Handed over before the names are read: whatever entriesRead starts on them can then rely
    // on the caller holding them, even if working out the DOS names throws.
    listing = fresher;
    if (const int error = ReadListing(dirFd, *fresher, entriesRead); error != kDosOk) {
        // ReadListing fails only before it calls entriesRead, so no work started on the names
        // loses its listing here.
        listing.reset();
        return error;
    }
    if (IsSettled(dir)) {
        // The stored times were taken before the names were read. A change made during the read
        // shows as newer times at the next call, and the listing is then read again.
        cache.insert(cache.begin(),
                     CachedListing{device, dir.stx_ino, dir.stx_mtime, dir.stx_ctime, listing});
        if (cache.size() > kCachedListings) cache.pop_back();
    }
    return kDosOk;
}

long long SetListingSettleTime(long long nanoseconds) {
    const long long previous = g_settleNanoseconds;
    g_settleNanoseconds = nanoseconds;
    // Listings kept under the old limit would otherwise go on being used under the new one.
    ListingCache().clear();
    return previous;
}

// "a:" alone passes as well, so a caller may take path[0] and substr(2), which is then empty,
// without a further check.
bool IsDrivePath(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
}

// An empty name asks for the status of dirFd itself. A link is described as a link, not as its
// target, so S_ISDIR is false even for a link to a directory.
int StatusAt(int dirFd, const char* name, struct statx& status) {
    const int flags = AT_SYMLINK_NOFOLLOW | (name[0] == '\0' ? AT_EMPTY_PATH : 0);
    if (statx(dirFd, name, flags, kStatusFields, &status) != 0) return DosErrorFromErrno(errno);
    return kDosOk;
}

// The name as written wins over an equal DOS name and costs no listing. Use realName and status
// only after kDosOk, as a failed search may have written to them.
int LookupEntry(int dirFd, std::string_view name, std::string& realName, struct statx& status) {
    if (IsUsableEntryName(name)) {
        const std::string asWritten(name);
        const int error = StatusAt(dirFd, asWritten.c_str(), status);
        if (error == kDosOk) {
            realName = asWritten;
            return kDosOk;
        }
        if (error != kDosFileNotFound) return error;
    }
    const std::string dosName = DosUpper(name);
    // The first round may use a cached listing; the second reads the directory again, for a name
    // that was not in the listing or an entry that vanished before its status was asked.
    for (bool fresh : {false, true}) {
        ListingPtr listing;
        if (const int error = ListDirectory(dirFd, fresh, listing); error != kDosOk) {
            // A directory may allow access to its entries but not reading of its names. The DOS
            // name then cannot be worked out and counts as not found.
            return error == kDosAccessDenied ? kDosFileNotFound : error;
        }
        const int64_t index = listing->IndexOfDosName(dosName);
        if (index < 0) continue;
        realName = listing->realNames[static_cast<size_t>(index)];
        const int error = StatusAt(dirFd, realName.c_str(), status);
        if (error == kDosOk) return kDosOk;
    }
    return kDosFileNotFound;
}

// The kernel's mount-root flag is used where it is reported, as it also shows a bind mount from
// the same device. Otherwise the device number is compared with the drive root's. Anything but a
// directory counts as belonging to the drive.
bool IsOtherFileSystem(const struct statx& status, dev_t rootDevice) {
    if (!S_ISDIR(status.stx_mode)) return false;
    if ((status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
        return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    }
    return makedev(status.stx_dev_major, status.stx_dev_minor) != rootDevice;
}

namespace {

// Opens a subdirectory of an open directory named by its real name or, failing that, its DOS
// name. A symbolic link never counts as a directory, nor, on a drive of one file system, a
// directory where another one is mounted.
int OpenSubdirectory(const Drive& drive, dev_t rootDevice, int parentFd, const std::string& name,
                     std::string& realName, UniqueFd& fd) {
    int error = OpenDirectoryAt(parentFd, name.c_str(), fd);
    if (error == kDosOk) {
        realName = name;
    } else if (error == kDosFileNotFound) {
        struct statx status {};
        if (LookupEntry(parentFd, name, realName, status) != kDosOk || !S_ISDIR(status.stx_mode))
            return kDosPathNotFound;
        error = OpenDirectoryAt(parentFd, realName.c_str(), fd);
        // The directory can vanish between lookup and open. A missing component is a missing path,
        // not a missing file.
        if (error != kDosOk) return error == kDosFileNotFound ? kDosPathNotFound : error;
    } else {
        // Too many open files is worth telling as such; anything else means there is no such
        // directory to go to.
        return error == kDosTooManyOpenFiles ? error : kDosPathNotFound;
    }
    // Asked of the open descriptor rather than the name, so the answer is about the very directory
    // opened. If the status cannot be had, the directory is refused.
    if (drive.oneFileSystem) {
        struct statx status {};
        if (StatusAt(fd.Get(), "", status) != kDosOk || IsOtherFileSystem(status, rootDevice))
            return kDosPathNotFound;
    }
    return kDosOk;
}

} // namespace

// The result is the first dir.kept levels of the base chain followed by dir.added; the base loses
// no level here, so a failed call leaves the current directory in place. With a:\X\Y current,
// "a:..\Z" starts with kept 2, lowers it to 1 and adds Z. With lastIsName the last component comes
// back unresolved, as it may be a pattern or a name that does not exist yet; it is empty for
// "a:\".
int ResolveDosPath(std::string_view path, bool lastIsName, DriveDirectory& dir, std::string& lastName) {
    DosState& state = LoadedState();
    lastName.clear();
    char letter = state.current;
    std::string_view rest = path;
    if (IsDrivePath(path)) {
        letter = LowerLetter(path[0]);
        rest = path.substr(2);
    }
    const Drive* drive = DriveOfLetter(letter);
    if (drive == nullptr) return kDosInvalidDrive;

    DirectoryChain* base = nullptr;
    if (!rest.empty() && rest.front() == '\\') {
        rest.remove_prefix(1);
    } else {
        base = CurrentChain(letter);
    }
    // A null chain stands for two cases handled alike: a path with a leading backslash, and a
    // drive whose current directory is its root.
    dir.fromRoot = base == nullptr;
    if (dir.fromRoot) {
        if (const int error = dir.ownChain.OpenRoot(drive->root.string()); error != kDosOk) return error;
        base = &dir.ownChain;
    }
    std::vector<std::string> parts = rest.empty() ? std::vector<std::string>{} : SplitComponents(rest);
    if (lastIsName && !parts.empty()) {
        lastName = parts.back();
        parts.pop_back();
    }
    if (!lastIsName && !parts.empty() && parts.back().empty()) parts.pop_back(); // "a:\DIR\" is a:\DIR

    dir.drive = drive;
    dir.rootDevice = base->RootDevice();
    dir.kept = base->Depth();
    dir.added.clear();
    // The directory reached so far: the last one added, or level kept of the base when none is
    // added.
    const auto current = [&](DirectoryHandle& handle) -> int {
        if (!dir.added.empty()) {
            handle = dir.added.back().second;
            return kDosOk;
        }
        return base->HandleAt(dir.kept, handle);
    };
    for (const std::string& name : parts) {
        if (name.empty()) return kDosPathNotFound;
        if (name == ".") continue;
        if (name == "..") {
            // Takes back an added level first, then a kept one, and stays put at the root. A level
            // is opened before it can be left, so "NOSUCH\..\X" fails at NOSUCH.
            if (!dir.added.empty()) {
                dir.added.pop_back();
            } else if (dir.kept > 0) {
                --dir.kept;
            }
            continue;
        }
        // Refuses '/' among others; with it a single component could lead through several Linux
        // directories.
        if (!IsUsableEntryName(name)) return kDosPathNotFound;
        DirectoryHandle parent;
        if (const int error = current(parent); error != kDosOk) return error;
        std::string realName;
        UniqueFd next;
        if (const int error = OpenSubdirectory(*drive, dir.rootDevice, parent->Get(), name, realName, next);
            error != kDosOk)
            return error;
        // Keeps the name found on disk, not the one typed, so ComponentsOf gives real names.
        dir.added.emplace_back(std::move(realName), MakeDirectoryHandle(std::move(next)));
    }
    return current(dir.handle);
}

// For a path that began at the current directory, the kept names are read from the drive's chain
// as it is now. Call this before that chain changes. Level 0 is the root and has no name.
std::vector<std::string> ComponentsOf(const DriveDirectory& dir) {
    std::vector<std::string> components;
    const DirectoryChain* base = dir.fromRoot ? &dir.ownChain : CurrentChain(dir.drive->letter);
    if (base == nullptr) return components;
    for (size_t level = 1; level <= dir.kept; ++level)
        components.push_back(base->NameAt(level));
    for (const auto& [name, handle] : dir.added)
        components.push_back(name);
    return components;
}

// Uses up dir, whose chain, names and handles are moved out. When dir did not start from the root,
// the drive's chain must be the same as when dir was resolved, or kept would count other levels.
void MakeCurrentDirectory(DriveDirectory& dir) {
    DirectoryChain& chain = LoadedState().directories[static_cast<size_t>(dir.drive->letter - 'a')];
    if (dir.fromRoot) chain = std::move(dir.ownChain);
    // Cut before pushing, since the added levels hang below level kept: a:\X\Y with kept 1 leaves
    // X, and pushing Z makes a:\X\Z.
    chain.Truncate(dir.kept);
    for (auto& [name, handle] : dir.added)
        chain.Push(std::move(name), std::move(handle));
    dir.added.clear();
    if (chain.Depth() == 0) chain = DirectoryChain(); // the root is not held (CurrentChain)
}

// The first class that fits decides, as in the kernel's own check: with mode 0464 the owner gets
// read-only although the group may write. Root could write regardless, so for root a file is
// read-only when no write bit is set at all, as with 0444.
bool IsReadOnlyFile(const struct statx& status) {
    const mode_t mode = status.stx_mode;
    static const uid_t user = geteuid(); // asked once: a system call per entry would cost a find dearly
    if (user == 0) return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (status.stx_uid == user) return (mode & S_IWUSR) == 0;
    if (InGroup(status.stx_gid)) return (mode & S_IWGRP) == 0;
    return (mode & S_IWOTH) == 0;
}

// When the call fails the file system counts as writable.
bool IsReadOnlyFileSystem(int fd) {
    struct statvfs fs {};
    return fstatvfs(fd, &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
}

// The numbers are the bits of DosFind.h. A directory never gets the read-only bit, and everything
// else, links included, gets archive: ".profile" with mode 0444 gives 0x20 + 0x01 + 0x02 = 0x23.
uint8_t DosAttributesOf(const struct statx& status, std::string_view realName, bool readOnlyFileSystem) {
    uint8_t attributes = 0;
    if (S_ISDIR(status.stx_mode)) {
        attributes |= 0x10;
    } else {
        attributes |= 0x20;
        if (readOnlyFileSystem || IsReadOnlyFile(status)) attributes |= 0x01;
    }
    if (!realName.empty() && realName.front() == '.') attributes |= 0x02;
    return attributes;
}

// The pointer leads into the drive table, so do not keep it across UseDriveTable or
// AddSessionDrive, which change the table.
const Drive* DriveOfLetter(char letter) {
    letter = LowerLetter(letter);
    for (const Drive& drive : LoadedState().drives) {
        if (drive.letter == letter) return &drive;
    }
    return nullptr;
}

// Null means either an unknown drive or a current directory at the root; a caller that must tell
// them apart asks DriveOfLetter first.
DirectoryChain* CurrentChain(char letter) {
    const Drive* drive = DriveOfLetter(letter);
    if (drive == nullptr) return nullptr;
    DirectoryChain& chain = LoadedState().directories[static_cast<size_t>(drive->letter - 'a')];
    return chain.IsOpen() ? &chain : nullptr;
}

int CurrentDirectoryHandle(char letter, DirectoryHandle& handle) {
    const Drive* drive = DriveOfLetter(letter);
    if (drive == nullptr) return kDosInvalidDrive;
    if (DirectoryChain* chain = CurrentChain(letter)) return chain->HandleAt(chain->Depth(), handle);
    // This chain ends with the call, so the handle given out has to keep the directory open by
    // itself.
    DirectoryChain root;
    if (const int error = root.OpenRoot(drive->root.string()); error != kDosOk) return error;
    return root.HandleAt(0, handle);
}

// --- public state operations (DosDrives.h) ---------------------------------------------------------

const DriveTable& Drives() {
    return LoadedState().drives;
}

// Everything tied to the old table goes with it: current directories, current drive and cached
// listings.
void UseDriveTable(DriveTable table) {
    DosState& state = State();
    state.loaded = true;
    state.drives = std::move(table);
    for (auto& chain : state.directories)
        chain = DirectoryChain();
    state.current = 0;
    for (const Drive& drive : state.drives) {
        if (drive.letter == 'c') state.current = 'c';
    }
    // Without a drive c the first of the table becomes current; an empty table leaves 0.
    if (state.current == 0 && !state.drives.empty()) state.current = state.drives.front().letter;
    ListingCache().clear();
}

// Drives added by AddSessionDrive stay only if ReadDriveTable returns them.
void ReloadDrives() {
    UseDriveTable(ReadDriveTable());
}

bool AddSessionDrive(Drive drive) {
    drive.letter = LowerLetter(drive.letter);
    if (drive.letter < 'a' || drive.letter > 'z' || DriveOfLetter(drive.letter) != nullptr) return false;
    DosState& state = LoadedState();
    // The first drive with a higher letter marks the place, which keeps a sorted table sorted: d
    // goes into a, c, e before e.
    const auto place = std::find_if(state.drives.begin(), state.drives.end(),
                                    [&drive](const Drive& d) { return d.letter > drive.letter; });
    state.directories[static_cast<size_t>(drive.letter - 'a')] = DirectoryChain();
    state.drives.insert(place, std::move(drive));
    // Current is 0 here only if the table was empty, so the new drive becomes current.
    if (state.current == 0) state.current = state.drives.front().letter;
    return true;
}

const Drive* FindDrive(char letter) {
    return DriveOfLetter(letter);
}

char DosGetCurrentDrive() {
    return LoadedState().current;
}

// Looks at the table alone and not at the disk, so a drive whose root cannot be opened is accepted
// too. An unknown letter changes nothing.
int DosSetCurrentDrive(char letter) {
    const Drive* drive = DriveOfLetter(letter);
    if (drive == nullptr) return kDosInvalidDrive;
    LoadedState().current = drive->letter;
    return kDosOk;
}

unsigned SetErrorMode(unsigned mode) {
    // State() rather than LoadedState(), so setting the mode does not cause the drive table to be
    // read.
    DosState& state = State();
    const unsigned previous = state.errorMode;
    state.errorMode = mode;
    return previous;
}

} // namespace shelfmap
