#pragma once
// What the window benchmarks share: a message service that answers every box at once with its
// first button (and counts them), and milliseconds between two clock readings.
#include "common/MessageBox.h"

#include <chrono>
#include <string>

namespace shelfmap::bench {

class SilentMessages final : public MessageService {
public:
    int ShowMessage(OwnerWindow, const std::string&, const std::string&, unsigned) override {
        ++boxes;
        return IDOK;
    }
    void Beep() override {}
    int boxes = 0;
};

inline double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

} // namespace shelfmap::bench
