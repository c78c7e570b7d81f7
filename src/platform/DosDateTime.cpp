#include "platform/DosDateTime.h"

namespace shelfmap {

uint32_t PackDosDateTime(const std::tm& local) {
    const int year = local.tm_year + 1900;
    if (year < 1980) return kDosStampFirst;
    if (year > 2107) return kDosStampLast;
    const auto date = static_cast<uint32_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    // A leap second (tm_sec 60) would overflow the five-bit field; DOS has none.
    const int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
    const auto time = static_cast<uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | seconds / 2);
    return date << 16 | time;
}

uint32_t PackDosDateTime(time_t when) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) {
        // Only absurd values fail to convert; they lie far outside what the packing holds.
        return when < 0 ? kDosStampFirst : kDosStampLast;
    }
    return PackDosDateTime(local);
}

} // namespace shelfmap
