#include "common/gui/QtProgramWait.h"

#include <QCoreApplication>

namespace shelfmap {

bool QtProgramWaitHost::KeepAlive() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return true;
}

} // namespace shelfmap
