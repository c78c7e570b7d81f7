// The progress display that waits: nothing is opened before the delay, the display opens at the
// first Pump after it with the title and percentage given so far, and from then on its Cancel
// counts.
#include "common/DelayedProgress.h"

#include "support/ScriptedProgress.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

using namespace std::chrono_literals;

TEST(DelayedProgress, OpensOnlyOnceTheDelayHasPassed) {
    test::ScriptedProgress displays;
    DelayedProgress::Clock::time_point now{};
    DelayedProgress progress(2, 100ms, [&now] { return now; });
    progress.SetTitle("Searching...");
    progress.SetPercent(10);
    now += 99ms;
    EXPECT_TRUE(progress.Pump());
    EXPECT_TRUE(progress.PumpAll());
    EXPECT_TRUE(displays.Opened().empty());
    EXPECT_FALSE(progress.Shown());
    now += 1ms;
    progress.SetPercent(20);
    EXPECT_TRUE(progress.Pump());
    ASSERT_EQ(displays.Opened().size(), 1u);
    EXPECT_EQ(displays.Opened()[0].redrawStep, 2);
    EXPECT_EQ(displays.Opened()[0].titles, std::vector<std::string>{"Searching..."});
    EXPECT_EQ(displays.Opened()[0].percents, std::vector<int16_t>{20});
    progress.SetPercent(30);
    EXPECT_EQ(displays.Opened()[0].percents, (std::vector<int16_t>{20, 30}));
}

TEST(DelayedProgress, CancelCountsOnceShown) {
    test::ScriptedProgress displays;
    displays.CancelAtPump(2);
    DelayedProgress progress(1, 0ms);
    EXPECT_TRUE(progress.Pump());
    EXPECT_FALSE(progress.Pump());
    EXPECT_FALSE(progress.PumpAll());
    EXPECT_EQ(displays.Opened().size(), 1u);
}

} // namespace
} // namespace shelfmap
