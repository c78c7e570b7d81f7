/*
 * Implements DOS file handles and the path operations rename, delete and attributes on Linux
 * system calls. Place turns a DOS or Linux path into a directory descriptor, a name and the
 * entry's status, and the path operations check that result by DOS rules before they act through
 * the *at calls. OpenChecked then opens the entry and looks at the opened file again, because it
 * may have changed since Place saw it. A DosFile holds one descriptor, and Open, OpenFound and
 * Create close it before anything else, so after a failure the object is closed rather than still
 * on its former file.
 */
#include "platform/DosFile.h"

#include "platform/DosErrors.h"
#include "platform/DosNames.h"
#include "platform/DosPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

namespace shelfmap {
namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
// One GiB per system call, which fits ssize_t even where that has 32 bits.
constexpr size_t kMaxTransfer = size_t{1} << 30;

// Where a path's entry lives: an open directory and the name in it. For a Linux path the
// directory is the process's working directory and the name the whole path.
struct EntryPlace {
    // Keeps the directory open for as long as dirFd is used; dirFd is only a copy of its number.
    // Null for a Linux path.
    DirectoryHandle dir;
    int dirFd = AT_FDCWD;
    std::string name;
    char drive = 0;                 // 0 for a Linux path
    bool isDirectoryItself = false; // "a:\", "a:\DIR\", "a:.."
    // False with a filled-in name means the entry is missing but its directory was found, which is
    // what Create and the target of a rename need.
    bool exists = false;
    struct statx status {};

    bool IsRegular() const { return exists && S_ISREG(status.stx_mode); }
    bool IsDirectory() const { return isDirectoryItself || (exists && S_ISDIR(status.stx_mode)); }
    bool IsReadOnly() const { return IsReadOnlyFile(status) || IsReadOnlyFileSystem(dirFd); }
    // On a drive nothing is followed; a Linux path is the user's own and resolves normally.
    int NoFollow() const { return drive != 0 ? O_NOFOLLOW : 0; }
};

// Success does not mean that the entry exists: callers must look at isDirectoryItself and exists.
// When isDirectoryItself is set, name stays empty and status unfilled, so that flag has to be
// tested before either is used.
int Place(const std::string& path, EntryPlace& place) {
    if (path.empty()) return kDosFileNotFound;
    if (!IsDrivePath(path)) {
        place.name = path;
        // Flags of 0 follow symbolic links, so the status describes the file a link leads to.
        if (statx(AT_FDCWD, path.c_str(), 0,
                  STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_SIZE | STATX_MTIME,
                  &place.status) == 0) {
            place.exists = true;
        } else if (errno != ENOENT) {
            return errno == ENOTDIR ? kDosPathNotFound : DosErrorFromErrno(errno);
        } else {
            // The entry is missing, and DOS has separate codes for a missing file and a missing
            // directory, so the parent is examined: "docs/new.txt" checks "docs/", "/new.txt"
            // checks "/", and a bare name checks ".".
            struct stat parent {};
            const std::string dir =
                path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/') + 1);
            if (stat(dir.c_str(), &parent) != 0 || !S_ISDIR(parent.st_mode)) return kDosPathNotFound;
        }
        return kDosOk;
    }
    DriveDirectory dir;
    std::string last;
    if (const int error = ResolveDosPath(path, true, dir, last); error != kDosOk) return error;
    place.drive = dir.drive->letter;
    // The handle moves into place before its descriptor is taken, so the number remains valid
    // after the local dir is gone.
    place.dir = std::move(dir.handle);
    place.dirFd = place.dir->Get();
    if (last.empty() || last == "." || last == "..") {
        place.isDirectoryItself = true;
        return kDosOk;
    }
    if (!IsUsableEntryName(last)) return kDosPathNotFound;
    std::string realName;
    const int error = LookupEntry(place.dirFd, last, realName, place.status);
    if (error == kDosOk) {
        place.exists = true;
        place.name = realName;
        // A mount point inside a one-file-system drive is not part of the drive.
        if (dir.drive->oneFileSystem && IsOtherFileSystem(place.status, dir.rootDevice))
            return kDosFileNotFound;
    } else if (error == kDosFileNotFound) {
        // Kept as typed, since this is the name under which a new entry would be created.
        place.name = last;
    } else {
        return error;
    }
    return kDosOk;
}

std::string BaseName(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Opens an entry that Place found and checked; a file swapped for something else meanwhile is
// refused as well.
int OpenChecked(const EntryPlace& place, int flags, UniqueFd& fd) {
    // O_NONBLOCK keeps the open from waiting for a partner if the entry is a pipe by now. The mode
    // 0666, reduced by the umask, matters only when O_CREAT makes a new file.
    const int opened =
        openat(place.dirFd, place.name.c_str(), flags | place.NoFollow() | O_NONBLOCK | O_CLOEXEC, 0666);
    // With O_NOFOLLOW, ELOOP means the name is a symbolic link; that counts as a refusal here, not
    // as the bad path DosErrorFromErrno would report.
    if (opened < 0) return errno == ELOOP ? kDosAccessDenied : DosErrorFromErrno(errno);
    UniqueFd file(opened);
    struct stat status {};
    if (fstat(file.Get(), &status) != 0) return DosErrorFromErrno(errno);
    if (!S_ISREG(status.st_mode)) return kDosAccessDenied;
    const int statusFlags = fcntl(file.Get(), F_GETFL);
    // The flag was only needed for the open; reads and writes then run in normal blocking mode.
    if (statusFlags >= 0) fcntl(file.Get(), F_SETFL, statusFlags & ~O_NONBLOCK);
    fd = std::move(file);
    return kDosOk;
}

} // namespace

int DosFile::Open(const std::string& path, int mode) {
    Close();
    int flags = 0;
    // Only the low three bits choose the access, so a mode of 0x42 is treated as 2; higher bits
    // are ignored.
    switch (mode & 0x07) {
    case kOpenRead:
        flags = O_RDONLY;
        break;
    case kOpenWrite:
        flags = O_WRONLY;
        break;
    case kOpenReadWrite:
        flags = O_RDWR;
        break;
    default:
        return kDosInvalidAccess;
    }
    EntryPlace place;
    if (const int error = Place(path, place); error != kDosOk) return error;
    if (place.IsDirectory()) return kDosAccessDenied;
    if (!place.exists) return kDosFileNotFound;
    if (!place.IsRegular()) return kDosAccessDenied;
    if (flags != O_RDONLY && place.IsReadOnly()) return kDosAccessDenied;
    return OpenChecked(place, flags, fd_);
}

int DosFile::OpenFound(char drive, const std::string& realName, bool sizeShown) {
    Close();
    if (drive == 0) drive = DosGetCurrentDrive();
    // The name goes straight to openat, so a slash in it would reach outside the current
    // directory.
    if (realName.empty() || realName.find('/') != std::string::npos) return kDosFileNotFound;
    EntryPlace place;
    if (const int error = CurrentDirectoryHandle(drive, place.dir); error != kDosOk) return error;
    place.dirFd = place.dir->Get();
    place.name = realName;
    // NoFollow depends on this letter: left at 0, OpenChecked would treat the entry as a Linux
    // path and follow a link.
    place.drive = drive;
    if (!sizeShown) return OpenChecked(place, O_RDONLY, fd_);
    // O_NONBLOCK stays: it changes nothing for a regular file, and an entry swapped for a pipe
    // meanwhile then cannot hold the walk.
    const int opened = openat(place.dirFd, realName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) return errno == ELOOP ? kDosAccessDenied : DosErrorFromErrno(errno);
    fd_.Reset(opened);
    return kDosOk;
}

int DosFile::Create(const std::string& path) {
    Close();
    EntryPlace place;
    if (const int error = Place(path, place); error != kDosOk) return error;
    if (place.IsDirectory()) return kDosAccessDenied;
    // Must come before the open, because O_TRUNC empties an existing file at once.
    if (place.exists && (!place.IsRegular() || place.IsReadOnly())) return kDosAccessDenied;
    return OpenChecked(place, O_RDWR | O_CREAT | O_TRUNC, fd_);
}

int DosFile::Read(void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    if (!fd_.Valid()) return kDosInvalidHandle;
    auto* bytes = static_cast<char*>(buffer);
    // A single read may return less than asked, so the loop goes on until count is reached or the
    // file ends. The end of the file is no error: the caller sees it as done below count. After a
    // failure, done still tells how much arrived.
    while (done < count) {
        const size_t want = std::min<size_t>(count - done, kMaxTransfer);
        const ssize_t n = ::read(fd_.Get(), bytes + done, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return DosErrorFromErrno(errno);
        }
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
    }
    return kDosOk;
}

int DosFile::Write(const void* buffer, uint32_t count, uint32_t& done) {
    done = 0;
    if (!fd_.Valid()) return kDosInvalidHandle;
    // A DOS write of zero bytes sets the file's length to the current position, cutting it or
    // extending it.
    if (count == 0) {
        const off_t here = lseek(fd_.Get(), 0, SEEK_CUR);
        if (here < 0 || ftruncate(fd_.Get(), here) != 0) return DosErrorFromErrno(errno);
        return kDosOk;
    }
    const auto* bytes = static_cast<const char*>(buffer);
    while (done < count) {
        const size_t want = std::min<size_t>(count - done, kMaxTransfer);
        const ssize_t n = ::write(fd_.Get(), bytes + done, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            // As in DOS, a full disk is reported as success with done below count, and so is an
            // error after some bytes were written. Callers must compare done with count.
            if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT || done > 0) break; // short write
            return DosErrorFromErrno(errno);
        }
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
    }
    return kDosOk;
}

int DosFile::Seek(int32_t offset, int origin, uint32_t& position) {
    if (!fd_.Valid()) return kDosInvalidHandle;
    int whence = SEEK_SET;
    switch (origin) {
    case kSeekFromStart:
        whence = SEEK_SET;
        break;
    case kSeekFromCurrent:
        whence = SEEK_CUR;
        break;
    case kSeekFromEnd:
        whence = SEEK_END;
        break;
    default:
        return kDosSeekError;
    }
    const off_t result = lseek(fd_.Get(), offset, whence);
    if (result < 0) return errno == EBADF ? kDosInvalidHandle : kDosSeekError;
    // DOS positions have 32 bits, so one past 4294967295 is reported as that value, while the file
    // itself stands where lseek put it.
    constexpr off_t kMax = std::numeric_limits<uint32_t>::max();
    position = static_cast<uint32_t>(result > kMax ? kMax : result);
    return kDosOk;
}

int DosFile::Close() {
    // Closing a file that is not open gives an error code but does no harm; the opening methods
    // ignore it.
    if (!fd_.Valid()) return kDosInvalidHandle;
    if (fd_.Reset() != 0) return DosErrorFromErrno(errno);
    return kDosOk;
}

int DosRename(const std::string& from, const std::string& to) {
    if (IsDrivePath(from) != IsDrivePath(to)) return kDosNotSameDevice;
    // Both paths have a drive letter at this point; setting bit 0x20 ignores case, so "a:X" to
    // "A:Y" stays on one drive.
    if (IsDrivePath(from) && (from[0] | 0x20) != (to[0] | 0x20)) return kDosNotSameDevice;
    EntryPlace source, target;
    if (const int error = Place(from, source); error != kDosOk) return error;
    if (source.isDirectoryItself) return kDosAccessDenied;
    if (!source.exists) return kDosFileNotFound;
    if (const int error = Place(to, target); error != kDosOk) return error;
    if (target.isDirectoryItself || target.exists) return kDosAccessDenied; // DOS never replaces
    if (target.drive != 0 && !IsUsableEntryName(target.name)) return kDosPathNotFound;
    // RENAME_NOREPLACE makes the kernel refuse if a target has appeared since Place looked; the
    // EEXIST below then gives the same code as that earlier check.
    if (renameat2(source.dirFd, source.name.c_str(), target.dirFd, target.name.c_str(), RENAME_NOREPLACE) ==
        0) {
        return kDosOk;
    }
    if (errno == EEXIST) return kDosAccessDenied;
    // These two errors mean that the flag or the call is not supported; any other is a real
    // failure and must not lead to the plain rename.
    if (errno != EINVAL && errno != ENOSYS) return DosErrorFromErrno(errno);
    // A file system that cannot refuse to replace; the target was checked above.
    if (renameat(source.dirFd, source.name.c_str(), target.dirFd, target.name.c_str()) == 0) return kDosOk;
    return DosErrorFromErrno(errno);
}

int DosDelete(const std::string& path) {
    EntryPlace place;
    if (const int error = Place(path, place); error != kDosOk) return error;
    if (place.IsDirectory()) return kDosAccessDenied;
    if (!place.exists) return kDosFileNotFound;
    // Linux lets a file be unlinked whatever its own write bits say, so the DOS protection of
    // read-only files has to be enforced here.
    if (place.IsRegular() && place.IsReadOnly()) return kDosAccessDenied;
    if (unlinkat(place.dirFd, place.name.c_str(), 0) != 0) return DosErrorFromErrno(errno);
    return kDosOk;
}

int DosGetAttributes(const std::string& path, uint8_t& attributes) {
    EntryPlace place;
    if (const int error = Place(path, place); error != kDosOk) return error;
    if (place.isDirectoryItself) {
        attributes = 0x10;
        return kDosOk;
    }
    if (!place.exists) return kDosFileNotFound;
    // For a Linux path, name holds the whole path, so only its last component is passed on.
    attributes = DosAttributesOf(place.status, BaseName(place.name), IsReadOnlyFileSystem(place.dirFd));
    return kDosOk;
}

int DosSetAttributes(const std::string& path, uint8_t attributes) {
    // Bit 0x10 is the one DosGetAttributes reports for a directory; neither it nor 0x08 can be
    // given to an entry.
    if ((attributes & 0x18) != 0) return kDosAccessDenied;
    EntryPlace place;
    if (const int error = Place(path, place); error != kDosOk) return error;
    if (place.isDirectoryItself) return kDosAccessDenied;
    if (!place.exists) return kDosFileNotFound;
    // fchmodat without flags follows a link and would change the file behind it.
    if (S_ISLNK(place.status.stx_mode)) return kDosAccessDenied;
    mode_t mode = place.status.stx_mode & 07777;
    // Setting bit 0x01 removes write permission for everyone, 0664 becoming 0444; clearing it
    // gives write permission back to the owner only, 0444 becoming 0644. Other accepted bits have
    // no effect.
    mode = (attributes & 0x01) != 0 ? (mode & ~kWriteBits) : (mode | S_IWUSR);
    if (fchmodat(place.dirFd, place.name.c_str(), mode, 0) != 0) return DosErrorFromErrno(errno);
    return kDosOk;
}

bool DosFileExists(const std::string& path) {
    if (path.empty()) return false;
    DosFile file;
    // Tests for a file that opens for reading and writing, so a directory or a read-only file
    // gives false.
    return file.Open(path, kOpenReadWrite) == kDosOk && file.Close() == kDosOk;
}

} // namespace shelfmap
