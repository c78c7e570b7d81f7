#pragma once
// The date and the time of a packed DOS date-time stamp as text.

#include <cstddef>
#include <cstdint>
#include <string>

namespace shelfmap {

// Replaces each blank by "0" from the first character on, up to the first character that is
// not a blank (" 7" gives "07").
void ZeroFillLeading(std::string& text);

// The date half of a packed stamp as text, in the given date order (0 m/d/y, 1 d/m/y, 2 y/m/d).
std::string DateText(uint32_t stamp, int dateOrder);

// Hour, minute and second of the stamp's time part (the low 16 bits: hour in bits 15-11, minute
// in 10-5, seconds / 2 in 4-0), two digits each, joined by ":" (09:05:00).
std::string TimeText(uint32_t stamp);

// DateText and TimeText written into a buffer, for listings of many rows that cannot afford a
// string per field: always kDateTextSize and kTimeTextSize characters (no NUL), which they answer.
constexpr size_t kDateTextSize = 10;
constexpr size_t kTimeTextSize = 8;
size_t WriteDateText(char* out, uint32_t stamp, int dateOrder);
size_t WriteTimeText(char* out, uint32_t stamp);

// The whole stamp as ISO 8601 without a zone, "1993-03-07T09:05:00": the stamp is local time as
// the drive gave it, and there is no zone to tell. The fields go out as stored, unchecked against
// the calendar, as DateText and TimeText show them.
std::string IsoDateTimeText(uint32_t stamp);
// The same written into a buffer: always kIsoDateTimeTextSize characters (no NUL), which it answers.
constexpr size_t kIsoDateTimeTextSize = 19;
size_t WriteIsoDateTimeText(char* out, uint32_t stamp);

} // namespace shelfmap
