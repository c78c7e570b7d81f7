/*
 * Checks how a progress display is opened, pumped and cancelled, and how a percentage is worked
 * out. OpenProgress passes its step to the installed factory; with none installed it still returns
 * a display, whose Pump lets the work go on. The factory here keeps the counters, and its displays
 * write to them through a pointer.
 */
#include "common/Progress.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

class CountingProgress final : public Progress {
public:
    explicit CountingProgress(int* pumps) : pumps_(pumps) {}
    void SetTitle(const std::string&) override {}
    void SetPercent(int16_t) override {}
    bool Pump() override { return ++*pumps_ < 3; }

private:
    // Not owned: it points into the factory, which therefore has to outlive its displays.
    int* pumps_;
};

class CountingFactory final : public ProgressFactory {
public:
    std::unique_ptr<Progress> Open(int16_t step) override {
        lastStep = step;
        return std::make_unique<CountingProgress>(&pumps);
    }
    int pumps = 0;
    int16_t lastStep = 0;
};

TEST(Progress, WithoutFactoryNeverCancels) {
    auto progress = OpenProgress(1);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(progress->Pump());
}

TEST(Progress, InstalledFactoryReceivesStepAndDecidesCancel) {
    CountingFactory factory;
    ProgressFactory* old = SetProgressFactory(&factory);
    auto progress = OpenProgress(2);
    EXPECT_EQ(factory.lastStep, 2);
    EXPECT_TRUE(progress->Pump());
    EXPECT_TRUE(progress->Pump());
    EXPECT_FALSE(progress->Pump());
    // The factory is a local object, so it must be uninstalled before the test ends.
    SetProgressFactory(old);
}

// Worked out in 64 bits: 43,000,000 x 100 would wrap in 32.
TEST(Progress, PercentOf) {
    // Zero of zero is 0, but work done against a total of zero counts as 100, and 11 of 10 is held
    // at 100.
    const struct {
        uint64_t done, total;
        int16_t percent;
    } cases[] = {{0, 0, 0},
                 {0, 10, 0},
                 {5, 10, 50},
                 {10, 10, 100},
                 {11, 10, 100},
                 {3, 0, 100},
                 {3'000'000'000ull, 6'000'000'000ull, 50},
                 {43'000'000, 86'000'000, 50},
                 {1, 3, 33}};
    for (const auto& c : cases)
        EXPECT_EQ(PercentOf(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

} // namespace
} // namespace shelfmap
