/*
 * Polls for the folder's lock without blocking, then waits in a blocking call, and keeps the
 * descriptor only once the lock is held.
 */
#include "catalog/CatalogFolderLock.h"

#include "catalog/CatalogFile.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>

namespace shelfmap {

CatalogFolderLock::CatalogFolderLock(const std::string& fileName, const std::function<void()>& waiting) {
    std::filesystem::path folder = CatalogSaveTarget(fileName).parent_path();
    if (folder.empty()) folder = ".";
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) return;
    // A save of a small catalog takes a moment: only a longer wait is worth telling the user.
    bool locked = false;
    // 25 tries with a sleep of 20 ms after each failed one: 25 * 20 = 500 ms before waiting is
    // called.
    for (int tries = 0; tries < 25 && !locked; ++tries) {
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) {
            locked = true;
        } else {
            if (errno != EWOULDBLOCK && errno != EINTR) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (!locked) {
        if (waiting) waiting();
        int result = 0;
        while ((result = ::flock(fd.Get(), LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (result != 0) return;
    }
    // The returns above leave fd_ unset, so Held() answers true only with the lock taken.
    fd_ = std::move(fd);
}

} // namespace shelfmap
