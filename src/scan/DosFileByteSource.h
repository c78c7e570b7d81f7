#pragma once
// An archive opened through the drive layer, as the archive readers read it: a DOS file handle
// (DosFile) behind the ByteSource services. The walker opens each archive by its real name
// through the open handle of the drive's current directory (OpenFound), so the readers see
// exactly the file the walk found, with the drive layer's rules (nothing followed, only regular
// files).
//
// Reads go through a buffer, as the many small header reads of an archive of small members would
// otherwise cost one system call each; a move of the position costs nothing until the next read
// that the buffer cannot answer.

#include "archives/ByteSource.h"
#include "platform/DosFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace shelfmap {

class DosFileByteSource final : public ByteSource {
public:
    // Opens a file read-only by drive path: "a:NAME.ZIP" in drive a's current directory,
    // "a:\DIR\X.ARJ" from its root. (A path without a drive is a Linux path to the drive layer.)
    // nullptr when the drive layer cannot open it; error (when given) then holds the DOS code.
    static std::unique_ptr<DosFileByteSource> Open(const std::string& path, int* error = nullptr);
    // Opens a file a find of the drive's current directory has just given, by its real name
    // through the directory's handle (DosFile::OpenFound).
    static std::unique_ptr<DosFileByteSource> OpenFound(char drive, const std::string& realName,
                                                        bool sizeShown);

    int64_t Read(void* buffer, size_t count) override;
    bool Seek(uint64_t offset) override;
    uint64_t Position() const override { return position_; }
    bool Length(uint64_t& length) override;

private:
    DosFileByteSource() = default;
    // Makes a source of a file just opened; nullptr when the open failed (code not 0).
    static std::unique_ptr<DosFileByteSource> Started(std::unique_ptr<DosFileByteSource> source, int code);
    // Moves the handle to an absolute offset. A DOS seek moves at most 2^31 - 1 bytes at once
    // and tells positions in 32 bits, so larger moves go in steps from where the handle is.
    bool MoveHandleTo(uint64_t offset);
    bool FindLength();

    static constexpr size_t kBufferSize = 16 * 1024;
    DosFile file_;
    uint64_t handlePosition_ = 0; // where the handle stands
    uint64_t position_ = 0;       // the reader's position
    uint64_t length_ = 0;
    bool lengthKnown_ = false;
    std::unique_ptr<uint8_t[]> buffer_;
    uint64_t bufferStart_ = 0; // file offset of buffer_[0]
    size_t bufferFill_ = 0;    // valid bytes in buffer_
};

} // namespace shelfmap
