#pragma once
// The resources of the frame and its windows, compiled in from src/resources/frame.qrc: the list
// bitmaps of the owner-drawn lists, the icons DISKCAT and aboutcat, the templates of the About and
// statistics dialogs, and the help document.

#include <QPixmap>
#include <QString>

#include <string>

namespace shelfmap {

// Makes them available (and the dialog templates and icons of common/gui/Resources.h); safe to
// call any number of times.
void InitWindowResources();

// The list bitmap of that name (FOLDER, EXEFILE, OTHER, TIME, DATE, SIZE, FREE, ZIP, PICTURE,
// DRIVE, QMARK, DISK720), loaded once. A name without a bitmap gives an empty 14 x 14 picture, so
// that a row is still laid out right.
const QPixmap& ListBitmap(const std::string& name);

// The names of all list bitmaps, for the start-up check that every one is there.
const char* const* ListBitmapNames();

// The path of the help document inside the resources.
QString HelpDocumentPath();

} // namespace shelfmap
