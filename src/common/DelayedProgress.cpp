/*
 * Records title and percentage until the delay has passed, then opens the real display and hands
 * them over. Only Pump looks at the clock, through Due; PumpAll never opens the display.
 */
#include "common/DelayedProgress.h"

namespace shelfmap {

DelayedProgress::DelayedProgress(int16_t redrawStep, std::chrono::milliseconds delay, Now now)
    : redrawStep_(redrawStep), delay_(delay), now_(std::move(now)), start_(now_()) {}

void DelayedProgress::SetTitle(const std::string& title) {
    title_ = title;
    if (display_) display_->SetTitle(title);
}

void DelayedProgress::SetPercent(int16_t percent) {
    percent_ = percent;
    if (display_) display_->SetPercent(percent);
}

bool DelayedProgress::Due() {
    if (display_) return true;
    if (now_() - start_ < delay_) return false;
    display_ = OpenProgress(redrawStep_);
    if (!title_.empty()) display_->SetTitle(title_);
    // -1 means no percentage was given yet, while 0 is a real one and is passed on.
    if (percent_ >= 0) display_->SetPercent(percent_);
    return true;
}

bool DelayedProgress::Pump() {
    return Due() ? display_->Pump() : true;
}

bool DelayedProgress::PumpAll() {
    return display_ ? display_->PumpAll() : true;
}

} // namespace shelfmap
