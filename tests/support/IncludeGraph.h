#pragma once
// The include graph between the folders of a source tree, for the layout test: every quoted
// include of a .h, .cpp or .inc file that names a file of the tree (by its path from the root)
// becomes an edge from the including file's folder to the included file's folder.

#include <filesystem>
#include <string>
#include <vector>

namespace shelfmap::test {

struct IncludeEdge {
    std::string from;  // the including file's folder, relative to the root ("scan/gui")
    std::string to;    // the included file's folder
    std::string where; // "scan/gui/AddDiskDialog.cpp:12 \"views/gui/CatalogWindow.h\""
};

struct IncludeGraph {
    std::vector<IncludeEdge> edges; // only between different folders, one per include line
};

IncludeGraph ReadIncludeGraph(const std::filesystem::path& root);

// One cycle between folders, as the include lines that close it (one per folder on the circle,
// in order); empty when the folders form floors.
std::vector<IncludeEdge> FindFolderCycle(const IncludeGraph& graph);

} // namespace shelfmap::test
