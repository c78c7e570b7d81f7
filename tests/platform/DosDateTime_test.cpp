#include "platform/DosDateTime.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <limits>

namespace shelfmap {
namespace {

// Packed by hand from the field layout: (year-1980)<<25 | month<<21 | day<<16 | hour<<11 | minute<<5 | sec/2.
constexpr uint32_t Stamp(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<uint32_t>((year - 1980) << 25 | month << 21 | day << 16 | hour << 11 | minute << 5 |
                                 second / 2);
}

class DosDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_.Set("TZ", "UTC0");
        tzset();
    }
    void TearDown() override { tzset(); }
    test::ScopedEnv env_;
};

TEST_F(DosDateTimeTest, PacksLocalTime) {
    const std::pair<time_t, uint32_t> cases[] = {
        {315532800, Stamp(1980, 1, 1, 0, 0, 0)},       // 1980-01-01 00:00:00
        {1000000000, Stamp(2001, 9, 9, 1, 46, 40)},    // 2001-09-09 01:46:40
        {1700000001, Stamp(2023, 11, 14, 22, 13, 20)}, // odd second rounds down to an even one
        {951782400, Stamp(2000, 2, 29, 0, 0, 0)},
        {794331042, Stamp(1995, 3, 4, 15, 30, 42)},  // an archive member's Unix time
        {1582977611, Stamp(2020, 2, 29, 12, 0, 10)}, // 12:00:11 of a leap day
    };
    for (const auto& [when, stamp] : cases)
        EXPECT_EQ(PackDosDateTime(when), stamp) << when;
}

TEST_F(DosDateTimeTest, FollowsTheTimeZone) {
    env_.Set("TZ", "CET-1");
    tzset();
    EXPECT_EQ(PackDosDateTime(time_t{1000000000}), Stamp(2001, 9, 9, 2, 46, 40));
}

TEST_F(DosDateTimeTest, ClampsToWhatThePackingHolds) {
    EXPECT_EQ(PackDosDateTime(time_t{0}), Stamp(1980, 1, 1, 0, 0, 0));
    EXPECT_EQ(PackDosDateTime(time_t{315532799}), Stamp(1980, 1, 1, 0, 0, 0)); // one second before 1980
    EXPECT_EQ(PackDosDateTime(time_t{-86400}), kDosStampFirst);
    EXPECT_EQ(PackDosDateTime(time_t{4354819200}), Stamp(2107, 12, 31, 23, 59, 58)); // 2108-01-01
    EXPECT_EQ(PackDosDateTime(time_t{4354819199}), Stamp(2107, 12, 31, 23, 59, 58));
    EXPECT_EQ(kDosStampLast, Stamp(2107, 12, 31, 23, 59, 58));
}

// The one packer of the program: catalogued dates, archive members' Unix times and the saved
// stamp all go through it, so these cases hold for every one of them.
TEST_F(DosDateTimeTest, TimesNoLocalTimeHoldsAndLeapSeconds) {
    // Beyond what a broken-down year holds: localtime_r fails, and the nearer end is taken.
    EXPECT_EQ(PackDosDateTime(std::numeric_limits<time_t>::max()), kDosStampLast);
    EXPECT_EQ(PackDosDateTime(std::numeric_limits<time_t>::min()), kDosStampFirst);
    // A leap second (tm_sec 60) is the last second of its minute, not the next minute's start.
    std::tm leap{};
    leap.tm_year = 2016 - 1900;
    leap.tm_mon = 11;
    leap.tm_mday = 31;
    leap.tm_hour = 23;
    leap.tm_min = 59;
    leap.tm_sec = 60;
    EXPECT_EQ(PackDosDateTime(leap), Stamp(2016, 12, 31, 23, 59, 58));
    // The limits themselves.
    std::tm first{};
    first.tm_year = 80;
    first.tm_mday = 1;
    EXPECT_EQ(PackDosDateTime(first), kDosStampFirst);
    std::tm last{};
    last.tm_year = 2107 - 1900;
    last.tm_mon = 11;
    last.tm_mday = 31;
    last.tm_hour = 23;
    last.tm_min = 59;
    last.tm_sec = 59;
    EXPECT_EQ(PackDosDateTime(last), kDosStampLast);
}

} // namespace
} // namespace shelfmap
