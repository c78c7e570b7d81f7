#pragma once
// The two CRCs the archive formats protect their headers with, computed as the archivers do
// (both bit-reflected, one byte at a time through a table). A CRC can be carried on over several
// pieces: pass the result of one piece as `crc` of the next.

#include <cstddef>
#include <cstdint>

namespace shelfmap {

// CRC-16 with the polynomial 0x8005, starting at 0 (the "CRC-16/ARC" of ARC and LHA): LZH level 2
// headers.
uint16_t Crc16(const uint8_t* data, size_t count, uint16_t crc = 0);

// CRC-32 with the polynomial 0x04C11DB7, starting at and finished with 0xFFFFFFFF (the CRC of ZIP
// and ARJ): ARJ headers. `crc` is a finished CRC of the bytes before.
uint32_t Crc32(const uint8_t* data, size_t count, uint32_t crc = 0);

} // namespace shelfmap
