#pragma once
#include <cstddef>
#include <cstdint>

namespace shelfmap {

// Reads a file descriptor a block at a time into a caller-owned buffer and hands it out byte by
// byte. A read error counts as the end of the file: the expansion keeps what it decoded so far.
class BlockReader {
public:
    BlockReader(int fd, std::uint8_t* block, std::size_t blockSize)
        : fd_(fd), block_(block), size_(blockSize) {}

    // The next byte; false at the end of the input.
    bool Get(std::uint8_t& byte) {
        if (pos_ == end_ && !Refill()) return false;
        byte = block_[pos_++];
        return true;
    }

    // Copies up to n bytes to dest; returns how many there were.
    std::size_t Read(std::uint8_t* dest, std::size_t n);

private:
    bool Refill();

    int fd_;
    std::uint8_t* block_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

// Collects bytes in a caller-owned buffer and writes it out when it is full (as the next byte
// arrives) and on Flush().
// After the first failed write every further Put or Flush fails and Error() gives the DOS code:
// the write's errno mapped, or 5 when the system stored fewer bytes than asked.
class BlockWriter {
public:
    BlockWriter(int fd, std::uint8_t* block, std::size_t blockSize)
        : fd_(fd), block_(block), size_(blockSize) {}

    bool Put(std::uint8_t byte) {
        if (used_ == size_ && !Flush()) return false;
        block_[used_++] = byte;
        return true;
    }

    bool Flush();
    int Error() const { return error_; }

private:
    int fd_;
    std::uint8_t* block_;
    std::size_t size_;
    std::size_t used_ = 0;
    int error_ = 0;
};

} // namespace shelfmap
