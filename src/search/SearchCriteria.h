#pragma once
// What a search looks for: a file-name pattern, a size range and a date range. Any of them may be
// left out; -1 (all bits set) is the only marker for a bound that was not given. Stamps and sizes
// are compared as signed 32-bit numbers, so a stamp of 2044 or later (top bit set) compares below
// every earlier one, exactly as the catalog has always done it.

#include <cstdint>
#include <string>

namespace shelfmap {

constexpr int32_t kNoBound = -1;
constexpr int kPatternLength = 12; // characters a pattern may hold
constexpr int kLongPatternLength = 255; // with long names: as long as a Linux file name

struct SearchCriteria {
    char pattern[kPatternLength + 1] = {}; // NUL-terminated; empty = no pattern
    int32_t firstDate = kNoBound;          // packed date-time, inclusive
    int32_t lastDate = kNoBound;           // packed date-time, inclusive
    int32_t minSize = kNoBound;            // bytes, inclusive
    int32_t maxSize = kNoBound;            // bytes, inclusive
    // With long names (catalog/RecordNames.h) the search looks at real names and sizes too: the
    // pattern as typed, up to kLongPatternLength characters, goes here, and `pattern` holds its
    // first 12 for the DOS names. Off: both empty/false, and the search is the DOS one exactly.
    bool longNames = false;
    std::string longPattern;
};

// Sets both forms of the pattern from the text typed: `pattern` takes its first kPatternLength
// characters; with criteria.longNames, `longPattern` takes up to kLongPatternLength of them.
void SetSearchPattern(SearchCriteria& criteria, const std::string& text);
// The pattern as the window titles show it: the long one where there is one.
std::string SearchPatternText(const SearchCriteria& criteria);

} // namespace shelfmap
