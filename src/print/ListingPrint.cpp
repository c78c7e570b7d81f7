#include "print/ListingPrint.h"

#include "print/PrintJob.h"

#include <algorithm>
#include <cstdint>

namespace shelfmap {

namespace {

// Where each character starts (a byte that starts no UTF-8 sequence is one of its own), and the
// end: the places a line may be broken between two characters.
std::vector<size_t> CharacterStarts(std::string_view text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.empty() || starts.front() != 0) starts.insert(starts.begin(), 0);
    starts.push_back(text.size());
    return starts;
}

} // namespace

std::vector<std::string> WrapLine(std::string_view line, int indent, int pageWidth,
                                  const std::function<int(std::string_view)>& textWidth) {
    std::vector<std::string> pieces;
    const std::string blanks(static_cast<size_t>(std::max(indent, 0)), ' ');
    std::string_view rest = line;
    std::string lead; // no indent before the first piece
    while (true) {
        if (textWidth(lead + std::string(rest)) <= pageWidth || rest.empty()) {
            pieces.push_back(lead + std::string(rest));
            return pieces;
        }
        // The most characters that fit behind the lead: a binary search over the places between
        // characters (a wider text never measures less).
        const std::vector<size_t> starts = CharacterStarts(rest);
        size_t low = 1, high = starts.size() - 1; // at least one character
        while (low < high) {
            const size_t middle = (low + high + 1) / 2;
            if (textWidth(lead + std::string(rest.substr(0, starts[middle]))) <= pageWidth)
                low = middle;
            else
                high = middle - 1;
        }
        size_t end = starts[low];
        // Back to the last blank, when there is one after the first character.
        const size_t blank = rest.substr(0, end + 1 < rest.size() ? end + 1 : rest.size()).rfind(' ');
        if (blank != std::string_view::npos && blank > 0) end = blank;
        std::string_view piece = rest.substr(0, end);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        pieces.push_back(lead + std::string(piece));
        rest.remove_prefix(end);
        while (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
        if (rest.empty()) return pieces;
        lead = blanks;
    }
}

void PrintListing(const ListingPrint& listing) {
    PrintJob job = PrintJob::StartJob(listing.documentTitle);
    job.SetStatusTitle(listing.statusTitle);
    for (const std::string& line : listing.headLines)
        job.WriteLine(line);
    for (size_t row = 0; row < listing.rowCount && job.NotAborted(); ++row) {
        job.ReportProgress(static_cast<int16_t>((uint64_t(row) + 1) * 100 / listing.rowCount));
        const std::string line = listing.rowLine(row);
        if (listing.wrapIndent < 0 || job.TextWidth(line) <= job.pageWidth()) {
            job.WriteLine(line);
            continue;
        }
        for (const std::string& piece :
             WrapLine(line, listing.wrapIndent, job.pageWidth(),
                      [&job](std::string_view text) { return job.TextWidth(text); }))
            job.WriteLine(piece);
    }
    for (const std::string& line : listing.tailLines)
        job.WriteLine(line);
    job.NewPage();
    job.EndJob();
}

} // namespace shelfmap
