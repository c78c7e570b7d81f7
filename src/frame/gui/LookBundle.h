#pragma once
// The look bundle: what the custom-control library was to the old program. It is the style sheet
// "BWCC.qss" installed beside the program; without it the program does not start.

#include <QString>

class QApplication;

namespace shelfmap {

inline constexpr char kLookBundleName[] = "BWCC.qss";

// Loads the bundle from the directory and gives the application its look. False when the file is
// missing, unreadable or empty.
bool LoadLookBundle(QApplication& application, const QString& directory);

} // namespace shelfmap
