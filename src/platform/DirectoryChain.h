#pragma once
// Inside the drive layer: a drive's current directory kept open, with every directory from the
// drive's root down to it.
//
// A walk changes into a directory, lists it and goes back up for every directory of a tree.
// Finding the current directory again from the drive's root for each of those would cost as
// many system calls as the directory is deep; with the chain held open each costs the same at
// any depth. Only the deepest levels keep their handle (a tree thousands of levels deep must not
// use up the process's descriptors). A walk going back up opens a level that let go of its handle
// through ".." of the level below it (when that is still the same directory), so a tree of any
// depth costs the same per level; any other level that let go of its handle is opened again, by
// its real names, from the nearest level above it that still holds one.

#include "platform/UniqueFd.h"

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace shelfmap {

// An open directory, shared by the chain and the finds listing it.
using DirectoryHandle = std::shared_ptr<const UniqueFd>;

DirectoryHandle MakeDirectoryHandle(UniqueFd fd);

// Opens a directory entry as a directory handle, never following a symbolic link. 2 when the
// entry is missing, 3 when it is no directory.
int OpenDirectoryAt(int parentFd, const char* name, UniqueFd& fd);

// How many levels below the root keep their handle.
inline constexpr size_t kHeldLevels = 64;

class DirectoryChain {
public:
    // A chain standing at the root, opened now; 3 when the root is missing or no directory.
    int OpenRoot(const std::string& rootPath);

    bool IsOpen() const { return !levels_.empty(); }
    // Levels below the root (0 at the root).
    size_t Depth() const { return levels_.empty() ? 0 : levels_.size() - 1; }
    dev_t RootDevice() const { return rootDevice_; }
    // The real name of level 1..Depth().
    const std::string& NameAt(size_t level) const { return levels_[level].realName; }

    // The handle of a level (0: the root), opened again when it was let go.
    int HandleAt(size_t level, DirectoryHandle& handle);
    // The handle a level holds, nullptr when it has let go of it.
    DirectoryHandle HeldAt(size_t level) const { return levels_[level].handle; }
    // Adds a level below the deepest; lets go of the handles beyond the bound.
    void Push(std::string realName, DirectoryHandle handle);
    // Keeps the root and the first levels below it.
    void Truncate(size_t depth);

    // Handles held below the root (for tests of the bound).
    size_t HeldHandles() const;
    // Levels opened again by their names from a level above, in this process so far (for tests
    // of the cost of deep trees: a walk must not open every level again on its way up).
    static size_t ReopenedByName();

private:
    struct Level {
        std::string realName;   // empty for the root
        DirectoryHandle handle; // nullptr when let go
        // The directory's identity, taken when its handle is let go: going back up to it through
        // ".." of the level below costs one open instead of a walk down from the root, and is
        // taken only when ".." is still this directory.
        dev_t device = 0;
        ino_t inode = 0;
        bool known = false;
    };
    // Holds the handle of a level that let go of it again, from ".." of the level below it, when
    // that one holds its handle and ".." is still the same directory.
    bool ReopenFromBelow(size_t level);
    void Hold(size_t level, DirectoryHandle handle);
    void LetGoBeyondBound();

    std::vector<Level> levels_;
    dev_t rootDevice_ = 0;
    size_t held_ = 0;       // levels below the root holding their handle
    size_t shallowest_ = 1; // no level between the root and this one holds its handle
};

} // namespace shelfmap
