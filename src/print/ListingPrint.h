#pragma once
// Printing a listing (catalog, disk or search window) through the printer service, in the order
// every listing uses: StartJob, SetStatusTitle, the head lines, one line per row with the progress
// reported before it and a stop at Cancel, the tail lines, NewPage, EndJob.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace shelfmap {

struct ListingPrint {
    std::string documentTitle; // e.g. "Shelfmap Catalog Listing"
    std::string statusTitle;   // e.g. "Printing Catalog ..."
    // Written before the rows; an empty text gives an empty line.
    std::vector<std::string> headLines;
    size_t rowCount = 0;
    // The printed line of row i (0 to rowCount - 1), asked for only when the row is printed.
    std::function<std::string(size_t row)> rowLine;
    // Written after the rows (e.g. an empty line and "End of Report").
    std::vector<std::string> tailLines;
};

// Prints the listing. Row i is preceded by ReportProgress((i + 1) * 100 / rowCount); once the
// user has cancelled, the remaining rows are skipped (and nothing more is printed).
void PrintListing(const ListingPrint& listing);

} // namespace shelfmap
