#pragma once
#include <string>

namespace shelfmap {

// The launcher's own full path, read from /proc/self/exe: the path it was started through, with
// symbolic links resolved. Empty (errno set) when it cannot be read.
std::string OwnProgramPath();

// The directory part of the launcher's path, without a trailing slash except for the root ("/").
std::string LauncherDirectory(const std::string& launcherPath);

// The companion file's name: the launcher's file name with its extension replaced by ".BIN".
// The extension is the part of the name from its last dot on, unless that dot is the name's
// first character (a hidden file has no extension); a name without an extension simply gets
// ".BIN" appended. So "demo" -> "demo.BIN", "SETUP.EXE" -> "SETUP.BIN", "setup.sh" -> "setup.BIN",
// "my.tool.run" -> "my.tool.BIN", ".hidden" -> ".hidden.BIN". ".BIN" is always upper case.
std::string CompanionFileName(const std::string& launcherPath);

// The companion file's full path: CompanionFileName in LauncherDirectory.
std::string CompanionFilePath(const std::string& launcherPath);

} // namespace shelfmap
