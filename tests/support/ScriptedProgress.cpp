/*
 * Stands in as the progress factory for its lifetime and keeps a record of each display opened,
 * which the Display objects fill in as the operation runs.
 */
#include "support/ScriptedProgress.h"

namespace shelfmap::test {

class ScriptedProgress::Display final : public Progress {
public:
    Display(ScriptedProgress& owner, size_t index) : owner_(owner), index_(index) {}
    ~Display() override { Record().closed = true; }
    void SetTitle(const std::string& title) override { Record().titles.push_back(title); }
    void SetPercent(int16_t percent) override { Record().percents.push_back(percent); }
    bool Pump() override {
        const int pump = ++Record().pumps;
        return owner_.script_ ? owner_.script_(pump) : true;
    }
    bool PumpAll() override {
        // Pump counts this call too, so a PumpAll raises both counters and takes one script
        // number.
        ++Record().pumpAlls;
        return Pump();
    }

private:
    // Looked up by index on each use, since opening another display can move the records in
    // opened_.
    RecordedProgress& Record() { return owner_.opened_[index_]; }
    ScriptedProgress& owner_;
    size_t index_;
};

ScriptedProgress::ScriptedProgress() : previous_(SetProgressFactory(this)) {}

ScriptedProgress::~ScriptedProgress() {
    SetProgressFactory(previous_);
}

void ScriptedProgress::CancelAtPump(int pump) {
    // CancelAtPump(3) answers true for pumps 1 and 2 and false from 3 on.
    script_ = [pump](int n) { return n < pump; };
}

std::unique_ptr<Progress> ScriptedProgress::Open(int16_t redrawStep) {
    opened_.push_back(RecordedProgress{redrawStep, {}, {}, 0, false});
    return std::make_unique<Display>(*this, opened_.size() - 1);
}

} // namespace shelfmap::test
