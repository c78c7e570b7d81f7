/*
 * Builds the lettered list of a merged view's files, taking the first from the caller and the rest
 * from the catalog.
 */
#include "catalog/MergeCorrelation.h"

#include "common/Texts.h"

#include <algorithm>

namespace shelfmap {

std::vector<std::string> MergeCorrelationLines(const Catalog& catalog, const std::string& firstFile) {
    std::vector<std::string> lines;
    // A mergeCount of 2 gives lines A, B and C, unless mergeFiles has fewer entries.
    const size_t count = std::min<size_t>(size_t(catalog.mergeCount) + 1, catalog.mergeFiles.size());
    for (size_t k = 0; k < count; ++k) {
        const std::string& file = k == 0 ? firstFile : catalog.mergeFiles[k];
        std::string line(1, char('A' + k));
        line += ": ";
        line += k == 0 && file.empty() ? LoadText(TextId::NoFirstFile) : file;
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace shelfmap
