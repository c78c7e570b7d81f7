// A change of a catalog file from the command line is saved only where nobody's agreement is
// missing. Where the desktop asks before it saves (over a damaged file, over changes another
// program saved meanwhile) nobody can answer here: the command refuses, says why and leaves the
// file byte for byte as it was.
#include "cli/ToolCatalogChange.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogTestUtil.h"
#include "cli/CommandLineTool.h"
#include "support/ScriptedMessages.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace shelfmap {
namespace {

using namespace test;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Saves a catalog of the given volumes (numbered from 1) to path; answers its bytes.
std::string SaveVolumes(const fs::path& path, std::initializer_list<const char*> labels) {
    Catalog cat;
    uint16_t number = 0;
    for (const char* label : labels)
        AddVolume(cat, ++number, label);
    EXPECT_TRUE(SaveCatalog(cat, path.string()).Succeeded());
    return ReadFile(path);
}

// Another program's save while the command runs: the desktop, which takes no folder lock.
TEST(ToolCatalogChange, AFileChangedOrMadeMeanwhileIsNotSavedOver) {
    const struct {
        const char* name;
        bool exists;        // the catalog is there when the command starts
        bool meanwhile;     // another program writes it while the change runs
        bool appendInPlace; // ... by lengthening the same file rather than replacing it
        std::string err;    // what the command says, after the file's name
    } cases[] = {
        {"nobody touched it", true, false, false, ""},
        {"saved over by another program", true, true, false,
         ": was changed by another program while this command ran; nothing was saved (run the command "
         "again)"},
        {"lengthened in place", true, true, true,
         ": was changed by another program while this command ran; nothing was saved (run the command "
         "again)"},
        {"new, and nobody made it", false, false, false, ""},
        {"new, but made by another program", false, true, false,
         ": was made by another program while this command ran; nothing was saved (run the command again)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file =
            TempHome::MakeDir(std::string("cats-") + std::to_string(&c - cases)) / "home.cat";
        if (c.exists) SaveVolumes(file, {"ONE", "TWO"});
        std::string others;
        std::ostringstream out, err;
        ToolMessages tool(err);
        ToolContext context{out, err, tool, "delete", 0, false};
        ScriptedMessages boxes; // the core shows no box: any fails the test
        InstallMessages install(boxes);

        const int status = ChangeToolCatalog(
            context, file.string(), c.exists ? MissingCatalog::Refused : MissingCatalog::StartsEmpty,
            [&](Catalog& catalog) {
                AddVolume(catalog, 9, "MINE");
                if (!c.meanwhile) return kToolSuccess;
                if (c.appendInPlace) {
                    std::ofstream(file, std::ios::binary | std::ios::app) << std::string(41, '\0');
                    others = ReadFile(file);
                } else {
                    others = SaveVolumes(file, {"OTHERS"});
                }
                return kToolSuccess;
            });

        EXPECT_TRUE(boxes.Events().empty());
        EXPECT_FALSE(fs::exists(file.parent_path() / kSaveTempName));
        if (c.err.empty()) {
            EXPECT_EQ(status, kToolSuccess);
            EXPECT_EQ(err.str(), "");
            Catalog saved;
            ASSERT_TRUE(LoadCatalog(saved, file.string(), false, 0).Succeeded());
            EXPECT_NE(saved.FindVolume(9), nullptr);
        } else {
            EXPECT_EQ(status, kToolFailure);
            EXPECT_EQ(err.str(), "shelfmap: " + file.string() + c.err + "\n");
            EXPECT_EQ(ReadFile(file), others);
        }
    }
}

// A damaged catalog is changed only with --accept-damaged: without it every command that would
// save it refuses before it reads a disk, naming the file and the damage, and the file stays.
TEST(ToolCatalogChange, ADamagedCatalogIsNotChangedWithoutConsent) {
    const fs::path dir = TempHome::MakeDir("cats");
    const fs::path disk = TempHome::MakeDir("disk");
    const fs::path file = dir / "cut.cat";
    const std::string whole = SaveVolumes(file, {"ONE", "TWO", "THREE"});
    const std::string cut = whole.substr(0, 41 * 3 + 5); // the header, two volumes and a piece
    const std::string said = "shelfmap: " + file.string() +
                             " is damaged or incomplete: 2 records could be read\n"
                             "shelfmap: give --accept-damaged to go on with what could be read\n";
    const std::vector<std::vector<std::string>> commands = {
        {"delete", file.string(), "1"},
        {"renumber", file.string(), "1", "7"},
        {"comment", file.string(), "1", "a comment"},
        {"update", file.string(), "1", disk.string()},
        {"add", file.string(), disk.string(), "--label", "NEW"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << cut;
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLineTool(args, out, err), kToolFailure);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), said);
        EXPECT_EQ(ReadFile(file), cut);
    }
    // With consent what could be read is saved, whole again.
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLineTool({"delete", file.string(), "1", "--accept-damaged"}, out, err), kToolSuccess);
    Catalog saved;
    ASSERT_TRUE(LoadCatalog(saved, file.string(), false, 0).Succeeded());
    EXPECT_TRUE(saved.loadDamage.empty());
    EXPECT_EQ(saved.FindVolume(1), nullptr);
    EXPECT_NE(saved.FindVolume(2), nullptr);
}

} // namespace
} // namespace shelfmap
