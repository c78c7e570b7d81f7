#include "launcher/Expansion.h"

#include "launcher/BlockIo.h"
#include "launcher/CompanionFormat.h"
#include "launcher/DosError.h"
#include "launcher/LzssDecoder.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace shelfmap {

using namespace companion;

namespace {

constexpr int kPathNotFound = 3;

// Everything the expansion needs, taken from the heap in one piece: the input block, and the
// output block behind the decoder's ring (the last 4096 bytes of output, see LzssDecoder.cpp).
struct WorkArea {
    std::uint8_t input[kBlockSize];
    std::uint8_t output[BlockWriter::BufferSize(kBlockSize, kRingSize)];
};

// Header check: exactly 8 bytes of magic, then 13 bytes that must be there.
bool ReadHeader(BlockReader& in) {
    std::uint8_t magic[kMagicLength];
    if (in.Read(magic, kMagicLength) != kMagicLength) return false;
    if (std::memcmp(magic, kMagic, kMagicLength) != 0) return false;
    std::uint8_t rest[kHeaderRestLength];
    return in.Read(rest, kHeaderRestLength) == kHeaderRestLength;
}

int Decode(int sourceFd, int destinationFd, WorkArea& work) {
    BlockReader in(sourceFd, work.input, sizeof work.input);
    if (!ReadHeader(in)) return kExpandBadFormat;
    BlockWriter out(destinationFd, work.output, kBlockSize, kRingSize, kRingFill);
    return DecodeLzss(in, out);
}

} // namespace

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

int OpenCompanion(const std::string& source, int& dosError) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait until some writer opens it,
    // possibly forever, before we could even look at what it is. On the regular file that we
    // go on to read the flag changes nothing. O_NOCTTY: a terminal named like the companion
    // must not become ours.
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        dosError = launcher::DosErrorFromErrno(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        dosError = launcher::DosErrorFromErrno(errno);
        ::close(fd);
        return -1;
    }
    // Checked on what was opened, not on the name, so that nothing can be swapped in between.
    // A FIFO or device could block or never end, a directory cannot be read: none is a program.
    if (!S_ISREG(st.st_mode)) {
        dosError = kExpandBadFormat;
        ::close(fd);
        errno = 0;
        return -1;
    }
    dosError = 0;
    return fd;
}

int ExpandCompanion(const std::string& source, const std::string& destination) {
    int result = 0;
    const int sourceFd = OpenCompanion(source, result);
    if (sourceFd < 0) {
        ::unlink(destination.c_str());
        return result;
    }
    result = ExpandCompanion(sourceFd, destination);
    ::close(sourceFd);
    return result;
}

int ExpandCompanion(int sourceFd, const std::string& destination) {
    // Compared with the file actually opened: creating the destination would truncate it, and
    // deleting it after the error would lose it.
    struct stat source {
    }, existing{};
    if (::fstat(sourceFd, &source) == 0 && ::stat(destination.c_str(), &existing) == 0 &&
        source.st_dev == existing.st_dev && source.st_ino == existing.st_ino) {
        return kExpandSameFile;
    }
    std::unique_ptr<WorkArea> work(new (std::nothrow) WorkArea);
    if (!work) return kExpandNoMemory;

    int result = 0;
    // O_NOFOLLOW: a symbolic link planted under the destination's name is refused, never
    // written through.
    const int destinationFd =
        ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (destinationFd < 0) {
        // Creating never fails for want of the file itself: a missing name here is a
        // missing directory.
        result = errno == ENOENT ? kPathNotFound : launcher::DosErrorFromErrno(errno);
    }
    if (result == 0) result = Decode(sourceFd, destinationFd, *work);

    // A write the system deferred can still fail at close; that is a failed write too.
    if (destinationFd >= 0 && ::close(destinationFd) != 0 && errno != EINTR && result == 0)
        result = launcher::DosErrorFromErrno(errno);
    if (result != 0) ::unlink(destination.c_str());
    return result;
}

} // namespace shelfmap
