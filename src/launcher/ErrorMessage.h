#pragma once
#include <string>

namespace shelfmap {

// "DOS error #<code> - Unable to start program."
std::string LauncherErrorText(int code);

// Writes LauncherErrorText(code) to standard error and, when a display is available, shows it in
// a message box as well and waits until that is closed. The launcher links no toolkit: the box
// is the first of zenity, kdialog and xmessage found in $PATH, started directly (no shell) with
// the text as one argument, and only when $DISPLAY or $WAYLAND_DISPLAY is set.
void ReportLauncherError(int code);

} // namespace shelfmap
