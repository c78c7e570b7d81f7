#pragma once
// Printing a listing (catalog, disk or search window) through the printer service, in the order
// every listing uses: StartJob, SetStatusTitle, the head lines, one line per row with the progress
// reported before it and a stop at Cancel, the tail lines, NewPage, EndJob.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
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
    // How a row wider than the page is printed. Below 0 (the DOS listings): drawn whole from a
    // new line and cut by the printer at the page's edge. From 0 on (long names): broken into
    // lines that fit, every continuation indented by this many blanks (WrapLine).
    int wrapIndent = -1;
};

// The pieces a line wider than the page is printed as, each within pageWidth device units as
// textWidth measures them: the first from the line's start, every further one behind `indent`
// blanks (which its text includes). A piece ends after the last blank that fits, so a path or a
// name goes to the next line whole where it can; a run without blanks wider than what is left is
// broken between two characters. The blanks at a break are dropped. A line that fits is one
// piece; every piece holds at least one character, however narrow the page.
std::vector<std::string> WrapLine(std::string_view line, int indent, int pageWidth,
                                  const std::function<int(std::string_view)>& textWidth);

// Prints the listing. A row is one printed line, or with wrapIndent set the lines of WrapLine,
// one under the other with no line between rows. Row i is preceded by ReportProgress((i + 1) * 100 /
// rowCount); once the user has cancelled, the remaining rows are skipped (and nothing more is printed).
void PrintListing(const ListingPrint& listing);

} // namespace shelfmap
