/*
 * Moves bytes between file descriptors and caller-owned buffers, a block at a time. The reader
 * refills only once its block is used up; the writer sends out what lies behind its history and
 * then slides the newest bytes into the history's place. End of input and a write error are both
 * final.
 */
#include "launcher/BlockIo.h"

#include "launcher/DosError.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace shelfmap {

namespace {
constexpr int kShortWrite = 5;
}

bool BlockReader::Refill() {
    if (ended_) return false;
    ssize_t got;
    do {
        got = ::read(fd_, block_, size_);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        ended_ = true;
        return false;
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(got);
    return true;
}

std::size_t BlockReader::Read(std::uint8_t* dest, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        // A request may span blocks: with 2 bytes left and n = 13, the first pass copies 2 and the
        // next one 11 from the fresh block.
        if (pos_ == end_ && !Refill()) break;
        std::size_t take = end_ - pos_;
        if (take > n - done) take = n - done;
        std::memcpy(dest + done, block_ + pos_, take);
        pos_ += take;
        done += take;
    }
    return done;
}

BlockWriter::BlockWriter(int fd, std::uint8_t* buffer, std::size_t blockSize, std::size_t history,
                         std::uint8_t fill)
    : fd_(fd), buffer_(buffer), history_(history), end_(history + blockSize), used_(history) {
    std::memset(buffer_, fill, history_);
}

bool BlockWriter::Flush() {
    if (error_ != 0) return false;
    const std::size_t pending = used_ - history_;
    if (pending == 0) return true;
    ssize_t put;
    do {
        put = ::write(fd_, buffer_ + history_, pending);
    } while (put < 0 && errno == EINTR);
    if (put < 0) {
        error_ = launcher::DosErrorFromErrno(errno);
        return false;
    }
    // On a regular file the system stores fewer bytes than asked only when the disk (or the
    // file size limit) is full; that is reported as such rather than retried.
    if (static_cast<std::size_t>(put) < pending) {
        error_ = kShortWrite;
        return false;
    }
    // With 4096 bytes of history and 100 pending, used_ is 4196 and the 4096 bytes from offset 100
    // move to the front; the ranges overlap, hence memmove.
    std::memmove(buffer_, buffer_ + used_ - history_, history_);
    used_ = history_;
    return true;
}

} // namespace shelfmap
