/*
 * Checks the texts made from packed 32-bit stamps: time, date in three orders, and ISO date with
 * time. The high half holds the date as years since 1980, month and day, the low half the time as
 * hours, minutes and units of two seconds. The fields are printed as the bits hold them, even
 * where no clock or calendar could. Chosen stamps are compared exactly, and a sweep over all
 * 16-bit halves checks the width.
 */
#include "common/TimeText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace shelfmap {
namespace {

// halfSeconds counts units of two seconds, so 29 stands for 58. Nothing is masked: an hour above
// 31, a minute above 63 or a unit above 31 would spill into the neighbouring field.
constexpr uint32_t Stamp(unsigned hour, unsigned minute, unsigned halfSeconds, uint32_t date = 0x1B8Eu) {
    return (date << 16) | (hour << 11) | (minute << 5) | halfSeconds;
}

// Only blanks before the first other character become zeros, and the length stays the same: " 1 2"
// gives "01 2", while "1 " is left alone.
TEST(TimeText, ZeroFillLeading) {
    const std::pair<const char*, const char*> cases[] = {
        {" 7", "07"}, {"12", "12"}, {"", ""}, {"  ", "00"}, {" 1 2", "01 2"}, {"1 ", "1 "},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        std::string value = text;
        ZeroFillLeading(value);
        EXPECT_EQ(value, expected);
    }
}

TEST(TimeText, TwoDigitsEachWithLeadingZeros) {
    // In the last row the low half is 0x5678, whose bits split into 10, 51 and 24, and 24 units of
    // two seconds make 48.
    const std::pair<uint32_t, const char*> cases[] = {
        {Stamp(9, 5, 0), "09:05:00"},
        {Stamp(0, 0, 0), "00:00:00"},
        {Stamp(0, 0, 0, 0), "00:00:00"},
        {Stamp(23, 59, 29), "23:59:58"},
        {Stamp(12, 30, 1), "12:30:02"},
        {Stamp(31, 63, 31), "31:63:62"}, // what the bits hold, even where no clock could
        {0x12345678u, "10:51:48"},       // the date half plays no part
    };
    for (const auto& [stamp, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(TimeText(stamp), expected);
    }
}

struct DateCase {
    int order;
    const char* text;
};
class DateTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTextTest, SeventhOfMarch1993) {
    // The time half is filled with ones to show that it does not leak into the date. An order
    // outside 0 to 2, such as 7, is shown month first.
    const uint32_t stamp = ((1993u - 1980u) << 25) | (3u << 21) | (7u << 16) | 0xFFFFu;
    EXPECT_EQ(DateText(stamp, GetParam().order), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Orders, DateTextTest,
                         ::testing::Values(DateCase{0, "03/07/1993"}, DateCase{1, "07/03/1993"},
                                           DateCase{2, "1993/03/07"}, DateCase{7, "03/07/1993"}));

// Listings write the texts into fixed columns: every value the bits can hold gives the same width,
// digits with the separators in their places.
TEST(TimeText, EveryStampGivesFixedWidthTexts) {
    // A 9 in the pattern stands for any digit, other characters must match exactly. Comparing the
    // sizes first keeps the index within both strings.
    const auto shape = [](const std::string& text, const std::string& pattern) {
        if (text.size() != pattern.size()) return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (pattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(text[i]))
                                  : text[i] != pattern[i])
                return false;
        return true;
    };
    // The counter is wider than 16 bits on purpose: a 16-bit one would wrap after 0xFFFF and the
    // loop would never end.
    for (uint32_t half = 0; half <= 0xFFFFu; ++half) {
        for (int order : {0, 1, 5})
            ASSERT_TRUE(shape(DateText(half << 16, order), "99/99/9999")) << half << " order " << order;
        ASSERT_TRUE(shape(DateText(half << 16, 2), "9999/99/99")) << half;
        ASSERT_EQ(DateText(half << 16, 0).size(), kDateTextSize);
        ASSERT_TRUE(shape(TimeText(half), "99:99:99")) << half;
        ASSERT_EQ(TimeText(half).size(), kTimeTextSize);
    }
}

TEST(TimeText, IsoDateTime) {
    // Holds the date bits only. The rows combine it with a Stamp whose date is 0, since the
    // default date would mix its own bits in.
    const uint32_t march = ((1993u - 1980u) << 25) | (3u << 21) | (7u << 16);
    const std::pair<uint32_t, const char*> cases[] = {
        {march | Stamp(9, 5, 0, 0), "1993-03-07T09:05:00"},
        {(((2107u - 1980u) << 25) | (12u << 21) | (31u << 16)) | Stamp(23, 59, 29, 0), "2107-12-31T23:59:58"},
        {(1u << 21 | 1u << 16) | Stamp(0, 0, 0, 0), "1980-01-01T00:00:00"},
        {0, "1980-00-00T00:00:00"}, // a stamp never set goes out as stored
    };
    for (const auto& [stamp, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(IsoDateTimeText(stamp), expected);
    }
}

} // namespace
} // namespace shelfmap
