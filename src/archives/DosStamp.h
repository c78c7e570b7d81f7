#pragma once
// Packed DOS date-time (date in the high 16 bits, time in the low 16 bits, local time) made from
// a Unix time, for the archive headers that store Unix times (LZH level 2, ARJ made on Unix).

#include <cstdint>

namespace shelfmap {

// Times before 1980 give 1 January 1980 00:00:00, times after 2107 the last stamp the packing
// holds (31 December 2107 23:59:58).
uint32_t PackedStampFromUnixTime(int64_t unixTime);

} // namespace shelfmap
