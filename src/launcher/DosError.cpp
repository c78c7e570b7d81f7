/*
 * Translates errno values into DOS codes with a single switch, folding related causes into one
 * code and answering 31 for whatever it does not list. Even 0 gives 31, so call it only after a
 * failure, with errno taken before another call can change it.
 */
#include "launcher/DosError.h"

#include <cerrno>

namespace shelfmap::launcher {

namespace {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;
constexpr int kNotEnoughMemory = 8;
constexpr int kBadFormat = 11;
constexpr int kWriteProtected = 19;
constexpr int kGeneralFailure = 31;
constexpr int kSharingViolation = 32;
constexpr int kDiskFull = 39;
constexpr int kFileExists = 80;
} // namespace

int DosErrorFromErrno(int err) {
    switch (err) {
    case ENOENT:
        return kFileNotFound;
    // These mean that the path could not be followed to its end, while a plain missing name is
    // code 2.
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kPathNotFound;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
        return kAccessDenied;
    case EBADF:
        return kInvalidHandle;
    case ENOMEM:
        return kNotEnoughMemory;
    case ENOEXEC:
        return kBadFormat;
    case EROFS:
        return kWriteProtected;
    case EBUSY:
    case ETXTBSY:
        return kSharingViolation;
    // A used-up quota and the file size limit count as a full disk too.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFull;
    case EEXIST:
        return kFileExists;
    default:
        return kGeneralFailure;
    }
}

} // namespace shelfmap::launcher
