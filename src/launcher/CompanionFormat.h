#pragma once
#include <cstddef>

// The compressed companion file that stagerun expands:
//
//   offset  0, 8 bytes   the magic "QTXLZSS1" (no terminator, compared byte for byte)
//   offset  8, 13 bytes  further header bytes; they must be there but mean nothing to us
//   offset 21 to the end the LZSS-coded program
//
// The coded stream is classic LZSS: groups of one flag byte and eight items, the flag bits taken
// from bit 0 upwards; a 1 bit is a literal byte, a 0 bit a two-byte reference A, B to the absolute
// ring position A | (B >> 4) << 8 with length (B & 0x0F) + 3. The ring holds 4096 bytes, starts out
// blank (0x20) and is written from position 4078 on. The stream ends with the file.
namespace shelfmap::companion {

inline constexpr char kMagic[] = "QTXLZSS1";
inline constexpr std::size_t kMagicOffset = 0;
inline constexpr std::size_t kMagicLength = 8;
inline constexpr std::size_t kHeaderRestOffset = kMagicOffset + kMagicLength;
inline constexpr std::size_t kHeaderRestLength = 13;
inline constexpr std::size_t kStreamOffset = kHeaderRestOffset + kHeaderRestLength; // 21

inline constexpr std::size_t kRingSize = 4096;                   // N
inline constexpr std::size_t kMaxMatch = 18;                     // F
inline constexpr std::size_t kThreshold = 2;                     // references are longer than this
inline constexpr std::size_t kRingStart = kRingSize - kMaxMatch; // 4078
inline constexpr unsigned char kRingFill = 0x20;                 // the ring starts out blank

// Input and output move in blocks of this size.
inline constexpr std::size_t kBlockSize = 8192;

} // namespace shelfmap::companion
