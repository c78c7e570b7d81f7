#include "fileops/FileTransfer.h"

#include "common/Cursor.h"
#include "common/FileExists.h"
#include "common/Outcome.h"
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

std::string LinuxPathOf(const std::string& path) {
    return IsDrivePath(path) ? FoundLinuxPath(path) : path;
}

// The same file: the same text (as DOS compared paths), or the same file on disk under another
// name (a real name against its alias, a link).
bool SameFile(const std::string& from, const std::string& to, const std::string& fromLinux,
              const std::string& toLinux) {
    if (DosUpper(from) == DosUpper(to)) return true;
    struct stat a {
    }, b{};
    return stat(fromLinux.c_str(), &a) == 0 && stat(toLinux.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

TransferReport SameFileRefused() {
    return {TransferResult::Refused, Outcome::Failure(LoadText(TextId::SameFile),
                                                      LoadText(TextId::ErrorCaption), OutcomeTone::Warning)};
}

// Overwriting declined: nothing to say.
TransferReport Declined() {
    return {TransferResult::Refused, Outcome::Cancel()};
}

// Done, and nothing to say: the checks passed, or the transfer is complete.
TransferReport MayGoOn() {
    return {TransferResult::Done, Outcome::Success()};
}

bool MayReplace(OperationQuestions& questions, const std::string& shownTarget) {
    return questions.MayOverwrite(LoadText(TextId::OverwriteExisting) + shownTarget);
}

TransferReport CopyFailed() {
    return {TransferResult::Failed,
            Outcome::Failure(LoadText(TextId::CopyFailed), LoadText(TextId::ErrorCaption), OutcomeTone::Error,
                             true)};
}

// The checks before data moves: not onto itself, and an existing target only when the user says
// so; done when the transfer may go on. Also resolves both paths.
TransferReport MayTransfer(OperationQuestions& questions, const std::string& from, const std::string& to,
                           std::string& fromLinux, std::string& toLinux) {
    fromLinux = LinuxPathOf(from);
    toLinux = LinuxPathOf(to);
    if (SameFile(from, to, fromLinux, toLinux)) return SameFileRefused();
    return !FileExists(to) || MayReplace(questions, to) ? MayGoOn() : Declined();
}

// The same with Linux paths that name their files exactly: the same text, or the same file.
TransferReport MayTransferReal(OperationQuestions& questions, const RealTransfer& t) {
    struct stat a {
    }, b{};
    if (t.from.empty() || t.to.empty()) return MayGoOn(); // the copy fails on its own
    if (t.from == t.to || (stat(t.from.c_str(), &a) == 0 && stat(t.to.c_str(), &b) == 0 &&
                           a.st_dev == b.st_dev && a.st_ino == b.st_ino))
        return SameFileRefused();
    // As FileExists counts a file: one that can be opened for reading and writing. A read-only
    // target is not asked about; the copy refuses to replace it.
    const bool exists =
        lstat(t.to.c_str(), &b) == 0 && S_ISREG(b.st_mode) && access(t.to.c_str(), R_OK | W_OK) == 0;
    return !exists || MayReplace(questions, t.shownTarget) ? MayGoOn() : Declined();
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
    return lstat(toLinux.c_str(), &status) == 0 &&
           (!S_ISREG(status.st_mode) || access(toLinux.c_str(), W_OK) != 0);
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
TransferReport CopyData(const std::string& fromLinux, const std::string& toLinux, bool keepStatus = false) {
    BusyCursor busy;
    const UniqueFd source(open(fromLinux.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat sourceStatus {};
    if (!source.Valid() || fstat(source.Get(), &sourceStatus) != 0 || !S_ISREG(sourceStatus.st_mode) ||
        TargetBlocked(toLinux))
        return CopyFailed();
    const size_t slash = toLinux.rfind('/');
    std::string temporary =
        (slash == std::string::npos ? std::string() : toLinux.substr(0, slash + 1)) + ".shelfmap-copy-XXXXXX";
    const UniqueFd target(mkostemp(temporary.data(), O_CLOEXEC));
    if (!target.Valid()) return CopyFailed();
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
        if (failed) return CopyFailed();
        return {TransferResult::Failed, Outcome::Cancel()};
    }
    return MayGoOn();
}

} // namespace

TransferReport CopyDriveFile(OperationQuestions& questions, const std::string& from, const std::string& to) {
    std::string fromLinux, toLinux;
    TransferReport checked = MayTransfer(questions, from, to, fromLinux, toLinux);
    if (checked.result != TransferResult::Done) return checked;
    return CopyData(fromLinux, toLinux);
}

TransferReport CopyRealFile(OperationQuestions& questions, const RealTransfer& transfer) {
    if (TransferReport checked = MayTransferReal(questions, transfer); checked.result != TransferResult::Done)
        return checked;
    return CopyData(transfer.from, transfer.to, true);
}

namespace {

// A move once its questions are answered: a rename within one file system, else a copy and the
// deletion of the source.
TransferReport MoveData(const std::string& fromLinux, const std::string& toLinux, bool keepStatus) {
    struct stat fromStatus {};
    if (lstat(fromLinux.c_str(), &fromStatus) != 0 || !S_ISREG(fromStatus.st_mode) || TargetBlocked(toLinux))
        return CopyFailed();
    // Within one file system the file only changes its name, and a target the user agreed to
    // replace is replaced in the same step. A read-only source is not moved that way: like any
    // move it must be deleted after the copy, which its read-only attribute refuses.
    const bool readOnlySource = (fromStatus.st_mode & 0222) == 0;
    if (!readOnlySource && rename(fromLinux.c_str(), toLinux.c_str()) == 0) return MayGoOn();
    TransferReport copied = CopyData(fromLinux, toLinux, keepStatus);
    if (copied.result != TransferResult::Done) return copied;
    if (DosDelete(fromLinux) != 0)
        return {TransferResult::SourceKept,
                Outcome::Failure(LoadText(TextId::MoveDeleteFailed), LoadText(TextId::ErrorCaption),
                                 OutcomeTone::Error, true)};
    return copied;
}

} // namespace

TransferReport MoveDriveFile(OperationQuestions& questions, const std::string& from, const std::string& to) {
    std::string fromLinux, toLinux;
    TransferReport checked = MayTransfer(questions, from, to, fromLinux, toLinux);
    if (checked.result != TransferResult::Done) return checked;
    return MoveData(fromLinux, toLinux, false);
}

TransferReport MoveRealFile(OperationQuestions& questions, const RealTransfer& transfer) {
    if (TransferReport checked = MayTransferReal(questions, transfer); checked.result != TransferResult::Done)
        return checked;
    return MoveData(transfer.from, transfer.to, true);
}

Outcome DeleteDriveFile(const std::string& path) {
    return DosDelete(path) == 0 ? Outcome::Success() : FailureOutcome();
}

Outcome RenameDriveFile(const std::string& from, const std::string& to) {
    return DosRename(from, to) == 0 ? Outcome::Success() : FailureOutcome();
}

} // namespace shelfmap
