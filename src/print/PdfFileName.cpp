/*
 * Turns a document title into a single file name, cleaning, cutting and then numbering it, and
 * recognises a port that names a file by its last four bytes.
 */
#include "print/PdfFileName.h"

#include <cctype>

namespace shelfmap {
namespace {
constexpr size_t kTitleBytesMax = 200;
}

std::string PdfFileName(std::string_view title, int attempt) {
    std::string name;
    for (char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        name += (c == '/' || byte < 0x20 || byte == 0x7F) ? '_' : c;
    }
    if (name.size() > kTitleBytesMax) {
        size_t cut = kTitleBytesMax;
        // name[cut] is the first byte dropped. A three-byte character starting at byte 199 moves
        // the cut from 200 to 199, so it goes whole.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    if (!name.empty() && name.front() == '.') name.front() = '_';
    if (name.empty()) name = "Shelfmap";
    // Added after the cut, so a long title cannot lose its number.
    if (attempt > 1) name += " (" + std::to_string(attempt) + ")";
    return name + ".pdf";
}

bool PortNamesPdfFile(std::string_view port) {
    if (port.size() < 4) return false;
    std::string_view suffix = port.substr(port.size() - 4);
    return suffix[0] == '.' && std::tolower(static_cast<unsigned char>(suffix[1])) == 'p' &&
           std::tolower(static_cast<unsigned char>(suffix[2])) == 'd' &&
           std::tolower(static_cast<unsigned char>(suffix[3])) == 'f';
}

} // namespace shelfmap
