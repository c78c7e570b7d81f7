/*
 * Breaks a Unix time into local calendar fields and packs them into DOS form, clamping to the
 * years 1980 to 2107 that a 7-bit year can hold.
 */
#include "archives/DosStamp.h"

#include <ctime>

namespace shelfmap {

namespace {
constexpr uint32_t kFirstStamp = (1u << 5 | 1u) << 16; // 1980-01-01
constexpr uint32_t kLastStamp = ((127u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u);
} // namespace

uint32_t PackedStampFromUnixTime(int64_t unixTime) {
    std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return unixTime < 0 ? kFirstStamp : kLastStamp;
    int year = local.tm_year + 1900;
    if (year < 1980) return kFirstStamp;
    if (year > 2107) return kLastStamp;
    uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    // Seconds are stored halved, so 13:45:31 packs as 13, 45, 15 and reads back as 13:45:30.
    uint32_t time = static_cast<uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return date << 16 | time;
}

} // namespace shelfmap
