#pragma once
// A progress display that appears only once the work has run for a while: work that ends within
// the delay (a search of a few milliseconds) shows no dialog at all, neither flashing one up nor
// paying for making and painting it; longer work gets the installed display, with the title and
// percentage given so far, and from then on its Cancel. Until the display is open, Pump lets no
// events run and answers true: nobody can have asked to stop what nobody sees.

#include "common/Progress.h"

#include <chrono>
#include <functional>

namespace shelfmap {

class DelayedProgress final : public Progress {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    DelayedProgress(int16_t redrawStep, std::chrono::milliseconds delay, Now now = Clock::now);

    void SetTitle(const std::string& title) override;
    void SetPercent(int16_t percent) override;
    bool Pump() override;
    bool PumpAll() override;

    bool Shown() const { return display_ != nullptr; }

private:
    bool Due();

    int16_t redrawStep_;
    std::chrono::milliseconds delay_;
    Now now_;
    Clock::time_point start_;
    std::string title_;
    int16_t percent_ = -1;
    std::unique_ptr<Progress> display_;
};

} // namespace shelfmap
