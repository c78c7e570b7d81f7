#pragma once
// The checks and the title of the two search dialogs, apart from the dialogs themselves: what
// OK of the Complex Search dialog writes into the SearchCriteria and what it finds wrong, and
// the window titles ("SIMPLE: *.TXT", "COMPLEX:  *.TXT <01/01/1980 12/14/1993> <0 99999999>").
// The command-line tool checks its search arguments with the same functions, so that both take
// and refuse the same searches with the same messages.

#include "common/Texts.h"
#include "search/SearchCriteria.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace shelfmap {

// The texts of the Complex Search dialog's fields as the user left them (fields 101 to 109).
// The three date fields are in the order of the dialog, which follows the date order.
struct ComplexSearchFields {
    std::string pattern;                  // 101, at most 12 characters are taken (255 with long names)
    std::string minSize;                  // 102, at most SearchSizeDigits are taken
    std::string maxSize;                  // 103
    std::array<std::string, 3> firstDate; // 104, 105, 106, at most 2 digits each are taken
    std::array<std::string, 3> lastDate;  // 107, 108, 109
    bool matchPath = false;               // 110
};

// What OK found wrong. The dialog shows "At least one search argument is required" when
// nothingGiven, else "Invalid or Illogical dates" and then "Illogical Sizes" for the errors noted,
// and stays open while any of them is set.
struct ComplexSearchCheck {
    bool nothingGiven = false;
    bool dateError = false;
    bool sizeError = false;
    bool Passed() const { return !nothingGiven && !dateError && !sizeError; }
};

// The texts of the messages for what a check found wrong, in the order the dialog shows them;
// empty for a passed check.
std::vector<TextId> ComplexSearchProblemTexts(const ComplexSearchCheck& check);

// Packs a date and time as the catalog stores stamps, each field kept to its bits (a year below
// 1980 or a field out of range gives a stamp nobody would type, which the checks reject).
uint32_t PackStamp(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                   unsigned second);

// A two-digit year: 79 or less is 2000 + value, anything else 1900 + value.
unsigned ExpandTwoDigitYear(unsigned value);

// A date bound of a search as a packed stamp: the first date from 00:00:00, the last to 23:59:59
// (endOfDay). False for a date no stamp holds, an invalid date to OK: a year outside 1980 to
// 2107, a month outside 1 to 12 or a day the month does not have (30 February; 29 February only
// in a leap year).
// The stamp is written either way, as the dialog keeps what was typed.
bool PackSearchDate(unsigned year, unsigned month, unsigned day, bool endOfDay, int32_t& stamp);

// The checks of the bounds together, once each date is read: the first date after the last, the
// smallest size above the largest, or no pattern and no bound at all. The stamps compare as
// signed numbers, as the search compares them.
ComplexSearchCheck CheckSearchCriteria(const SearchCriteria& criteria);

// OK of the Complex Search dialog: writes the fields into criteria as it goes (so the record
// holds the dialog's values even when the dialog stays open) and says what is wrong.
ComplexSearchCheck ReadComplexSearchFields(const ComplexSearchFields& fields, int dateOrder,
                                           SearchCriteria& criteria);

// After a passed check: fills a missing first date with 1 January 1980 00:00:00 and a missing
// last date with now (packed), and returns the window title. The size bounds stay as they were.
std::string CompleteComplexSearch(SearchCriteria& criteria, uint32_t now, int dateOrder);

// The digits a size field of the dialog takes: 8 for the DOS sizes, 19 with long names (any
// size up to 2^63-1; a larger number of 19 digits is an error of the sizes).
size_t SearchSizeDigits(bool longNames);

// "SIMPLE: " followed by the pattern.
std::string SimpleSearchTitle(const SearchCriteria& criteria);

} // namespace shelfmap
