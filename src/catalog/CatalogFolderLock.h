#pragma once
// An exclusive lock that a program updating a catalog file holds from reading the file to the
// rename of its save, so that two updates of one catalog take turns instead of both reading the
// old file and the later save dropping what the earlier one added. The lock is taken on the
// folder that holds the catalog (where a symbolic link points): the file itself is replaced by
// every save, and a folder's saves share one temporary file anyway. Only programs that take the
// lock wait for each other; it is advisory, like every flock.

#include "platform/UniqueFd.h"

#include <functional>
#include <string>

namespace shelfmap {

class CatalogFolderLock {
public:
    // Locks the folder of fileName. When another program still holds the lock after half a
    // second, calls waiting once and then waits for it. A folder that cannot be opened gives no lock (Held()
    // is false): the save then reports its own failure.
    CatalogFolderLock(const std::string& fileName, const std::function<void()>& waiting);

    bool Held() const { return fd_.Valid(); }

private:
    UniqueFd fd_;
};

} // namespace shelfmap
