/*
 * Implements the read position over two kinds of storage: a caller's memory block and a file
 * descriptor. In both, Seek only stores the offset, and the end of the data is noticed by the next
 * Read. The file version passes each request through one buffer window, described by bufferStart_
 * and bufferFill_, and refills it at the current position when that lies outside the window.
 */
#include "archives/ByteSource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelfmap {

// --- MemoryByteSource ------------------------------------------------------------------------

MemoryByteSource::MemoryByteSource(const void* data, size_t size)
    : data_(static_cast<const uint8_t*>(data)), size_(size) {}

int64_t MemoryByteSource::Read(void* buffer, size_t count) {
    // Must come before the subtraction: with a position past the end, the unsigned difference
    // would wrap to a huge count.
    if (position_ >= size_) return 0;
    uint64_t available = size_ - position_;
    size_t n = count < available ? count : static_cast<size_t>(available);
    if (n > 0) std::memcpy(buffer, data_ + position_, n);
    position_ += n;
    return static_cast<int64_t>(n);
}

bool MemoryByteSource::Seek(uint64_t offset) {
    position_ = offset;
    return true;
}

bool MemoryByteSource::Length(uint64_t& length) {
    length = size_;
    return true;
}

// --- FileByteSource --------------------------------------------------------------------------

namespace {
// pread until count bytes, the end of the file, or an error. Returns the bytes read or -1.
int64_t ReadAt(int fd, uint8_t* buffer, size_t count, uint64_t offset) {
    size_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            // Bytes from earlier rounds are dropped here, so a caller sees either a failure or a
            // count that is short only at the end of the file.
            return -1;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}
} // namespace

std::unique_ptr<FileByteSource> FileByteSource::Open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    // No object owns the descriptor yet, so this path closes it itself. The size is taken once
    // here, and Length keeps reporting it even if the file grows later.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileByteSource>(new FileByteSource(fd, static_cast<uint64_t>(st.st_size)));
}

FileByteSource::FileByteSource(int fd, uint64_t length)
    : fd_(fd), length_(length), buffer_(new uint8_t[kBufferSize]) {}

FileByteSource::~FileByteSource() {
    ::close(fd_);
}

int64_t FileByteSource::Read(void* buffer, size_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        uint64_t pos = position_ + done;
        // With 4000 bytes buffered and 20000 wanted, the first round copies 4000; the remaining
        // 16000 are below kBufferSize, so the buffer is refilled and 384 bytes stay for the next
        // call.
        if (pos >= bufferStart_ && pos < bufferStart_ + bufferFill_) {
            size_t offset = static_cast<size_t>(pos - bufferStart_);
            size_t n = bufferFill_ - offset;
            if (n > count - done) n = count - done;
            std::memcpy(out + done, buffer_.get() + offset, n);
            done += n;
            continue;
        }
        if (count - done >= kBufferSize) {
            // A large read goes straight to the caller's buffer.
            int64_t n = ReadAt(fd_, out + done, count - done, pos);
            if (n < 0) return -1;
            done += static_cast<size_t>(n);
            // ReadAt stops short only at the end of the file, so there is nothing left to loop
            // for.
            break;
        }
        int64_t n = ReadAt(fd_, buffer_.get(), kBufferSize, pos);
        if (n < 0) {
            // The failed read may have overwritten part of the buffer, so the old window no longer
            // holds. position_ is still unmoved.
            bufferFill_ = 0;
            return -1;
        }
        bufferStart_ = pos;
        bufferFill_ = static_cast<size_t>(n);
        if (n == 0) break; // end of the file
    }
    position_ += done;
    return static_cast<int64_t>(done);
}

bool FileByteSource::Seek(uint64_t offset) {
    position_ = offset;
    return true;
}

bool FileByteSource::Length(uint64_t& length) {
    length = length_;
    return true;
}

} // namespace shelfmap
