#include "archives/Crc.h"

#include <array>

namespace shelfmap {

namespace {
// The table of a bit-reflected CRC: entry b is the CRC register after shifting the byte b through
// the reflected polynomial.
template <typename Register> constexpr std::array<Register, 256> ReflectedTable(Register polynomial) {
    std::array<Register, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        Register value = static_cast<Register>(byte);
        for (int bit = 0; bit < 8; ++bit)
            value = static_cast<Register>((value & 1) != 0 ? (value >> 1) ^ polynomial : value >> 1);
        table[byte] = value;
    }
    return table;
}

constexpr auto kCrc16Table = ReflectedTable<uint16_t>(0xA001);     // 0x8005 reflected
constexpr auto kCrc32Table = ReflectedTable<uint32_t>(0xEDB88320); // 0x04C11DB7 reflected
} // namespace

uint16_t Crc16(const uint8_t* data, size_t count, uint16_t crc) {
    for (size_t i = 0; i < count; ++i)
        crc = static_cast<uint16_t>((crc >> 8) ^ kCrc16Table[(crc ^ data[i]) & 0xFF]);
    return crc;
}

uint32_t Crc32(const uint8_t* data, size_t count, uint32_t crc) {
    crc = ~crc;
    for (size_t i = 0; i < count; ++i)
        crc = (crc >> 8) ^ kCrc32Table[(crc ^ data[i]) & 0xFF];
    return ~crc;
}

} // namespace shelfmap
