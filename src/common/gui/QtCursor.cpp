/*
 * Shows and clears the application-wide busy cursor through Qt's stack of override cursors.
 */
#include "common/gui/QtCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace shelfmap {

void QtCursorService::ShowBusy() {
    if (QGuiApplication::overrideCursor() == nullptr)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtCursorService::ShowArrow() {
    // Pops until the stack is empty, so overrides set elsewhere go too.
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace shelfmap
