/*
 * Turns packed stamps into fixed-width text. The Write functions fill a caller's buffer field by
 * field and answer the length, and the string versions wrap them around a local array of exactly
 * that size. Every field is masked to its bits first, which keeps it below 100, or the year within
 * four digits, so the length never varies.
 */
#include "common/TimeText.h"

#include <cstdio>

namespace shelfmap {
namespace {
struct DateParts {
    unsigned year, month, day;
};

// The date half of a packed stamp: bits 15-9 year - 1980, 8-5 month, 4-0 day.
DateParts DateOf(uint32_t stamp) {
    // 1993-03-07 is 0x1A67: 13 << 9 is 0x1A00, 3 << 5 is 0x60, and the day adds 7.
    const unsigned date = stamp >> 16;
    return {1980 + ((date >> 9) & 0x7F), (date >> 5) & 0x0F, date & 0x1F};
}
} // namespace

void ZeroFillLeading(std::string& text) {
    // A text of blanks alone becomes all zeros; blanks after the first other character stay.
    for (char& c : text) {
        if (c != ' ') break;
        c = '0';
    }
}

namespace {
// Two decimal digits of a value below 100.
char* PutTwo(char* out, unsigned value) {
    // A value of 100 or more would give a character beyond '9'.
    out[0] = char('0' + value / 10);
    out[1] = char('0' + value % 10);
    return out + 2;
}

// Four digits of a year (1980 to 2107 as the bits hold it).
char* PutFour(char* out, unsigned value) {
    return PutTwo(PutTwo(out, value / 100), value % 100);
}
} // namespace

size_t WriteDateText(char* out, uint32_t stamp, int dateOrder) {
    const auto [year, month, day] = DateOf(stamp);
    char* p = out;
    if (dateOrder == 2) {
        p = PutFour(p, year);
        *p++ = '/';
        p = PutTwo(p, month);
        *p++ = '/';
        p = PutTwo(p, day);
    } else { // the order DateText takes for any other value: month first
        p = PutTwo(p, dateOrder == 1 ? day : month);
        *p++ = '/';
        p = PutTwo(p, dateOrder == 1 ? month : day);
        *p++ = '/';
        p = PutFour(p, year);
    }
    return size_t(p - out);
}

size_t WriteTimeText(char* out, uint32_t stamp) {
    const unsigned time = stamp & 0xFFFFu;
    char* p = PutTwo(out, (time >> 11) & 0x1Fu);
    *p++ = ':';
    p = PutTwo(p, (time >> 5) & 0x3Fu);
    *p++ = ':';
    // Seconds are stored halved, so odd ones cannot appear, and the largest stored value, 31,
    // shows as 62.
    p = PutTwo(p, (time & 0x1Fu) * 2);
    return size_t(p - out);
}

std::string DateText(uint32_t stamp, int dateOrder) {
    char text[kDateTextSize];
    // The buffer has no NUL, so the string takes its length from the answer.
    return std::string(text, WriteDateText(text, stamp, dateOrder));
}

std::string TimeText(uint32_t stamp) {
    char text[kTimeTextSize];
    return std::string(text, WriteTimeText(text, stamp));
}

size_t WriteIsoDateTimeText(char* out, uint32_t stamp) {
    const auto [year, month, day] = DateOf(stamp);
    char* p = PutFour(out, year);
    *p++ = '-';
    p = PutTwo(p, month);
    *p++ = '-';
    p = PutTwo(p, day);
    *p++ = 'T';
    // 11 characters up to and including the "T", then 8 of time, make 19.
    return size_t(p - out) + WriteTimeText(p, stamp);
}

std::string IsoDateTimeText(uint32_t stamp) {
    char text[kIsoDateTimeTextSize];
    return std::string(text, WriteIsoDateTimeText(text, stamp));
}

} // namespace shelfmap
