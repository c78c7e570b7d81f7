/*
 * Shorthands that look up the installed service afresh on each call, holding nothing themselves.
 */
#include "common/Messages.h"

namespace shelfmap {
int ShowMessage(OwnerWindow owner, const std::string& text, const std::string& caption, unsigned style) {
    return Messages().ShowMessage(owner, text, caption, style);
}

void MessageBeep() {
    Messages().Beep();
}

} // namespace shelfmap
