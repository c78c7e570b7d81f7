// `shelfmap search` and the name index it keeps in the cache directory: the first search of a
// catalog reads it whole and makes the index, the next reads through it, and both write the same.
#include "app/HomeCatalog.h"
#include "app/ToolRunner.h"
#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogTestUtil.h"
#include "platform/ProgramDirectory.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;
using test::RunShelfmap;

// Searches run as separate programs on a small catalog with real names, and the index is judged by
// two outward signs: the files in the cache directory, collected here, and the line --timing
// writes to standard error. The order of runs within a test matters, because the index left by one
// search is what the next one finds. A cache directory that does not exist counts as holding no
// files.
std::vector<fs::path> IndexFiles() {
    std::vector<fs::path> files;
    if (fs::exists(CacheDirectory()))
        for (const auto& entry : fs::directory_iterator(CacheDirectory()))
            files.push_back(entry.path());
    return files;
}

// What --timing says of the index.
std::string IndexUse(const test::ToolRun& run) {
    // rfind with position 0 tests for a prefix. The "index ms" line is passed over because it is
    // not a statement of use; without a matching line the result is empty.
    for (const std::string& line : run.err)
        if (line.rfind("index ", 0) == 0 && line.rfind("index ms", 0) != 0) return line;
    return {};
}

// The four files share the DOS name ALIAS~1, so only their real names tell them apart. Three
// contain "fjord" in differing case and README does not, so a search for it must find exactly
// three.
std::string WriteRealNameCatalog() {
    Catalog cat;
    test::AddVolume(cat, 1, "PHOTOS");
    const FileRecord* dir = test::AddFile(cat, 1, "TRIP", nullptr, FileKind::Directory);
    // The record is const only through the local pointer, so casting that away to set the name is
    // well defined.
    EXPECT_TRUE(cat.Extensions().SetRealName(*const_cast<FileRecord*>(dir), "Trip to Norway"));
    for (const char* name :
         {"Fjord Panorama.JPG", "fjord-sunset.jpeg", "notes about the fjord.txt", "README"}) {
        FileRecord* f = test::AddFile(cat, 1, "ALIAS~1", dir, FileKind::File, 1000);
        EXPECT_TRUE(cat.Extensions().SetRealName(*f, name));
    }
    const std::string file = (test::TempHome::MakeDir("cat") / "photos.cat").string();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(SaveCatalog(cat, file).Succeeded());
    return file;
}

TEST(ShelfmapIndex, TheFirstSearchMakesTheIndexTheNextReadsThroughIt) {
    const std::string catalog = WriteRealNameCatalog();
    // The cache must start empty, or "index made" below would prove nothing.
    ASSERT_TRUE(IndexFiles().empty());
    const test::ToolRun first = RunShelfmap({"search", catalog, "*FJORD*", "--timing"});
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(IndexUse(first), "index made");
    ASSERT_EQ(IndexFiles().size(), 1u);
    const test::ToolRun second = RunShelfmap({"search", catalog, "*FJORD*", "--timing"});
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(IndexUse(second), "index read through");
    // Equal output is the point: the route through the index may not change rows or their order.
    EXPECT_EQ(second.out, first.out);
    ASSERT_EQ(first.out.size(), 3u);
    EXPECT_NE(first.out[0].find("/Trip to Norway"), std::string::npos);
    // Nothing found through the index is nothing found: exit 1, as without it.
    EXPECT_EQ(RunShelfmap({"search", catalog, "*glacier*"}).status, 1);
    // An index exists by now, so these pairs set a search allowed to use it against one that is
    // not. outText is compared to cover line ends and the form of an empty result too.
    EXPECT_EQ(RunShelfmap({"search", catalog, "*glacier*", "--format", "json"}).outText,
              RunShelfmap({"search", catalog, "*glacier*", "--format", "json", "--no-index"}).outText);
    EXPECT_EQ(RunShelfmap({"search", catalog, "*sunset*", "--format", "csv"}).outText,
              RunShelfmap({"search", catalog, "*sunset*", "--format", "csv", "--no-index"}).outText);
}

TEST(ShelfmapIndex, NoIndexLeavesTheCacheAlone) {
    const std::string catalog = WriteRealNameCatalog();
    const test::ToolRun run = RunShelfmap({"search", catalog, "*fjord*", "--no-index", "--timing"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(IndexUse(run), "index not used");
    EXPECT_TRUE(IndexFiles().empty());
}

TEST(ShelfmapIndex, ACatalogChangedSinceIsReadWholeAndIndexedAgain) {
    const std::string catalog = WriteRealNameCatalog();
    // This search makes the index that the renumbering then leaves out of date.
    ASSERT_EQ(RunShelfmap({"search", catalog, "*fjord*"}).out.size(), 3u);
    ASSERT_EQ(RunShelfmap({"renumber", catalog, "1", "7"}).status, 0);
    const test::ToolRun run = RunShelfmap({"search", catalog, "*fjord*", "--timing"});
    EXPECT_EQ(IndexUse(run), "index made");
    ASSERT_EQ(run.out.size(), 3u);
    // The new number in the row shows that the changed catalog was read; rows from the old index
    // would still say 1.
    EXPECT_NE(run.out[0].find(" 7 PHOTOS"), std::string::npos);
    EXPECT_EQ(IndexUse(RunShelfmap({"search", catalog, "*fjord*", "--timing"})), "index read through");
}

TEST(ShelfmapIndex, TheDosNamesAreSearchedWhole) {
    const std::string catalog = WriteRealNameCatalog();
    // Makes an index first, so that "index not used" below means it was passed over, not that it
    // was absent.
    RunShelfmap({"search", catalog, "*fjord*"});
    const test::ToolRun run = RunShelfmap({"search", catalog, "ALIAS*", "--dos", "--timing"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(IndexUse(run), "index not used");
    // The four files match by their shared DOS name; the directory TRIP does not.
    EXPECT_EQ(run.out.size(), 4u);
}

} // namespace
} // namespace shelfmap
