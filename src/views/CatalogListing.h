#pragma once
// The printed catalog listing, apart from the printing: its document and status titles, the lines
// before the rows, one line per row in the list's order, and the closing line. The catalog
// window hands them to the printer service line by line (with a progress report per row).

#include "views/CatalogLines.h"

#include <string>
#include <vector>

namespace shelfmap {

class Catalog;
struct VolumeRecord;

inline constexpr int kCatalogListingTitle = 1710;   // "Shelfmap Catalog Listing", the print job's document title
inline constexpr int kCatalogListingStatus = 1711;  // "Printing Catalog ...", the progress dialog's title

// "Shelfmap Catalog Listing :- " and at most 59 characters of the window's title.
std::string CatalogListingTitleLine(const std::string& windowTitle);

// "Volnum" right-aligned in 6, two blanks, "Volume Name" left-aligned in 13; with DiskData also
// "Disk Size" and "Disk Free" right-aligned in 12, two blanks, "Cataloged" left-aligned in 13 and
// "Drive" left-aligned in 5.
std::string CatalogListingHeading(DisplayStyle style);

// The number text left-aligned in 6, two blanks, the label left-aligned in 13; with DiskData the
// disk size and free space as unsigned decimals right-aligned in 12, two blanks, DateText
// left-aligned in 13 and the drive left-aligned in 5; with DiskComments and a comment "  =  " and
// the comment left-aligned in 32. Longer texts are written whole.
std::string CatalogListingRow(const Catalog& catalog, const VolumeRecord& volume, DisplayStyle style, int dateOrder);

// "End of Report".
std::string CatalogListingEnd();

} // namespace shelfmap
