#pragma once
// The floor table of docs/CONTRIBUTING.md as data: which folder of src/ may include which. The
// layout test holds every include line of src/ against it, so the table and the code cannot drift.

#include "support/IncludeGraph.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace shelfmap::test {
namespace floors {

// The cores of floor 1 and, for each, the cores it may include: only the edges the code needs, so
// that a new one is a decision written into this table and docs/CONTRIBUTING.md.
constexpr std::array<std::string_view, 7> kCores = {"catalog", "archives", "search", "scan",
                                                    "views",   "print",    "fileops"};
struct CoreEdge {
    std::string_view from;
    std::string_view to;
};
constexpr std::array<CoreEdge, 8> kCoreEdges = {{{"archives", "catalog"},
                                                 {"search", "catalog"},
                                                 {"scan", "catalog"},
                                                 {"scan", "archives"},
                                                 {"views", "catalog"},
                                                 {"fileops", "catalog"},
                                                 {"fileops", "print"},
                                                 {"fileops", "views"}}};

inline bool CoreMayInclude(std::string_view from, std::string_view to) {
    const auto same = [&](const CoreEdge& e) { return e.from == from && e.to == to; };
    return std::any_of(kCoreEdges.begin(), kCoreEdges.end(), same);
}
// The window folders of floor 3, lowest first: each may include those before it in this order,
// where catalog/gui and views/gui come before the others, which are peers.
constexpr std::array<std::string_view, 2> kBaseWindows = {"catalog/gui", "views/gui"};
constexpr std::array<std::string_view, 4> kPeerWindows = {"scan/gui", "search/gui", "fileops/gui",
                                                          "print/gui"};

template <size_t N> int IndexIn(const std::array<std::string_view, N>& list, std::string_view folder) {
    const auto it = std::find(list.begin(), list.end(), folder);
    return it == list.end() ? -1 : int(it - list.begin());
}

inline bool IsCore(std::string_view folder) {
    return floors::IndexIn(floors::kCores, folder) >= 0;
}
inline bool IsWindowFolder(std::string_view folder) {
    return floors::IndexIn(floors::kBaseWindows, folder) >= 0 || IndexIn(kPeerWindows, folder) >= 0;
}
// The shared vocabulary below the cores: the platform layer, common/ and the generic containers.
inline bool IsShared(std::string_view folder) {
    return folder == "platform" || folder == "common" || folder == "containers";
}

} // namespace floors

inline bool FloorAllows(const std::string& from, const std::string& to) {
    if (from == "app") return true; // floor 6: the programs
    if (to == "app") return false;
    if (from == "launcher") return false; // a program part of its own
    if (to == "launcher") return false;
    if (from == "platform") return false;   // floor 0: only itself
    if (from == "containers") return false; // floor 0: only itself
    if (from == "common") return to == "platform" || to == "resources";
    if (from == "common/gui") return floors::IsShared(to); // floor 2
    if (floors::IsCore(from))                              // floor 1
        return floors::IsShared(to) || floors::CoreMayInclude(from, to);
    if (floors::IsWindowFolder(from)) { // floor 3
        if (floors::IsShared(to) || to == "common/gui" || floors::IsCore(to)) return true;
        const int base = floors::IndexIn(floors::kBaseWindows, from);
        const int target = floors::IndexIn(floors::kBaseWindows, to);
        if (target < 0) return false; // a peer window folder, or anything above
        return base < 0 || target < base;
    }
    if (from == "frame" || from == "cli") // floor 4
        return floors::IsShared(to) || floors::IsCore(to) || to == "resources";
    if (from == "frame/gui") // floor 5
        return floors::IsShared(to) || to == "common/gui" || floors::IsCore(to) ||
               floors::IsWindowFolder(to) || to == "frame";
    return false; // a folder the table does not know
}

inline std::vector<IncludeEdge> EdgesOffTheTable(const IncludeGraph& graph) {
    std::vector<IncludeEdge> off;
    for (const IncludeEdge& edge : graph.edges)
        if (!FloorAllows(edge.from, edge.to)) off.push_back(edge);
    return off;
}

// The message boxes are the desktop's: a core tells the user through an Outcome or asks through
// a questions interface, and never includes the message-box seam itself.
inline bool IncludesTheMessageBoxes(const IncludeEdge& edge) {
    return edge.where.find("\"common/MessageBox.h\"") != std::string::npos ||
           edge.where.find("\"common/Messages.h\"") != std::string::npos;
}

inline std::vector<IncludeEdge> CoreEdgesToTheMessageBoxes(const IncludeGraph& graph) {
    std::vector<IncludeEdge> found;
    for (const IncludeEdge& edge : graph.edges)
        if (floors::IsCore(edge.from) && IncludesTheMessageBoxes(edge)) found.push_back(edge);
    return found;
}

} // namespace shelfmap::test
