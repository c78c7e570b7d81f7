#pragma once
// The program's resources kept as data in src/resources/ and compiled into the GUI library:
// dialog templates and icons, found by their resource names (STATUSDLG, diskcats).

#include "common/DialogTemplate.h"

#include <QPixmap>
#include <QString>

namespace shelfmap {

// Makes the compiled-in resources available; safe to call any number of times.
void InitResources();

// The dialog template of that name. A missing or malformed template is a fault of the program
// itself, not of the user's data: it is reported on standard error and the program stops.
DialogTemplate LoadDialogTemplate(const QString& name);

// The icon of that name (e.g. "diskcats"); a null pixmap when there is none.
QPixmap LoadIconPixmap(const QString& name);

} // namespace shelfmap
