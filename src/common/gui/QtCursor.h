#pragma once
// The busy cursor on Qt: the CursorService the program installs at start. Busy sets the
// application's hourglass, Arrow takes it away again; as with the system cursor there is no
// nesting count, the last call wins.

#include "common/Cursor.h"

namespace shelfmap {

class QtCursorService : public CursorService {
public:
    void ShowBusy() override;
    void ShowArrow() override;
};

} // namespace shelfmap
