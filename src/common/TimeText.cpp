#include "common/TimeText.h"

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

std::string TimeText(uint32_t stamp) {
    const unsigned time = stamp & 0xFFFFu;
    const unsigned hour = (time >> 11) & 0x1Fu;
    const unsigned minute = (time >> 5) & 0x3Fu;
    const unsigned second = (time & 0x1Fu) * 2;
    return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

} // namespace shelfmap
