#pragma once
// The desktop's default application for a MIME type, found the way file managers find it: the
// mimeapps.list files in the XDG order, the older defaults.list files, and last the
// mimeinfo.cache files the desktop builds from the installed applications.

#include <filesystem>
#include <string>
#include <vector>

namespace shelfmap {

// Every file that may choose or change associations, most important first: in
// $XDG_CONFIG_HOME, each of $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications and each of
// $XDG_DATA_DIRS/applications, "<desktop>-mimeapps.list" for each name of
// $XDG_CURRENT_DESKTOP, then "mimeapps.list"; in the applications folders "defaults.list" last.
// Files that do not exist are listed too.
std::vector<std::filesystem::path> MimeAppsListFiles();

// The applications folders: $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS/applications.
std::vector<std::filesystem::path> ApplicationsDirectories();

// True when a desktop file id ("org.gnome.gedit.desktop", "kde-kate.desktop" for kde/kate.desktop)
// names a file in one of the applications folders.
bool DesktopFileInstalled(const std::string& desktopId);

// The desktop file id of the default application of a MIME type; empty when the desktop has none.
// [Default Applications] of the files in order decide first: the first installed application
// there that no more important file has taken off the type under [Removed Associations]. Without
// one, the associations count in order of preference: [Default Applications] and [Added
// Associations] of each file, then the mimeinfo.cache files, leaving out what [Removed
// Associations] of the same or a more important file took off. Only installed applications count.
std::string DefaultApplicationOf(const std::string& mimeType);

} // namespace shelfmap
