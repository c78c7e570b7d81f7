#pragma once
// Where an archive reader gets its bytes from: a read position over a sequence of bytes, with
// the three services a DOS file handle offers (read at the position, move the position, tell the
// length). Readers see nothing else, so the same reader runs over a file of a drive, a plain
// file or bytes in memory (tests, fuzzing).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace shelfmap {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to count bytes at the position and moves the position past them. Returns the
    // number of bytes read, fewer than count only at the end of the data, or -1 on a read error.
    virtual int64_t Read(void* buffer, size_t count) = 0;
    // Moves the position to an absolute offset. An offset past the end is allowed, as with DOS:
    // reads there return 0 bytes. False when the position cannot be moved.
    virtual bool Seek(uint64_t offset) = 0;
    virtual uint64_t Position() const = 0;
    // The length of the data in bytes; false when it cannot be told.
    virtual bool Length(uint64_t& length) = 0;
};

// Bytes in memory; the source does not copy them, they must outlive it.
class MemoryByteSource final : public ByteSource {
public:
    MemoryByteSource(const void* data, size_t size);
    int64_t Read(void* buffer, size_t count) override;
    bool Seek(uint64_t offset) override;
    uint64_t Position() const override { return position_; }
    bool Length(uint64_t& length) override;

private:
    const uint8_t* data_;
    size_t size_;
    uint64_t position_ = 0;
};

// A file of the Linux file system, opened read-only. Reads go through a buffer, so that the many
// small header reads of an archive with small members cost few system calls, and a move of the
// position costs nothing until the next read.
class FileByteSource final : public ByteSource {
public:
    // Opens the file; nullptr when it cannot be opened (or is not a regular file).
    static std::unique_ptr<FileByteSource> Open(const std::string& path);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    int64_t Read(void* buffer, size_t count) override;
    bool Seek(uint64_t offset) override;
    uint64_t Position() const override { return position_; }
    bool Length(uint64_t& length) override;

private:
    FileByteSource(int fd, uint64_t length);
    static constexpr size_t kBufferSize = 16 * 1024;
    int fd_;
    uint64_t length_;
    uint64_t position_ = 0;
    std::unique_ptr<uint8_t[]> buffer_;
    uint64_t bufferStart_ = 0; // file offset of buffer_[0]
    size_t bufferFill_ = 0;    // valid bytes in buffer_
};

} // namespace shelfmap
