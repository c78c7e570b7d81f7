#include "fileops/FileTransfer.h"

#include "common/Cursor.h"
#include "common/FileExists.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Texts.h"
#include "fileops/OperationPaths.h"
#include "platform/DosDrives.h"
#include "platform/DosFile.h"
#include "platform/DosNames.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelfmap {
namespace {

std::string LinuxPathOf(const std::string& path) { return IsDrivePath(path) ? FoundLinuxPath(path) : path; }

// The same file: the same text (as DOS compared paths), or the same file on disk under another
// name (a real name against its alias, a link).
bool SameFile(const std::string& from, const std::string& to, const std::string& fromLinux,
              const std::string& toLinux) {
    if (DosUpper(from) == DosUpper(to)) return true;
    struct stat a {}, b {};
    return stat(fromLinux.c_str(), &a) == 0 && stat(toLinux.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool SameFileRefused(OwnerWindow owner) {
    ShowMessage(owner, LoadText(TextId::SameFile), LoadText(TextId::ErrorCaption), MB_ICONEXCLAMATION);
    return false;
}

bool MayReplace(OwnerWindow owner, const std::string& shownTarget) {
    return ShowMessage(owner, LoadText(TextId::OverwriteExisting) + shownTarget, LoadText(TextId::FileExistsCaption),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CopyFailed(OwnerWindow owner) {
    MessageBeep();
    ShowMessage(owner, LoadText(TextId::CopyFailed), LoadText(TextId::ErrorCaption), MB_ICONSTOP);
}

// The checks before data moves: not onto itself, and an existing target only when the user says
// so. Also resolves both paths.
bool MayTransfer(OwnerWindow owner, const std::string& from, const std::string& to, std::string& fromLinux,
                 std::string& toLinux) {
    fromLinux = LinuxPathOf(from);
    toLinux = LinuxPathOf(to);
    if (SameFile(from, to, fromLinux, toLinux)) return SameFileRefused(owner);
    return !FileExists(to) || MayReplace(owner, to);
}

// The same with Linux paths that name their files exactly: the same text, or the same file.
bool MayTransferReal(OwnerWindow owner, const RealTransfer& t) {
    struct stat a {}, b {};
    if (t.from.empty() || t.to.empty()) return true; // the copy fails on its own
    if (t.from == t.to || (stat(t.from.c_str(), &a) == 0 && stat(t.to.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
                           a.st_ino == b.st_ino))
        return SameFileRefused(owner);
    // As FileExists counts a file: one that can be opened for reading and writing. A read-only
    // target is not asked about; the copy refuses to replace it.
    const bool exists = lstat(t.to.c_str(), &b) == 0 && S_ISREG(b.st_mode) && access(t.to.c_str(), R_OK | W_OK) == 0;
    return !exists || MayReplace(owner, t.shownTarget);
}

// The permissions a newly created file gets: everything the user's file-creation mask allows.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// An existing target that is not a file the user may write (a read-only file, a directory) is
// not replaced behind the user's back: the transfer fails as creating over it would.
bool TargetBlocked(const std::string& toLinux) {
    struct stat status {};
    if (toLinux.empty()) return true;
    return lstat(toLinux.c_str(), &status) == 0 && (!S_ISREG(status.st_mode) || access(toLinux.c_str(), W_OK) != 0);
}

// Gives the copy the source's mode bits and times. The copier owns the copy: a set-user-ID or
// set-group-ID bit would lend it rights the source's owner or group gave, so each stays only
// where the copy's owner or group is the source's.
bool KeepStatus(int fd, const struct stat& source) {
    struct stat copy {};
    if (fstat(fd, &copy) != 0) return false;
    mode_t mode = source.st_mode & 07777;
    if (copy.st_uid != source.st_uid) mode &= ~mode_t(S_ISUID);
    if (copy.st_gid != source.st_gid) mode &= ~mode_t(S_ISGID);
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    return fchmod(fd, mode) == 0 && futimens(fd, times) == 0;
}

// Copies the data into a new file beside the target and gives it the target's name once all of
// it is there. Answers Done, or Failed with the partial file gone (cancelled: without a word).
// With keepStatus the copy takes the source's mode bits and times, as "cp -p" does.
TransferResult CopyData(OwnerWindow owner, const std::string& fromLinux, const std::string& toLinux,
                        bool keepStatus = false) {
    BusyCursor busy;
    const UniqueFd source(open(fromLinux.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat sourceStatus {};
    if (!source.Valid() || fstat(source.Get(), &sourceStatus) != 0 || !S_ISREG(sourceStatus.st_mode) ||
        TargetBlocked(toLinux)) {
        CopyFailed(owner);
        return TransferResult::Failed;
    }
    const size_t slash = toLinux.rfind('/');
    std::string temporary = (slash == std::string::npos ? std::string() : toLinux.substr(0, slash + 1)) +
                            ".shelfmap-copy-XXXXXX";
    const UniqueFd target(mkostemp(temporary.data(), O_CLOEXEC));
    if (!target.Valid()) {
        CopyFailed(owner);
        return TransferResult::Failed;
    }
    fchmod(target.Get(), NewFileMode());

    const uint64_t size = static_cast<uint64_t>(sourceStatus.st_size);
    std::vector<char> buffer(kCopyBlock);
    uint64_t done = 0;
    bool failed = false;
    bool keepGoing = true;
    {
        const std::unique_ptr<Progress> progress = OpenProgress(2);
        progress->SetTitle(LoadText(TextId::CopyingTitle));
        for (;;) {
            const ssize_t n = read(source.Get(), buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failed = true;
                break;
            }
            ssize_t written = 0;
            while (written < n) {
                const ssize_t w = write(target.Get(), buffer.data() + written, size_t(n - written));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) break;
                written += w;
            }
            if (written != n) {
                failed = true;
                break;
            }
            done += uint64_t(n);
            progress->SetPercent(PercentOf(done, size));
            if (n == 0) break;
            if (!progress->Pump()) {
                keepGoing = false;
                break;
            }
        }
        if (keepGoing) keepGoing = progress->PumpAll();
    }
    if (!failed && keepGoing && keepStatus && !KeepStatus(target.Get(), sourceStatus)) failed = true;
    if (!failed && keepGoing && (fsync(target.Get()) != 0 || rename(temporary.c_str(), toLinux.c_str()) != 0))
        failed = true;
    if (failed || !keepGoing) {
        unlink(temporary.c_str());
        if (failed) CopyFailed(owner);
        return TransferResult::Failed;
    }
    return TransferResult::Done;
}

} // namespace

TransferResult CopyDriveFile(OwnerWindow owner, const std::string& from, const std::string& to) {
    std::string fromLinux, toLinux;
    if (!MayTransfer(owner, from, to, fromLinux, toLinux)) return TransferResult::Refused;
    return CopyData(owner, fromLinux, toLinux);
}

TransferResult CopyRealFile(OwnerWindow owner, const RealTransfer& transfer) {
    if (!MayTransferReal(owner, transfer)) return TransferResult::Refused;
    return CopyData(owner, transfer.from, transfer.to, true);
}

namespace {

// A move once its questions are answered: a rename within one file system, else a copy and the
// deletion of the source.
TransferResult MoveData(OwnerWindow owner, const std::string& fromLinux, const std::string& toLinux, bool keepStatus) {
    struct stat fromStatus {};
    if (lstat(fromLinux.c_str(), &fromStatus) != 0 || !S_ISREG(fromStatus.st_mode) || TargetBlocked(toLinux)) {
        CopyFailed(owner);
        return TransferResult::Failed;
    }
    // Within one file system the file only changes its name, and a target the user agreed to
    // replace is replaced in the same step. A read-only source is not moved that way: like any
    // move it must be deleted after the copy, which its read-only attribute refuses.
    const bool readOnlySource = (fromStatus.st_mode & 0222) == 0;
    if (!readOnlySource && rename(fromLinux.c_str(), toLinux.c_str()) == 0) return TransferResult::Done;
    const TransferResult copied = CopyData(owner, fromLinux, toLinux, keepStatus);
    if (copied != TransferResult::Done) return copied;
    if (DosDelete(fromLinux) != 0) {
        MessageBeep();
        ShowMessage(owner, LoadText(TextId::MoveDeleteFailed), LoadText(TextId::ErrorCaption), MB_ICONSTOP);
        return TransferResult::SourceKept;
    }
    return TransferResult::Done;
}

} // namespace

TransferResult MoveDriveFile(OwnerWindow owner, const std::string& from, const std::string& to) {
    std::string fromLinux, toLinux;
    if (!MayTransfer(owner, from, to, fromLinux, toLinux)) return TransferResult::Refused;
    return MoveData(owner, fromLinux, toLinux, false);
}

TransferResult MoveRealFile(OwnerWindow owner, const RealTransfer& transfer) {
    if (!MayTransferReal(owner, transfer)) return TransferResult::Refused;
    return MoveData(owner, transfer.from, transfer.to, true);
}

bool DeleteDriveFile(OwnerWindow owner, const std::string& path) {
    if (DosDelete(path) == 0) return true;
    ShowFailure(owner);
    return false;
}

bool RenameDriveFile(OwnerWindow owner, const std::string& from, const std::string& to) {
    if (DosRename(from, to) == 0) return true;
    ShowFailure(owner);
    return false;
}

} // namespace shelfmap
