#pragma once
// The lines of Merge File Correlation: which catalog file each volume letter of a merged view
// stands for.

#include "catalog/Catalog.h"

#include <string>
#include <vector>

namespace shelfmap {

// One line per catalog of the view, k = 0 .. mergeCount: the letter A + k, ": " and the file.
// Entry A is firstFile, the file that held the catalog the view started from (see
// CatalogCommands::MergeCatalog); an empty firstFile gives TextId::NoFirstFile. The other entries
// are the catalog's mergeFiles.
std::vector<std::string> MergeCorrelationLines(const Catalog& catalog, const std::string& firstFile);

} // namespace shelfmap
