// The house's floors: the folders of src/ include each other without a cycle, the platform layer
// includes only itself, and only the programs include the frame and the command-line tool. Each
// src/X and each src/X/gui is a folder of its own. A failure names the include lines that close
// the cycle, so the fix starts where the report points.
#include "layout/FloorTable.h"
#include "support/IncludeGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace shelfmap::test {
namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(SHELFMAP_SOURCE_DIR) / "src";

TEST(IncludeLayout, FoldersIncludeEachOtherWithoutACycle) {
    const IncludeGraph graph = ReadIncludeGraph(kSourceRoot);
    ASSERT_FALSE(graph.edges.empty()) << "no includes read below " << kSourceRoot;
    const std::vector<IncludeEdge> cycle = FindFolderCycle(graph);
    std::string report;
    for (const IncludeEdge& edge : cycle)
        report += "\n  " + edge.from + " -> " + edge.to + " (" + edge.where + ")";
    EXPECT_TRUE(cycle.empty()) << "the folders of src/ include each other in a circle:" << report;
}

// Every include line of src/ goes down the floor table of docs/CONTRIBUTING.md.
TEST(IncludeLayout, EveryIncludeFollowsTheFloorTable) {
    for (const IncludeEdge& edge : EdgesOffTheTable(ReadIncludeGraph(kSourceRoot)))
        ADD_FAILURE() << edge.from << " may not include " << edge.to << ": " << edge.where;
}

// No core shows a box: what it has to say goes back to its caller as an Outcome.
TEST(IncludeLayout, NoCoreIncludesTheMessageBoxes) {
    for (const IncludeEdge& edge : CoreEdgesToTheMessageBoxes(ReadIncludeGraph(kSourceRoot)))
        ADD_FAILURE() << edge.from << " may not show message boxes: " << edge.where;
    IncludeGraph made;
    made.edges = {{"fileops", "common", "fileops/A.cpp:3 \"common/Messages.h\""},
                  {"fileops/gui", "common", "fileops/gui/B.cpp:4 \"common/Messages.h\""},
                  {"catalog", "common", "catalog/C.cpp:2 \"common/Outcome.h\""}};
    const std::vector<IncludeEdge> found = CoreEdgesToTheMessageBoxes(made);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].where, "fileops/A.cpp:3 \"common/Messages.h\"");
}

// The table itself: a few edges it allows and refuses, and a made-up include off it is named.
TEST(IncludeLayout, TheTableRefusesWhatGoesUpOrSideways) {
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"scan", "catalog", true},
        {"catalog", "scan", false},
        {"scan", "search", false},
        {"search", "scan", false},
        {"fileops", "print", true},
        {"print", "fileops", false},
        {"views", "scan", false},
        {"catalog", "common/gui", false},
        {"scan/gui", "views/gui", true},
        {"views/gui", "scan/gui", false},
        {"scan/gui", "search/gui", false},
        {"views/gui", "frame/gui", false},
        {"frame", "frame/gui", false},
        {"frame/gui", "frame", true},
        {"cli", "scan", true},
        {"scan", "cli", false},
        {"common", "catalog", false},
        {"platform", "common", false},
        {"common/gui", "catalog", false},
        {"launcher", "platform", false},
        {"app", "launcher", true},
        {"newfolder", "common", false},
        {"scan", "archives", true},
        {"fileops", "views", true},
        {"views", "print", false},
        {"catalog", "containers", true},
        {"containers", "catalog", false},
        {"containers", "common", false},
        {"scan/gui", "containers", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloorAllows(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
    IncludeGraph graph;
    graph.edges = {{"scan", "catalog", "scan/A.cpp:1"},
                   {"catalog", "views", "catalog/B.cpp:3 \"views/C.h\""}};
    const std::vector<IncludeEdge> off = EdgesOffTheTable(graph);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].where, "catalog/B.cpp:3 \"views/C.h\"");
}

TEST(IncludeLayout, PlatformIncludesOnlyItself) {
    for (const IncludeEdge& edge : ReadIncludeGraph(kSourceRoot).edges)
        if (edge.from == "platform") ADD_FAILURE() << "platform/ reaches up: " << edge.where;
}

TEST(IncludeLayout, OnlyTheProgramsIncludeTheTopFloor) {
    for (const IncludeEdge& edge : ReadIncludeGraph(kSourceRoot).edges) {
        const bool top = edge.to == "frame" || edge.to == "frame/gui" || edge.to == "cli";
        const bool allowed =
            edge.from == "app" || edge.from == "frame/gui" || edge.from == "frame" || edge.from == "cli";
        if (top && !allowed) ADD_FAILURE() << edge.from << " includes the top floor: " << edge.where;
    }
}

// The checker itself: a made-up tree with a two-folder circle is reported with both includes.
TEST(IncludeLayout, ACycleIsFoundAndNamed) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("shelfmap-layout-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(root);
    auto write = [&root](const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("low/A.h", "#pragma once\n#include <vector>\n");
    write("mid/B.h", "#pragma once\n#include \"low/A.h\"\n");
    write("mid/gui/C.cpp", "#include \"mid/B.h\"\n#include \"top/D.h\"\n");
    write("top/D.h", "#pragma once\n#include \"low/A.h\"\n");
    write("top/D.cpp", "#include \"top/D.h\"\n  #  include \"mid/gui/C.h\"\n");
    write("mid/gui/C.h", "#pragma once\n");

    const IncludeGraph graph = ReadIncludeGraph(root);
    const std::vector<IncludeEdge> cycle = FindFolderCycle(graph);
    ASSERT_EQ(cycle.size(), 2u);
    std::vector<std::string> where;
    for (const IncludeEdge& edge : cycle)
        where.push_back(edge.where);
    std::sort(where.begin(), where.end());
    EXPECT_EQ(where,
              (std::vector<std::string>{"mid/gui/C.cpp:2 \"top/D.h\"", "top/D.cpp:2 \"mid/gui/C.h\""}));

    // Without the upward include the same tree is a clean set of floors.
    write("top/D.cpp", "#include \"top/D.h\"\n");
    EXPECT_TRUE(FindFolderCycle(ReadIncludeGraph(root)).empty());
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace shelfmap::test
