#pragma once
// What a search looks for: a file-name pattern, a size range and a date range. Any of them may be
// left out; -1 (all bits set) is the only marker for a bound that was not given. Stamps and sizes
// are compared as signed 32-bit numbers, so a stamp of 2044 or later (top bit set) compares below
// every earlier one, exactly as the catalog has always done it.

#include <cstdint>

namespace shelfmap {

constexpr int32_t kNoBound = -1;
constexpr int kPatternLength = 12; // characters a pattern may hold

struct SearchCriteria {
    char pattern[kPatternLength + 1] = {}; // NUL-terminated; empty = no pattern
    int32_t firstDate = kNoBound;          // packed date-time, inclusive
    int32_t lastDate = kNoBound;           // packed date-time, inclusive
    int32_t minSize = kNoBound;            // bytes, inclusive
    int32_t maxSize = kNoBound;            // bytes, inclusive
};

} // namespace shelfmap
