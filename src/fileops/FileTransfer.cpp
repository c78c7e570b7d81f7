#include "fileops/FileTransfer.h"

#include "common/Cursor.h"
#include "common/FileExists.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Texts.h"
#include "fileops/OperationTexts.h"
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

std::string LinuxPathOf(const std::string& path) {
    if (!IsDrivePath(path)) return path;
    std::string linuxPath;
    return DosPathToLinuxPath(path, linuxPath) == 0 ? linuxPath : std::string();
}

// The same file: the same text (as DOS compared paths), or the same file on disk under another
// name (a real name against its alias, a link).
bool SameFile(const std::string& from, const std::string& to, const std::string& fromLinux,
              const std::string& toLinux) {
    if (DosUpper(from) == DosUpper(to)) return true;
    struct stat a {}, b {};
    return stat(fromLinux.c_str(), &a) == 0 && stat(toLinux.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

void CopyFailed(OwnerWindow owner) {
    MessageBeep();
    ShowMessage(owner, LoadText(kCopyFailedText), LoadText(kErrorCaption), MB_ICONSTOP);
}

// The checks before data moves: not onto itself, and an existing target only when the user says
// so. Also resolves both paths.
bool MayTransfer(OwnerWindow owner, const std::string& from, const std::string& to, std::string& fromLinux,
                 std::string& toLinux) {
    fromLinux = LinuxPathOf(from);
    toLinux = LinuxPathOf(to);
    if (SameFile(from, to, fromLinux, toLinux)) {
        ShowMessage(owner, LoadText(kSameFileText), LoadText(kErrorCaption), MB_ICONEXCLAMATION);
        return false;
    }
    if (FileExists(to) &&
        ShowMessage(owner, LoadText(kOverwriteText) + to, LoadText(kFileExistsCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    return true;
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

// Copies the data into a new file beside the target and gives it the target's name once all of
// it is there. Answers Done, or Failed with the partial file gone (cancelled: without a word).
TransferResult CopyData(OwnerWindow owner, const std::string& fromLinux, const std::string& toLinux) {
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
        progress->SetTitle(LoadText(kCopyingTitle));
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

TransferResult MoveDriveFile(OwnerWindow owner, const std::string& from, const std::string& to) {
    std::string fromLinux, toLinux;
    if (!MayTransfer(owner, from, to, fromLinux, toLinux)) return TransferResult::Refused;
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
    const TransferResult copied = CopyData(owner, fromLinux, toLinux);
    if (copied != TransferResult::Done) return copied;
    if (DosDelete(fromLinux) != 0) {
        MessageBeep();
        ShowMessage(owner, LoadText(kMoveDeleteFailedText), LoadText(kErrorCaption), MB_ICONSTOP);
        return TransferResult::SourceKept;
    }
    return TransferResult::Done;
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
