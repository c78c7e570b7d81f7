/*
 * Works out percentages and opens progress displays through one program-wide factory pointer,
 * falling back to a silent display.
 */
#include "common/Progress.h"

namespace shelfmap {
namespace {
ProgressFactory* g_factory = nullptr;

class InertProgress final : public Progress {
public:
    void SetTitle(const std::string&) override {}
    void SetPercent(int16_t) override {}
    bool Pump() override { return true; }
};
} // namespace

int16_t PercentOf(uint64_t done, uint64_t total) {
    if (done == 0) return 0;
    // A total of 0 ends here, before the division.
    if (done >= total) return 100;
    // Rounds down, so unfinished work never shows 100: 199 of 200 gives 99.
    return static_cast<int16_t>(done * 100 / total);
}

std::unique_ptr<Progress> OpenProgress(int16_t redrawStep) {
    if (g_factory != nullptr) return g_factory->Open(redrawStep);
    return std::make_unique<InertProgress>();
}

// The pointer is not owned; the old one is returned so that a caller can put it back.
ProgressFactory* SetProgressFactory(ProgressFactory* factory) {
    ProgressFactory* old = g_factory;
    g_factory = factory;
    return old;
}

} // namespace shelfmap
