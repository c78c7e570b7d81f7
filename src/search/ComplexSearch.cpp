/*
 * Turns the typed fields of a search into SearchCriteria, reports what is wrong with them and
 * builds the window titles. ReadComplexSearchFields reads pattern, dates and sizes in turn,
 * writing each into the criteria even when it is faulty, and then lets CheckSearchCriteria compare
 * the bounds with each other. CompleteComplexSearch is meant for criteria that passed, as it fills
 * in missing dates. kNoBound marks a bound that was not given, and each comparison has to leave it
 * out.
 */
#include "search/ComplexSearch.h"

#include "catalog/Catalog.h"
#include "common/Texts.h"
#include "common/TimeText.h"

#include <cstring>

namespace shelfmap {
namespace {

constexpr size_t kDateDigits = 2;
// Stands in the title for a missing upper bound of a DOS search; it is never stored as a bound.
constexpr int32_t kLargestSizeShown = 99999999;

// The decimal value of the leading digits of the first `limit` characters (the dialog lets only
// digits in); an empty field is "not given".
bool ReadNumber(const std::string& text, size_t limit, int32_t& value) {
    const std::string taken = text.substr(0, limit);
    if (taken.empty()) return false;
    // From here the field counts as given, even without a leading digit: "7a" gives 7 and "a"
    // gives 0. The two-digit limit of the callers keeps the value far from overflow.
    value = 0;
    for (char c : taken) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return true;
}

// A size field: as ReadNumber, in 64 bits. A value beyond `largest` (only the 19 digits of a
// long-name search can make one) is an error of the sizes rather than a number cut short.
bool ReadSize(const std::string& text, size_t limit, int64_t largest, int64_t& value, bool& sizeError) {
    const std::string taken = text.substr(0, limit);
    if (taken.empty()) return false;
    uint64_t v = 0;
    for (char c : taken) {
        if (c < '0' || c > '9') break;
        // With at most 19 characters v is below 10^18 before the last digit, so the product stays
        // below 10^19 and fits 64 unsigned bits. A higher digit limit would break this.
        v = v * 10 + static_cast<uint64_t>(c - '0');
        if (v > static_cast<uint64_t>(largest)) {
            sizeError = true;
            // The value is held at largest and still returned as given, so the criteria keep a
            // usable number beside the error.
            v = static_cast<uint64_t>(largest);
            break;
        }
    }
    value = static_cast<int64_t>(v);
    return true;
}

// One date of the dialog: the three fields in date order, or kNoBound when any is empty.
int32_t ReadDate(const std::array<std::string, 3>& fields, int dateOrder, bool endOfDay, bool& dateError) {
    // A date with any field empty is no bound and no error, so a half-typed date is ignored.
    int32_t values[3];
    for (int i = 0; i < 3; ++i)
        if (!ReadNumber(fields[i], kDateDigits, values[i])) return kNoBound;
    int32_t month;
    int32_t day;
    int32_t year;
    // Order 1 is day, month, year; 2 is year, month, day; any other value is month, day, year.
    // Thus 12, 14, 93 in the default order is 14 December 1993.
    switch (dateOrder) {
    case 1:
        day = values[0], month = values[1], year = values[2];
        break;
    case 2:
        year = values[0], month = values[1], day = values[2];
        break;
    default:
        month = values[0], day = values[1], year = values[2];
        break;
    }
    int32_t stamp = kNoBound;
    if (!PackSearchDate(ExpandTwoDigitYear(static_cast<unsigned>(year)), static_cast<unsigned>(month),
                        static_cast<unsigned>(day), endOfDay, stamp)) {
        // Only ever set here, never cleared, so one flag can serve both dates of a search.
        dateError = true;
    }
    return stamp;
}

} // namespace

uint32_t PackStamp(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                   unsigned second) {
    // The date fills the upper 16 bits, so later stamps within the same half of the year range
    // compare greater. 14 December 1993 gives 13 << 9 | 12 << 5 | 14 = 0x1B8E.
    const uint32_t date = ((year - 1980u) & 0x7Fu) << 9 | (month & 0x0Fu) << 5 | (day & 0x1Fu);
    // Seconds are kept in steps of two: 59 is stored as 29, which reads back as 58.
    const uint32_t time = (hour & 0x1Fu) << 11 | (minute & 0x3Fu) << 5 | ((second / 2u) & 0x1Fu);
    return date << 16 | time;
}

unsigned ExpandTwoDigitYear(unsigned value) {
    // Values 0 to 99 land in 1980 to 2079 (80 gives 1980, 79 gives 2079), all within the years
    // PackSearchDate accepts.
    return value <= 79 ? 2000 + value : 1900 + value;
}

std::vector<TextId> ComplexSearchProblemTexts(const ComplexSearchCheck& check) {
    // With nothing given there are no bounds to be wrong, so that message stands alone.
    if (check.nothingGiven) return {TextId::SearchArgumentRequired};
    std::vector<TextId> texts;
    if (check.dateError) texts.push_back(TextId::IllogicalDates);
    if (check.sizeError) texts.push_back(TextId::IllogicalSizes);
    return texts;
}

namespace {
// month must be 1 to 12, as it indexes the table. 2000 is a leap year, 2100 is not.
unsigned DaysInMonth(unsigned year, unsigned month) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}
} // namespace

bool PackSearchDate(unsigned year, unsigned month, unsigned day, bool endOfDay, int32_t& stamp) {
    stamp = static_cast<int32_t>(endOfDay ? PackStamp(year, month, day, 23, 59, 59)
                                          : PackStamp(year, month, day, 0, 0, 0));
    // The month is tested before DaysInMonth is called, and the short circuit keeps a month of 0
    // or 13 away from its table.
    return year >= 1980 && year <= 2107 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

ComplexSearchCheck CheckSearchCriteria(const SearchCriteria& criteria) {
    ComplexSearchCheck check;
    // Two bounds are compared only when both are given. Equal bounds pass, so a search for one
    // exact size is allowed.
    check.dateError = criteria.firstDate != kNoBound && criteria.lastDate != kNoBound &&
                      criteria.firstDate > criteria.lastDate;
    check.sizeError =
        criteria.minSize != kNoBound && criteria.maxSize != kNoBound && criteria.minSize > criteria.maxSize;
    check.nothingGiven = criteria.pattern[0] == '\0' && criteria.firstDate == kNoBound &&
                         criteria.lastDate == kNoBound && criteria.minSize == kNoBound &&
                         criteria.maxSize == kNoBound;
    return check;
}

ComplexSearchCheck ReadComplexSearchFields(const ComplexSearchFields& fields, int dateOrder,
                                           SearchCriteria& criteria) {
    // Must come before SetSearchPattern, which looks at matchPath and longNames to decide whether
    // the long pattern is kept. longNames is not a field here; the caller sets it beforehand.
    criteria.matchPath = fields.matchPath;
    SetSearchPattern(criteria, fields.pattern);
    bool dateInvalid = false;
    criteria.firstDate = ReadDate(fields.firstDate, dateOrder, false, dateInvalid);
    criteria.lastDate = ReadDate(fields.lastDate, dateOrder, true, dateInvalid);
    const size_t digits = SearchSizeDigits(criteria.longNames);
    const int64_t largest = criteria.longNames ? kLargestSearchSize : kLargestDosSearchSize;
    bool sizeInvalid = false;
    // ReadSize leaves the value alone for an empty field, so kNoBound is written here; otherwise
    // the bound of an earlier search would remain.
    if (!ReadSize(fields.minSize, digits, largest, criteria.minSize, sizeInvalid))
        criteria.minSize = kNoBound;
    if (!ReadSize(fields.maxSize, digits, largest, criteria.maxSize, sizeInvalid))
        criteria.maxSize = kNoBound;
    ComplexSearchCheck check = CheckSearchCriteria(criteria);
    // Errors of single fields are joined to those of the comparison, which starts from a fresh
    // check and knows nothing of them.
    check.dateError = check.dateError || dateInvalid;
    check.sizeError = check.sizeError || sizeInvalid;
    return check;
}

std::string CompleteComplexSearch(SearchCriteria& criteria, uint32_t now, int dateOrder) {
    std::string title = "COMPLEX: ";
    // The title already ends in a space, so a pattern follows two of them, as in "COMPLEX:
    // *.TXT".
    if (criteria.pattern[0] != '\0') title += " " + SearchPatternText(criteria);
    if (criteria.firstDate == kNoBound)
        criteria.firstDate = static_cast<int32_t>(PackStamp(1980, 1, 1, 0, 0, 0));
    title += " <" + DateText(static_cast<uint32_t>(criteria.firstDate), dateOrder);
    if (criteria.lastDate == kNoBound) criteria.lastDate = static_cast<int32_t>(now);
    title += " " + DateText(static_cast<uint32_t>(criteria.lastDate), dateOrder) + ">";
    // The 0 is for the title only; minSize itself remains kNoBound.
    const int64_t shownMin = criteria.minSize == kNoBound ? 0 : criteria.minSize;
    // Without an upper bound a long-name search has none at all, which no number says as well.
    const std::string shownMax = criteria.maxSize != kNoBound ? std::to_string(criteria.maxSize)
                                 : criteria.longNames         ? std::string("\u221E")
                                                              : std::to_string(kLargestSizeShown);
    title += " <" + std::to_string(shownMin) + " " + shownMax + ">";
    return title;
}

size_t SearchSizeDigits(bool longNames) {
    return longNames ? 19 : 8;
}

std::string SimpleSearchTitle(const SearchCriteria& criteria) {
    return "SIMPLE: " + SearchPatternText(criteria);
}

void SetSearchPattern(SearchCriteria& criteria, const std::string& text) {
    // The short pattern is filled in either case, cut to kPatternLength. The long one is emptied
    // when neither flag is set, so that SearchPatternText falls back to the short one instead of
    // showing an old text.
    SetField(criteria.pattern, text.substr(0, kPatternLength));
    criteria.longPattern =
        criteria.longNames || criteria.matchPath ? text.substr(0, kLongPatternLength) : std::string();
}

std::string SearchPatternText(const SearchCriteria& criteria) {
    return !criteria.longPattern.empty() ? criteria.longPattern : FieldText(criteria.pattern);
}

} // namespace shelfmap
