#pragma once
// "Need n bytes or stop": the only way the archive readers take bytes from a ByteSource. Need()
// answers true only when all n bytes were read; a short read (the data ended inside a header) or
// a read error answers false, and the reader stops there. Skip() moves forward without reading;
// moving past the end is allowed and simply makes the next Need() fail. Every header field is
// then taken from a buffer the reader has filled completely, at a named offset.

#include "archives/ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace shelfmap {

class HeaderInput {
public:
    explicit HeaderInput(ByteSource& source) : source_(source) {}

    bool Need(void* buffer, size_t count) {
        if (count == 0) return true;
        int64_t n = source_.Read(buffer, count);
        return n >= 0 && static_cast<uint64_t>(n) == count;
    }
    // Moves the position count bytes forward. A count that would wrap the position (a 64-bit
    // ZIP64 size can) is refused: the position could only have come back to bytes already read.
    bool Skip(uint64_t count) {
        uint64_t position = source_.Position();
        if (count > UINT64_MAX - position) return false;
        return source_.Seek(position + count);
    }
    bool SeekTo(uint64_t offset) { return source_.Seek(offset); }
    uint64_t Position() const { return source_.Position(); }
    // The length of the data; false when it cannot be told.
    bool Length(uint64_t& length) { return source_.Length(length); }
    // True while unread bytes are left; false at the end, past it, or when the length is unknown.
    bool BytesLeft() {
        uint64_t length = 0;
        return source_.Length(length) && source_.Position() < length;
    }

private:
    ByteSource& source_;
};

// Little-endian fields of a filled header buffer.
inline uint16_t Le16(const uint8_t* header, size_t offset) {
    return static_cast<uint16_t>(header[offset] | (header[offset + 1] << 8));
}
inline uint32_t Le32(const uint8_t* header, size_t offset) {
    return static_cast<uint32_t>(header[offset]) | (static_cast<uint32_t>(header[offset + 1]) << 8) |
           (static_cast<uint32_t>(header[offset + 2]) << 16) |
           (static_cast<uint32_t>(header[offset + 3]) << 24);
}
inline uint64_t Le64(const uint8_t* header, size_t offset) {
    return uint64_t{Le32(header, offset)} | (uint64_t{Le32(header, offset + 4)} << 32);
}

// A text field of a filled header buffer: its count bytes, ending early at a NUL.
inline std::string TextUpToNul(const uint8_t* field, size_t count) {
    size_t n = 0;
    while (n < count && field[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(field), n);
}

} // namespace shelfmap
