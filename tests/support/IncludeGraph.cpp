/*
 * Scans a source tree for quoted includes and looks for a circle among its folders.
 * ReadIncludeGraph turns an include line that crosses from one folder to another into an edge, and
 * FindFolderCycle walks those edges depth first and returns the lines of the first circle it
 * meets. The two share no state beyond the IncludeGraph handed from one to the other.
 */
#include "support/IncludeGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace shelfmap::test {

namespace fs = std::filesystem;

namespace {

// The name between the quotes of an include line, or empty for any other line.
std::string QuotedInclude(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    // Blanks may stand between the # and the word, so an indented "#  include" line counts too.
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    const size_t open = line.find('"', i + 7);
    if (open == std::string::npos) return {};
    const size_t close = line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

std::string FolderOf(const fs::path& relative) {
    return relative.parent_path().generic_string();
}

} // namespace

IncludeGraph ReadIncludeGraph(const fs::path& root) {
    IncludeGraph graph;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".inc"))
            files.push_back(entry.path());
    }
    // A directory iterator gives no fixed order; sorting keeps the edges, and so the cycle
    // reported, the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, root);
        const std::string from = FolderOf(relative);
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string name = QuotedInclude(line);
            if (name.empty()) continue;
            // Includes are written from the root; one beside the file ("Layout.h") stays in its folder.
            if (!fs::exists(root / name)) continue;
            const std::string to = FolderOf(fs::path(name));
            // Folders are compared as whole strings, so "scan" and "scan/gui" are two different
            // folders and an include between them is an edge.
            if (to == from) continue;
            graph.edges.push_back(
                {from, to, relative.generic_string() + ":" + std::to_string(number) + " \"" + name + "\""});
        }
    }
    return graph;
}

std::vector<IncludeEdge> FindFolderCycle(const IncludeGraph& graph) {
    std::map<std::string, std::vector<const IncludeEdge*>> out; // the first include line per folder pair
    std::set<std::pair<std::string, std::string>> seen;
    // The pointers kept in out point into graph.edges, which stays unchanged for the whole call.
    for (const IncludeEdge& edge : graph.edges)
        if (seen.insert({edge.from, edge.to}).second) out[edge.from].push_back(&edge);

    // None comes first so that mark[name] yields it for a folder not met yet.
    enum class Mark { None, OnPath, Done };
    std::map<std::string, Mark> mark;
    std::vector<const IncludeEdge*> path;
    std::vector<IncludeEdge> cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        mark[folder] = Mark::OnPath;
        for (const IncludeEdge* edge : out[folder]) {
            if (mark[edge->to] == Mark::OnPath) {
                // The circle runs from the first edge that leaves edge->to up to this one.
                auto start = std::find_if(path.begin(), path.end(),
                                          [&](const IncludeEdge* e) { return e->from == edge->to; });
                // With the path a->b, b->c and the edge c->b, start is b->c: the result is b->c,
                // c->b, and a->b is left out.
                for (auto it = start; it != path.end(); ++it)
                    cycle.push_back(**it);
                cycle.push_back(*edge);
                return true;
            }
            // A finished folder leads to no circle, so it is not walked again.
            if (mark[edge->to] == Mark::Done) continue;
            path.push_back(edge);
            if (visit(edge->to)) return true;
            path.pop_back();
        }
        mark[folder] = Mark::Done;
        return false;
    };
    std::vector<std::string> folders;
    // visit can add entries to out through out[folder], so the walk runs over a copy of the names.
    for (const auto& [folder, edges] : out)
        folders.push_back(folder);
    for (const std::string& folder : folders)
        if (mark[folder] == Mark::None && visit(folder)) break;
    return cycle;
}

} // namespace shelfmap::test
