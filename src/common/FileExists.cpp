#include "common/FileExists.h"

#include "platform/DosDrives.h"
#include "platform/DosFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelfmap {

bool FileExists(const std::filesystem::path& path) {
    if (path.empty()) return false;
    // A path on a drive ("a:\DIR\FILE.TXT") is found through the drive layer.
    if (IsDrivePath(path.native())) return DosFileExists(path.native());
    // O_NONBLOCK: opening a FIFO or a device must neither wait nor take over a terminal.
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool isFile = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // The super-user opens read-only files for writing too; the permission bits decide then, as
    // they decide the read-only attribute the drive layer reports.
    bool writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    bool closed = ::close(fd) == 0;
    return isFile && writable && closed;
}

} // namespace shelfmap
