/*
 * Forwards cursor calls to one installed service, held as a plain pointer that is never deleted
 * here.
 */
#include "common/Cursor.h"

namespace shelfmap {
namespace {
CursorService* g_cursor = nullptr;
}

CursorService* SetCursorService(CursorService* service) {
    CursorService* old = g_cursor;
    g_cursor = service;
    return old;
}

void ShowBusyCursor() {
    if (g_cursor != nullptr) g_cursor->ShowBusy();
}

void ShowArrowCursor() {
    if (g_cursor != nullptr) g_cursor->ShowArrow();
}

} // namespace shelfmap
