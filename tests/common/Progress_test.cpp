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
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(progress->Pump());
}

TEST(Progress, InstalledFactoryReceivesStepAndDecidesCancel) {
    CountingFactory factory;
    ProgressFactory* old = SetProgressFactory(&factory);
    auto progress = OpenProgress(2);
    EXPECT_EQ(factory.lastStep, 2);
    EXPECT_TRUE(progress->Pump());
    EXPECT_TRUE(progress->Pump());
    EXPECT_FALSE(progress->Pump());
    SetProgressFactory(old);
}

} // namespace
} // namespace shelfmap
