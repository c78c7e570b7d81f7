/*
 * Translates errno values into DOS codes with one switch; several values share a code, so the
 * errno cannot be recovered from the result.
 */
#include "platform/DosErrors.h"

#include <cerrno>

namespace shelfmap {

int DosErrorFromErrno(int error) {
    switch (error) {
    case 0:
        return kDosOk;
    case ENOENT:
        return kDosFileNotFound;
    // A component that is no directory, is too long or runs into too many links makes the path
    // itself unusable, unlike a missing entry.
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kDosPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY:
    case EROFS: // DOS reports a write-protected disk to a program as access denied
        return kDosAccessDenied;
    case EBADF:
        return kDosInvalidHandle;
    case ENOMEM:
        return kDosOutOfMemory;
    case EMFILE:
    case ENFILE:
        return kDosTooManyOpenFiles;
    case EXDEV:
        return kDosNotSameDevice;
    case EEXIST:
        return kDosFileExists;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ENOTCONN:
        return kDosNotReady;
    case EINVAL:
        return kDosAccessDenied;
    case ESPIPE:
    case EOVERFLOW:
        return kDosSeekError;
    // Any value not listed, EIO for instance, still comes back as a failure; only errno 0 gives
    // kDosOk.
    default:
        return kDosGeneralFailure;
    }
}

} // namespace shelfmap
