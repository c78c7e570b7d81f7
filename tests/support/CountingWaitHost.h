#pragma once
// A ProgramWaitHost for tests: counts the calls of a wait and asks to quit after a given number.

#include "platform/ProgramStart.h"

namespace shelfmap::test {

class CountingWaitHost final : public ProgramWaitHost {
public:
    bool KeepAlive() override {
        ++calls;
        return calls <= quitAfter;
    }
    int calls = 0;
    int quitAfter = 1 << 30;
};

} // namespace shelfmap::test
