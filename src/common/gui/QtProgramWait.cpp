/*
 * Lets pending events run for about 10 ms a call while a program is waited for.
 */
#include "common/gui/QtProgramWait.h"

#include "common/gui/QuitCatcher.h"

#include <QCoreApplication>

namespace shelfmap {

bool QtProgramWaitHost::KeepAlive() {
    QuitCatcher catcher;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!catcher.Caught()) return true;
    // Only queues the requests, so they arrive once catcher has stopped filtering.
    catcher.Repost();
    return false;
}

} // namespace shelfmap
