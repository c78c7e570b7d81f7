#pragma once
#include <string>

namespace shelfmap {

// "DOS error #<code> - Unable to start program.", and when a detail is given a second line with
// it: the file that failed and why, as "/opt/game/SETUP.BIN: No such file or directory".
std::string LauncherErrorText(int code, const std::string& detail = {});

// Writes LauncherErrorText(code, detail) to standard error and, when a display is available, shows it in
// a message box as well and waits until that is closed. The launcher links no toolkit: the box
// is the first of zenity, kdialog and xmessage found in $PATH, started directly (no shell) with
// the text as one argument, and only when $DISPLAY or $WAYLAND_DISPLAY is set.
void ReportLauncherError(int code, const std::string& detail = {});

} // namespace shelfmap
