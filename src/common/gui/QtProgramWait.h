#pragma once
// The GUI's side of waiting for a started program (RunAndWait): the events pending are handled
// at every call, so windows repaint and stay responsive while the program runs.
//
// A request to end the program meanwhile (the main window being closed, the session ending, a
// quit) ends the wait at once: the request is held back while the events run, so that nothing is
// torn down under the waiting code, and posted again for the event loop once the wait is over.

#include "platform/ProgramStart.h"

namespace shelfmap {

class QtProgramWaitHost final : public ProgramWaitHost {
public:
    bool KeepAlive() override;
};

} // namespace shelfmap
