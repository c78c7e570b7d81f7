#include "platform/DirectoryChain.h"

#include "platform/DosErrors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>

namespace shelfmap {
namespace {

// A handle only for finding names in the directory and opening what is in it: it needs no read
// permission, and the directory is read through a descriptor of its own when it is listed.
constexpr int kHandleFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

int PathNotFoundOr(int error) {
    return error == ENOENT || error == ENOTDIR || error == ELOOP ? kDosPathNotFound
                                                                 : DosErrorFromErrno(error);
}

bool IdentityOf(int fd, dev_t& device, ino_t& inode) {
    struct statx status {};
    if (statx(fd, "", AT_EMPTY_PATH, STATX_INO, &status) != 0) return false;
    device = makedev(status.stx_dev_major, status.stx_dev_minor);
    inode = status.stx_ino;
    return true;
}

size_t reopenedByName = 0;

int MissingAsPathNotFound(int error) {
    return error == kDosFileNotFound ? kDosPathNotFound : error;
}

} // namespace

DirectoryHandle MakeDirectoryHandle(UniqueFd fd) {
    return std::make_shared<const UniqueFd>(std::move(fd));
}

int OpenDirectoryAt(int parentFd, const char* name, UniqueFd& fd) {
    const int result = openat(parentFd, name, kHandleFlags);
    if (result < 0) return errno == ENOENT ? kDosFileNotFound : PathNotFoundOr(errno);
    fd.Reset(result);
    return kDosOk;
}

int DirectoryChain::OpenRoot(const std::string& rootPath) {
    // The root itself is the user's path and may lead through symbolic links.
    UniqueFd root(open(rootPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root.Valid()) return PathNotFoundOr(errno);
    struct statx status {};
    if (statx(root.Get(), "", AT_EMPTY_PATH, STATX_TYPE, &status) != 0) return DosErrorFromErrno(errno);
    levels_.clear();
    levels_.push_back({{}, MakeDirectoryHandle(std::move(root))});
    rootDevice_ = makedev(status.stx_dev_major, status.stx_dev_minor);
    held_ = 0;
    shallowest_ = 1;
    return kDosOk;
}

int DirectoryChain::HandleAt(size_t level, DirectoryHandle& handle) {
    if (level >= levels_.size()) return kDosPathNotFound;
    if (levels_[level].handle) {
        handle = levels_[level].handle;
        return kDosOk;
    }
    // Going back up: one step through "..".
    if (ReopenFromBelow(level)) {
        handle = levels_[level].handle;
        return kDosOk;
    }
    // Down again from the nearest level above that holds its handle (the root always does),
    // keeping the handles of the deepest levels opened: going further up needs them next.
    size_t from = level - 1;
    while (!levels_[from].handle)
        --from;
    DirectoryHandle parent = levels_[from].handle;
    const size_t keepFrom = level >= kHeldLevels ? level - kHeldLevels + 1 : 1;
    for (size_t i = from + 1; i <= level; ++i) {
        UniqueFd next;
        ++reopenedByName;
        if (const int error = OpenDirectoryAt(parent->Get(), levels_[i].realName.c_str(), next);
            error != kDosOk)
            return MissingAsPathNotFound(error);
        parent = MakeDirectoryHandle(std::move(next));
        if (i >= keepFrom) Hold(i, parent);
    }
    handle = std::move(parent);
    LetGoBeyondBound();
    return kDosOk;
}

void DirectoryChain::Push(std::string realName, DirectoryHandle handle) {
    levels_.push_back({std::move(realName), nullptr});
    Hold(levels_.size() - 1, std::move(handle));
    LetGoBeyondBound();
}

void DirectoryChain::Truncate(size_t depth) {
    while (levels_.size() > depth + 1) {
        if (levels_.back().handle) --held_;
        levels_.pop_back();
    }
    shallowest_ = std::min(shallowest_, levels_.size());
}

size_t DirectoryChain::ReopenedByName() {
    return reopenedByName;
}

size_t DirectoryChain::HeldHandles() const {
    return held_;
}

void DirectoryChain::Hold(size_t level, DirectoryHandle handle) {
    if (!levels_[level].handle) ++held_;
    levels_[level].handle = std::move(handle);
    shallowest_ = std::min(shallowest_, level);
}

bool DirectoryChain::ReopenFromBelow(size_t level) {
    if (level == 0 || level + 1 >= levels_.size()) return false;
    const Level& below = levels_[level + 1];
    const Level& wanted = levels_[level];
    if (!wanted.known || !below.handle) return false;
    UniqueFd up(openat(below.handle->Get(), "..", kHandleFlags));
    dev_t device = 0;
    ino_t inode = 0;
    // Moved meanwhile: the walk down from above finds the level by its names, or says it is gone.
    if (!up.Valid() || !IdentityOf(up.Get(), device, inode) || device != wanted.device ||
        inode != wanted.inode)
        return false;
    Hold(level, MakeDirectoryHandle(std::move(up)));
    LetGoBeyondBound();
    return true;
}

void DirectoryChain::LetGoBeyondBound() {
    while (held_ > kHeldLevels && shallowest_ < levels_.size()) {
        if (levels_[shallowest_].handle) {
            Level& level = levels_[shallowest_];
            level.known = IdentityOf(level.handle->Get(), level.device, level.inode);
            levels_[shallowest_].handle.reset();
            --held_;
        }
        ++shallowest_;
    }
}

} // namespace shelfmap
