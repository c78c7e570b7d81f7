#pragma once
// What the Printer Setup command keeps for later jobs: the page of the default printer (paper
// size, orientation and the margins that bound the printable area), in SHELFMAP.INI, section
// [Printer], so that the choice lasts beyond the run as a printer driver's defaults do:
//
//   [Printer]
//   Device=PDF,PDF          the printer the settings belong to (device and driver)
//   Units=1                 QPageLayout::Unit of the values below (0 mm, 1 point, 2 inch, ...)
//   PaperWidth=595.276      portrait width and height of the paper
//   PaperHeight=841.89
//   Orientation=0           0 portrait, 1 landscape
//   Margins=18,18,18,18     left, top, right, bottom
//
// Settings of another printer (the default printer has changed since) are not used.

#include "print/DefaultPrinter.h"

#include <QPageLayout>

#include <optional>

namespace shelfmap {

std::optional<QPageLayout> LoadPageSettings(const DefaultPrinter& printer);
// False when the file could not be written.
bool SavePageSettings(const DefaultPrinter& printer, const QPageLayout& layout);

} // namespace shelfmap
