/*
 * Checks the path from the typed boxes of a complex search to its criteria and title.
 * ReadComplexSearchFields turns the texts into packed dates and sizes and reports what is wrong;
 * CompleteComplexSearch then fills in dates left open and builds the title, so it has to run after
 * the reading. CheckSearchCriteria is also tested alone on bounds set directly, and
 * ComplexSearchProblemTexts on the flags such a check gives. A bound that was not given is
 * kNoBound throughout, which is distinct from 0.
 */
#include "search/ComplexSearch.h"

#include "catalog/Catalog.h"
#include "common/Texts.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

// Passed to CompleteComplexSearch as the last date to use when none was typed. Its time of 15:30
// shows whether the stamp is taken over whole.
const uint32_t kDecember14th1993 = PackStamp(1993, 12, 14, 15, 30, 0);

// Every box starts empty, so a test sets just the ones it is about.
ComplexSearchFields Fields() {
    return ComplexSearchFields{};
}

TEST(ComplexSearch, PackStampUsesTheCatalogLayout) {
    // The date sits in the upper 16 bits: year 1980 is 0, month 1 shifted by 5 is 0x20, and day 1
    // makes 0x21.
    EXPECT_EQ(PackStamp(1980, 1, 1, 0, 0, 0), 0x00210000u);
    // The year counts from 1980, so 1993 is 13, and seconds are stored halved, 58 as 29.
    EXPECT_EQ(PackStamp(1993, 3, 7, 9, 5, 58), (13u << 9 | 3u << 5 | 7u) << 16 | (9u << 11 | 5u << 5 | 29u));
}

// The century turns at 80, the first year a stamp can hold: 80 to 99 fall in the 1900s, lower
// numbers in the 2000s.
TEST(ComplexSearch, TwoDigitYears) {
    const struct {
        unsigned typed, year;
    } cases[] = {{79, 2079}, {80, 1980}, {99, 1999}, {5, 2005}, {0, 2000}};
    for (const auto& c : cases)
        EXPECT_EQ(ExpandTwoDigitYear(c.typed), c.year) << c.typed;
}

TEST(ComplexSearch, TitlesAsTheDialogBuildsThem) {
    SearchCriteria pattern;
    ComplexSearchFields f = Fields();
    f.pattern = "*.TXT";
    ASSERT_TRUE(ReadComplexSearchFields(f, 0, pattern).Passed());
    EXPECT_EQ(CompleteComplexSearch(pattern, kDecember14th1993, 0),
              "COMPLEX:  *.TXT <01/01/1980 12/14/1993> <0 99999999>");
    EXPECT_EQ(pattern.minSize, kNoBound); // only the dates are filled in
    EXPECT_EQ(pattern.maxSize, kNoBound);
    EXPECT_EQ(pattern.lastDate, static_cast<int32_t>(kDecember14th1993));

    SearchCriteria size;
    f = Fields();
    f.minSize = "1000";
    ASSERT_TRUE(ReadComplexSearchFields(f, 0, size).Passed());
    EXPECT_EQ(CompleteComplexSearch(size, kDecember14th1993, 0),
              "COMPLEX:  <01/01/1980 12/14/1993> <1000 99999999>");

    SearchCriteria simple;
    SetField(simple.pattern, "*.TXT");
    EXPECT_EQ(SimpleSearchTitle(simple), "SIMPLE: *.TXT");
}

// With long names the size fields hold 19 digits, and a bound left out has no upper end at all.
TEST(ComplexSearch, LongNameSizesAndTitles) {
    // The text is cut to 19 digits before it is read, so the 20-digit number loses its last digit
    // and passes. 9223372036854775807 is the largest value that fits; one more fails and leaves
    // that largest value in the criteria. Bounds in the wrong order fail too, yet both stay stored
    // as typed.
    const struct {
        const char* minSize;
        const char* maxSize;
        bool passes;
        int64_t min, max;
        const char* sizesInTitle;
    } cases[] = {
        {"3000000000", "", true, 3'000'000'000, kNoBound, "<3000000000 \u221E>"},
        {"", "9223372036854775807", true, kNoBound, 9223372036854775807LL, "<0 9223372036854775807>"},
        {"", "9223372036854775808", false, kNoBound, 9223372036854775807LL, nullptr},
        {"12345678901234567890", "", true, 1234567890123456789LL, kNoBound, "<1234567890123456789 \u221E>"},
        {"5000000000", "4000000000", false, 5'000'000'000, 4'000'000'000, nullptr},
    };
    for (const auto& c : cases) {
        SearchCriteria criteria;
        // Has to be set before the fields are read, since it decides how many digits a size may
        // have.
        criteria.longNames = true;
        ComplexSearchFields f = Fields();
        f.pattern = "*.iso";
        f.minSize = c.minSize;
        f.maxSize = c.maxSize;
        const ComplexSearchCheck check = ReadComplexSearchFields(f, 0, criteria);
        EXPECT_EQ(check.Passed(), c.passes) << c.minSize << " " << c.maxSize;
        EXPECT_EQ(check.sizeError, !c.passes);
        EXPECT_EQ(criteria.minSize, c.min);
        EXPECT_EQ(criteria.maxSize, c.max);
        // Failing cases have no title to compare, and their null sizesInTitle must not be appended
        // to a string.
        if (c.passes) {
            EXPECT_EQ(CompleteComplexSearch(criteria, kDecember14th1993, 0),
                      std::string("COMPLEX:  *.iso <01/01/1980 12/14/1993> ") + c.sizesInTitle);
        }
    }
    // Without long names the fields keep their 8 digits.
    SearchCriteria dos;
    ComplexSearchFields f = Fields();
    f.minSize = "3000000000";
    ASSERT_TRUE(ReadComplexSearchFields(f, 0, dos).Passed());
    // The ten digits are cut to the first eight, so 3000000000 is read as 30000000.
    EXPECT_EQ(dos.minSize, 30000000);
}

TEST(ComplexSearch, DatesFollowTheDateOrder) {
    // Order 0 reads the boxes as month, day, year; 1 as day, month, year; 2 as year, month, day. A
    // first date starts at midnight.
    const struct {
        int order;
        std::array<std::string, 3> typed;
        uint32_t first;
    } cases[] = {
        {0, {"3", "7", "93"}, PackStamp(1993, 3, 7, 0, 0, 0)},
        {1, {"7", "3", "93"}, PackStamp(1993, 3, 7, 0, 0, 0)},
        {2, {"93", "3", "7"}, PackStamp(1993, 3, 7, 0, 0, 0)},
        {1, {"1", "1", "95"}, PackStamp(1995, 1, 1, 0, 0, 0)},
        {0, {"12", "31", "79"}, PackStamp(2079, 12, 31, 0, 0, 0)},
        {0, {"2", "29", "4"}, PackStamp(2004, 2, 29, 0, 0, 0)}, // a leap year
    };
    for (const auto& c : cases) {
        SearchCriteria criteria;
        ComplexSearchFields f = Fields();
        f.firstDate = c.typed;
        EXPECT_TRUE(ReadComplexSearchFields(f, c.order, criteria).Passed()) << c.order;
        // The criteria hold dates as signed 32-bit numbers, so the stamp is cast the same way.
        // From 2044 on the top bit is set: 2079 is year 99, and 99 << 25 exceeds 2^31, which makes
        // the bound negative.
        EXPECT_EQ(criteria.firstDate, static_cast<int32_t>(c.first)) << c.order;
        EXPECT_EQ(criteria.lastDate, kNoBound);
    }
}

// A last date covers its whole day, so a file stamped in the afternoon of that day is still inside
// the range. Completing the search keeps the typed date and fills in only the first one, with 1
// January 1980.
TEST(ComplexSearch, LastDateEndsAtTheDaysLastSecond) {
    SearchCriteria criteria;
    ComplexSearchFields f = Fields();
    f.lastDate = {"12", "14", "93"};
    ASSERT_TRUE(ReadComplexSearchFields(f, 0, criteria).Passed());
    EXPECT_EQ(criteria.lastDate, static_cast<int32_t>(PackStamp(1993, 12, 14, 23, 59, 59)));
    EXPECT_EQ(CompleteComplexSearch(criteria, kDecember14th1993, 0),
              "COMPLEX:  <01/01/1980 12/14/1993> <0 99999999>");
    EXPECT_EQ(criteria.firstDate, static_cast<int32_t>(PackStamp(1980, 1, 1, 0, 0, 0)));
}

// One empty box makes the whole date absent rather than wrong. As no other field is filled here,
// the check reports that nothing was given.
TEST(ComplexSearch, PartlyFilledDateCountsAsNotGiven) {
    SearchCriteria criteria;
    ComplexSearchFields f = Fields();
    f.firstDate = {"12", "", "93"};
    const ComplexSearchCheck check = ReadComplexSearchFields(f, 0, criteria);
    EXPECT_TRUE(check.nothingGiven);
    EXPECT_FALSE(check.dateError);
    EXPECT_EQ(criteria.firstDate, kNoBound);
}

TEST(ComplexSearch, WhatOkFindsWrong) {
    // The fields stand in the order pattern, smallest size, largest size, first date, last date.
    // An impossible date still counts as something given, and date and size errors are reported
    // independently. The same day in both dates passes, because the first begins at midnight and
    // the last ends at 23:59:59.
    const struct {
        const char* what;
        ComplexSearchFields fields;
        bool nothing, date, size;
    } cases[] = {
        {"nothing", {}, true, false, false},
        {"month 13", {"", "", "", {"13", "1", "93"}, {}}, false, true, false},
        {"day 0", {"", "", "", {"1", "0", "93"}, {}}, false, true, false},
        {"day 32 in the last date", {"", "", "", {}, {"1", "32", "93"}}, false, true, false},
        {"first after last", {"", "", "", {"2", "1", "93"}, {"1", "31", "93"}}, false, true, false},
        {"same day", {"", "", "", {"2", "1", "93"}, {"2", "1", "93"}}, false, false, false},
        {"min above max", {"", "200", "100", {}, {}}, false, false, true},
        {"min equals max", {"", "100", "100", {}, {}}, false, false, false},
        {"both", {"*", "200", "100", {"0", "1", "93"}, {}}, false, true, true},
    };
    for (const auto& c : cases) {
        SearchCriteria criteria;
        const ComplexSearchCheck check = ReadComplexSearchFields(c.fields, 0, criteria);
        EXPECT_EQ(check.nothingGiven, c.nothing) << c.what;
        EXPECT_EQ(check.dateError, c.date) << c.what;
        EXPECT_EQ(check.sizeError, c.size) << c.what;
    }
}

TEST(ComplexSearch, SearchDates) {
    // Years run from 1980 to 2107, the 128 values that the seven year bits of a stamp can hold.
    const struct {
        unsigned year, month, day;
        bool endOfDay, valid;
        uint32_t stamp;
    } cases[] = {
        {1980, 1, 1, false, true, PackStamp(1980, 1, 1, 0, 0, 0)},
        {1993, 12, 14, true, true, PackStamp(1993, 12, 14, 23, 59, 59)},
        {2107, 12, 31, true, true, PackStamp(2107, 12, 31, 23, 59, 59)},
        {1993, 2, 31, false, false, PackStamp(1993, 2, 31, 0, 0, 0)}, // no day the month has
        {2020, 2, 30, false, false, PackStamp(2020, 2, 30, 0, 0, 0)},
        {2020, 2, 29, false, true, PackStamp(2020, 2, 29, 0, 0, 0)},  // a leap year
        {2100, 2, 29, false, false, PackStamp(2100, 2, 29, 0, 0, 0)}, // a century that is not
        {2000, 2, 29, false, true, PackStamp(2000, 2, 29, 0, 0, 0)},  // but 2000 is
        {1993, 4, 31, false, false, PackStamp(1993, 4, 31, 0, 0, 0)},
        {1993, 12, 31, false, true, PackStamp(1993, 12, 31, 0, 0, 0)},
        {1979, 12, 31, false, false, PackStamp(1979, 12, 31, 0, 0, 0)},
        {2108, 1, 1, false, false, PackStamp(2108, 1, 1, 0, 0, 0)},
        {1993, 0, 1, false, false, PackStamp(1993, 0, 1, 0, 0, 0)},
        {1993, 13, 1, false, false, PackStamp(1993, 13, 1, 0, 0, 0)},
        {1993, 1, 0, true, false, PackStamp(1993, 1, 0, 23, 59, 59)},
        {1993, 1, 32, true, false, PackStamp(1993, 1, 32, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        // Starts as kNoBound to show that PackSearchDate writes the stamp even when it returns
        // false: 31 February 1993 is refused but still packed. A caller must go by the result, not
        // by whether the stamp changed.
        int32_t stamp = kNoBound;
        EXPECT_EQ(PackSearchDate(c.year, c.month, c.day, c.endOfDay, stamp), c.valid)
            << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(stamp, static_cast<int32_t>(c.stamp)) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(ComplexSearch, ChecksOfTheBoundsTogether) {
    const int32_t none = kNoBound;
    const int32_t early = static_cast<int32_t>(PackStamp(1993, 1, 1, 0, 0, 0));
    const int32_t late = static_cast<int32_t>(PackStamp(1993, 12, 31, 23, 59, 59));
    // Year 70 of the layout sets the top bit, so this stamp is negative once cast and compares
    // below the dates of 1993.
    const int32_t after2044 = static_cast<int32_t>(PackStamp(2050, 1, 1, 0, 0, 0));
    // Equal bounds are in order, and a size of 0 counts as given. A single bound is enough for a
    // search and has no partner to be compared with.
    const struct {
        const char* what;
        const char* pattern;
        int32_t firstDate, lastDate, minSize, maxSize;
        bool nothing, date, size;
    } cases[] = {
        {"nothing", "", none, none, none, none, true, false, false},
        {"a pattern only", "*.TXT", none, none, none, none, false, false, false},
        {"one size only", "", none, none, 0, none, false, false, false},
        {"one date only", "", none, late, none, none, false, false, false},
        {"dates in order", "", early, late, none, none, false, false, false},
        {"the same date", "", early, early, none, none, false, false, false},
        {"first after last", "", late, early, none, none, false, true, false},
        {"a last date of 2044 or later is below every earlier one", "", early, after2044, none, none, false,
         true, false},
        {"sizes in order", "", none, none, 100, 200, false, false, false},
        {"equal sizes", "", none, none, 100, 100, false, false, false},
        {"smallest above largest", "", none, none, 200, 100, false, false, true},
        {"both wrong", "*", late, early, 200, 100, false, true, true},
    };
    for (const auto& c : cases) {
        SearchCriteria criteria;
        SetField(criteria.pattern, c.pattern);
        // Set directly, without typed text, so stamps and sizes reach the check just as the table
        // has them.
        criteria.firstDate = c.firstDate;
        criteria.lastDate = c.lastDate;
        criteria.minSize = c.minSize;
        criteria.maxSize = c.maxSize;
        const ComplexSearchCheck check = CheckSearchCriteria(criteria);
        EXPECT_EQ(check.nothingGiven, c.nothing) << c.what;
        EXPECT_EQ(check.dateError, c.date) << c.what;
        EXPECT_EQ(check.sizeError, c.size) << c.what;
    }
}

// The date text comes before the size text when both are wrong, and a check that passed gives an
// empty list.
TEST(ComplexSearch, ProblemTextsInTheOrderShown) {
    const struct {
        bool nothing, date, size;
        std::vector<TextId> texts;
    } cases[] = {
        {false, false, false, {}},
        {true, false, false, {TextId::SearchArgumentRequired}},
        {false, true, false, {TextId::IllogicalDates}},
        {false, false, true, {TextId::IllogicalSizes}},
        {false, true, true, {TextId::IllogicalDates, TextId::IllogicalSizes}},
    };
    for (const auto& c : cases) {
        ComplexSearchCheck check;
        check.nothingGiven = c.nothing;
        check.dateError = c.date;
        check.sizeError = c.size;
        EXPECT_EQ(ComplexSearchProblemTexts(check), c.texts) << c.nothing << c.date << c.size;
    }
}

// Text that is too long is shortened, not refused: the pattern keeps 12 characters, the length of
// a full 8.3 name with its dot, and the size its first 8 digits.
TEST(ComplexSearch, FieldsAreCutToTheirLimits) {
    SearchCriteria criteria;
    ComplexSearchFields f = Fields();
    f.pattern = "ABCDEFGHIJKLMNOP";
    f.maxSize = "1234567890";
    ASSERT_TRUE(ReadComplexSearchFields(f, 0, criteria).Passed());
    EXPECT_STREQ(criteria.pattern, "ABCDEFGHIJKL");
    EXPECT_EQ(criteria.maxSize, 12345678);
}

} // namespace
} // namespace shelfmap
