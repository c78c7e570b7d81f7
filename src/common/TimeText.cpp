#include "common/TimeText.h"

#include <cstdio>

namespace shelfmap {
namespace {
// A field of at most two digits (the packing holds no more than 63), right-aligned in two
// places and then zero-filled.
std::string TwoDigits(unsigned value) {
    std::string text = value < 10 ? " " + std::to_string(value) : std::to_string(value);
    ZeroFillLeading(text);
    return text;
}
} // namespace

void ZeroFillLeading(std::string& text) {
    for (char& c : text) {
        if (c != ' ') break;
        c = '0';
    }
}

std::string DateText(uint32_t stamp, int dateOrder) {
    const unsigned date = stamp >> 16;
    const unsigned year = 1980 + ((date >> 9) & 0x7F);
    const unsigned month = (date >> 5) & 0x0F;
    const unsigned day = date & 0x1F;
    char text[16];
    switch (dateOrder) {
    case 1: std::snprintf(text, sizeof text, "%02u/%02u/%04u", day, month, year); break;
    case 2: std::snprintf(text, sizeof text, "%04u/%02u/%02u", year, month, day); break;
    default: std::snprintf(text, sizeof text, "%02u/%02u/%04u", month, day, year); break;
    }
    return text;
}

std::string TimeText(uint32_t stamp) {
    const unsigned time = stamp & 0xFFFFu;
    const unsigned hour = (time >> 11) & 0x1Fu;
    const unsigned minute = (time >> 5) & 0x3Fu;
    const unsigned second = (time & 0x1Fu) * 2;
    return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

} // namespace shelfmap
