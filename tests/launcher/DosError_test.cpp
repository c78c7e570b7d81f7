// The launcher's errno mapping and the drive layer's live in one program (this one links both
// libraries) and each keeps its own table: were they one function defined twice, the link order
// would hand both callers the same answers and one half of this table would fail.
#include "launcher/DosError.h"
#include "platform/DosErrors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace shelfmap {
namespace {

TEST(DosErrorMappings, TheLauncherAndTheDriveLayerEachKeepTheirOwn) {
    const struct {
        int error;
        int launcher; // as the program loader reports it
        int drive;    // as the drive layer reports it to the program
    } cases[] = {
        {ENOENT, 2, 2},    {ENOTDIR, 3, 3}, {ENAMETOOLONG, 3, 3}, {EMFILE, 4, 4},
        {EACCES, 5, 5},    {EISDIR, 5, 5},  {EBADF, 6, 6},        {ENOMEM, 8, 8},
        {EEXIST, 80, 80},  {EROFS, 19, 5}, // the loader tells a write-protected disk apart
        {EBUSY, 32, 5},                    // and a sharing violation
        {ETXTBSY, 32, 5},                  //
        {ENOSPC, 39, 31},                  // and a full disk
        {ENOEXEC, 11, 31}, {EXDEV, 31, 17}, {ENXIO, 31, 21},      {EIO, 31, 31},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(launcher::DosErrorFromErrno(c.error), c.launcher) << c.error;
        EXPECT_EQ(DosErrorFromErrno(c.error), c.drive) << c.error;
    }
}

} // namespace
} // namespace shelfmap
