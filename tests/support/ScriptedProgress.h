#pragma once
// A ProgressFactory for tests: records each progress display that is opened (its step, titles and
// the percentages reported) and answers Pump from a script, so that an operation can be
// cancelled at a chosen unit of work. Installed for the length of a scope.

#include "common/Progress.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shelfmap::test {

struct RecordedProgress {
    int16_t redrawStep = 0;
    std::vector<std::string> titles;
    std::vector<int16_t> percents;
    int pumps = 0;    // every Pump and PumpAll
    int pumpAlls = 0; // the PumpAll calls among them
    bool closed = false;
};

class ScriptedProgress final : public ProgressFactory {
public:
    // Called for every Pump and PumpAll with its running number (1 for the first); answers keepGoing.
    using PumpScript = std::function<bool(int pump)>;

    ScriptedProgress();
    ~ScriptedProgress() override;
    ScriptedProgress(const ScriptedProgress&) = delete;
    ScriptedProgress& operator=(const ScriptedProgress&) = delete;

    // Cancel from the given Pump on (1 = the first); the default never cancels.
    void CancelAtPump(int pump);
    void SetPumpScript(PumpScript script) { script_ = std::move(script); }

    std::unique_ptr<Progress> Open(int16_t redrawStep) override;
    const std::vector<RecordedProgress>& Opened() const { return opened_; }

private:
    class Display;
    std::vector<RecordedProgress> opened_;
    PumpScript script_;
    ProgressFactory* previous_;
};

} // namespace shelfmap::test
