#pragma once
// The GUI's side of waiting for a started program (RunAndWait): the events pending are handled
// at every call, so windows repaint and stay responsive while the program runs.

#include "platform/ProgramStart.h"

namespace shelfmap {

class QtProgramWaitHost final : public ProgramWaitHost {
public:
    bool KeepAlive() override;
};

} // namespace shelfmap
