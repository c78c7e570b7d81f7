#pragma once
// The hourglass while a long operation runs. The GUI installs a CursorService that sets the
// application's cursor; without one (command line, core tests) the calls do nothing. There is no
// nesting count: the last call wins.

namespace shelfmap {

class CursorService {
public:
    virtual ~CursorService() = default;
    virtual void ShowBusy() = 0;
    virtual void ShowArrow() = 0;
};

// Installs a service (nullptr: calls do nothing again). Returns the previous one.
CursorService* SetCursorService(CursorService* service);

void ShowBusyCursor();
void ShowArrowCursor();

// Busy cursor for the length of a scope; the arrow comes back however the scope is left.
class BusyCursor {
public:
    BusyCursor() { ShowBusyCursor(); }
    ~BusyCursor() { ShowArrowCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace shelfmap
