#pragma once
// The printed catalog listing, apart from the printing: its document and status titles, the lines
// before the rows, one line per row in the list's order, and the closing line. The catalog
// window hands them to the printer service line by line (with a progress report per row).

#include "views/CatalogLines.h"
#include "views/CatalogRowCells.h"

#include <string>
#include <vector>

namespace shelfmap {

class Catalog;
struct VolumeRecord;

// With long names a row wider than the page goes on in lines indented past the number's column
// and its two blanks (print/ListingPrint.h wrapIndent).
inline constexpr int kCatalogListingWrapIndent = 8;

// "Shelfmap Catalog Listing :- " and at most 59 characters of the window's title, as ShownText shows it.
std::string CatalogListingTitleLine(const std::string& windowTitle);

// "Volnum" right-aligned in 6, two blanks, "Volume Name" left-aligned in 13; with DiskData also
// "Disk Size" and "Disk Free" right-aligned in 12, two blanks, "Cataloged" left-aligned in 13 and
// "Drive" left-aligned in 5. With long names the label column and the size columns take the
// widths the window's columns have (CatalogColumnWidthsFor: 13 and 10 + 2 at the least), so that
// the heading stands over the rows of real labels and sizes.
std::string CatalogListingHeading(DisplayStyle style, const CatalogColumnWidths& widths = {});

// The number text left-aligned in 6, two blanks, the label left-aligned in 13; with DiskData the
// disk size and free space as unsigned decimals right-aligned in 12, two blanks, DateText
// left-aligned in 13 and the drive left-aligned in 5; with DiskComments and a comment "  =  " and
// the comment left-aligned in 32. Longer texts are written whole. With long names (Catalog::longNames)
// the label and sizes are the real ones (catalog/RecordNames.h), the label padded by columns
// (DisplayWidth) to widths.label and the sizes right-aligned in widths.sizeDigits + 2.
std::string CatalogListingRow(const Catalog& catalog, const VolumeRecord& volume, DisplayStyle style,
                              int dateOrder, const CatalogColumnWidths& widths = {});

// "End of Report".
std::string CatalogListingEnd();

} // namespace shelfmap
