#pragma once
// File names of the PDF printer: each job that prints into a directory writes a new file named
// after its document title, "Shelfmap Catalog Listing.pdf", then "Shelfmap Catalog Listing (2).pdf"
// and so on; an existing file is never overwritten (the GUI creates the file exclusively and
// takes the next number when the name is taken).

#include <string>
#include <string_view>

namespace shelfmap {

inline constexpr int kPdfFileNameTries = 9999;

// The name of the attempt-th file (1 for the first) for a document title. The title is made safe
// as a single file name: no '/', no control characters, no leading '.', at most 200 bytes
// (cut at a character boundary of UTF-8); an empty title gives "Shelfmap".
std::string PdfFileName(std::string_view title, int attempt);

// True when the PDF printer's port names a file to write rather than a directory: it ends in
// ".pdf" (any case).
bool PortNamesPdfFile(std::string_view port);

} // namespace shelfmap
