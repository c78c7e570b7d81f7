#pragma once
// What a search looks for: a file-name pattern, a size range and a date range. Any of them may be
// left out; -1 (all bits set) is the only marker for a bound that was not given. Stamps are
// compared as signed 32-bit numbers, so a stamp of 2044 or later (top bit set) compares below
// every earlier one, exactly as the catalog has always done it. Sizes are 64-bit: with long
// names a bound may be any size a Linux file has; without, the dialogs and the tool keep them
// within what a DOS size field holds.

#include <cstdint>
#include <string>

namespace shelfmap {

constexpr int32_t kNoBound = -1;
constexpr int kPatternLength = 12;                          // characters a pattern may hold
constexpr int kLongPatternLength = 255;                     // with long names: as long as a Linux file name
constexpr int64_t kLargestDosSearchSize = 2147483647;       // what a record's size field holds
constexpr int64_t kLargestSearchSize = 9223372036854775807; // with long names: any real size

struct SearchCriteria {
    char pattern[kPatternLength + 1] = {}; // NUL-terminated; empty = no pattern
    int32_t firstDate = kNoBound;          // packed date-time, inclusive
    int32_t lastDate = kNoBound;           // packed date-time, inclusive
    int64_t minSize = kNoBound;            // bytes, inclusive
    int64_t maxSize = kNoBound;            // bytes, inclusive
    // With long names (catalog/RecordNames.h) the search matches the name every record shows (its
    // real name where it has one) and its real size, with search/NamePattern.h: the pattern as
    // typed, up to kLongPatternLength characters, goes to longPattern, and `pattern` holds its
    // first 12 only to say that a pattern was given. Off: both empty/false, and the search is the
    // DOS one exactly.
    bool longNames = false;
    std::string longPattern;
    // The pattern is matched against the record's whole path below the volume root rather than
    // its name: "/photos/2019/beach.jpg" with long names ("*/2019/*" finds it), "\PHOTOS\BEACH.JPG"
    // without (where a / of the pattern stands for the \). Set before SetSearchPattern.
    bool matchPath = false;
};

// Sets both forms of the pattern from the text typed: `pattern` takes its first kPatternLength
// characters; with criteria.longNames or criteria.matchPath, `longPattern` takes up to
// kLongPatternLength of them.
void SetSearchPattern(SearchCriteria& criteria, const std::string& text);
// The pattern as the window titles show it: the long one where there is one.
std::string SearchPatternText(const SearchCriteria& criteria);

} // namespace shelfmap
