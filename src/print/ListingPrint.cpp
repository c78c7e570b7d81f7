#include "print/ListingPrint.h"

#include "print/PrintJob.h"

#include <cstdint>

namespace shelfmap {

void PrintListing(const ListingPrint& listing) {
    PrintJob job = PrintJob::StartJob(listing.documentTitle);
    job.SetStatusTitle(listing.statusTitle);
    for (const std::string& line : listing.headLines)
        job.WriteLine(line);
    for (size_t row = 0; row < listing.rowCount && job.NotAborted(); ++row) {
        job.ReportProgress(static_cast<int16_t>((uint64_t(row) + 1) * 100 / listing.rowCount));
        job.WriteLine(listing.rowLine(row));
    }
    for (const std::string& line : listing.tailLines)
        job.WriteLine(line);
    job.NewPage();
    job.EndJob();
}

} // namespace shelfmap
