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

    // Direct access to the bytes of the current block not yet taken, for the decoder's fast path.
    const std::uint8_t* Data() const { return block_ + pos_; }
    std::size_t Available() const { return end_ - pos_; }
    void Consume(std::size_t n) { pos_ += n; }

private:
    bool Refill();

    int fd_;
    std::uint8_t* block_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

// Collects output bytes and writes them out a block at a time: when the block is full (as the
// next byte arrives) and on Flush(). The buffer also keeps the `history` bytes that came just
// before the block (after a flush, the last ones written), so that a decoder can copy from
// what it produced earlier: Back(d) is the byte d places before the next one (1 <= d <= history).
// The caller's buffer holds BufferSize(blockSize, history) bytes.
// After the first failed write every further Put or Flush fails and Error() gives the DOS code:
// the write's errno mapped, or 5 when the system stored fewer bytes than asked.
class BlockWriter {
public:
    static constexpr std::size_t BufferSize(std::size_t blockSize, std::size_t history) {
        return history + blockSize;
    }

    // The history starts out as `history` copies of `fill`.
    BlockWriter(int fd, std::uint8_t* buffer, std::size_t blockSize, std::size_t history, std::uint8_t fill);

    bool Put(std::uint8_t byte) {
        if (used_ == end_ && !Flush()) return false;
        buffer_[used_++] = byte;
        return true;
    }

    std::uint8_t Back(std::size_t distance) const { return buffer_[used_ - distance]; }

    bool Flush();
    int Error() const { return error_; }

    // Direct access to the free part of the block, for the decoder's fast path: write at most
    // Room() bytes at Space() (reading back up to `history` bytes before it), then Commit().
    std::uint8_t* Space() { return buffer_ + used_; }
    std::size_t Room() const { return end_ - used_; }
    void Commit(std::size_t n) { used_ += n; }

private:
    int fd_;
    std::uint8_t* buffer_;
    std::size_t history_;
    std::size_t end_;  // history_ + block size
    std::size_t used_; // history_ .. end_
    int error_ = 0;
};

} // namespace shelfmap
