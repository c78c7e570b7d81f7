#pragma once
// The packed DOS date-time of directory entries: date in the high 16 bits (bits 15-9 year - 1980,
// 8-5 month, 4-0 day), time in the low 16 bits (15-11 hour, 10-5 minute, 4-0 seconds / 2).

#include <cstdint>
#include <ctime>

namespace shelfmap {

constexpr uint32_t kDosStampFirst = (1u << 5 | 1u) << 16; // 1 January 1980 00:00:00
constexpr uint32_t kDosStampLast =                        // 31 December 2107 23:59:58
    ((127u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u);

// Packs broken-down local time (struct tm fields as localtime gives them). Times before 1980 give
// kDosStampFirst, times after 2107 give kDosStampLast.
uint32_t PackDosDateTime(const std::tm& local);
// Packs a point in time, converted to local time first.
uint32_t PackDosDateTime(time_t when);

} // namespace shelfmap
