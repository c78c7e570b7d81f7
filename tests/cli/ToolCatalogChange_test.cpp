// A change of a catalog file from the command line is saved only where nobody's agreement is
// missing. Where the desktop asks before it saves (over a damaged file, over changes another
// program saved meanwhile) nobody can answer here: the command refuses, says why and leaves the
// file byte for byte as it was.
#include "cli/ToolCatalogChange.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogTestUtil.h"
#include "cli/CommandLineTool.h"
#include "common/Settings.h"
#include "platform/ProgramDirectory.h"
#include "support/ScriptedMessages.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include <sys/stat.h>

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
    // A change that only adds volumes may write them at the end of the file: it is refused alike.
    for (const auto& [kind, kindName] : {std::pair{CatalogChange::Any, "any change"},
                                         std::pair{CatalogChange::AddsVolumes, "volumes added"}})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + kindName);
            const fs::path file = TempHome::MakeDir(std::string("cats-") + std::to_string(&c - cases) + "-" +
                                                    std::to_string(int(kind))) /
                                  "home.cat";
            if (c.exists) SaveVolumes(file, {"ONE", "TWO"});
            std::string others;
            std::ostringstream out, err;
            ToolMessages tool(err);
            ToolContext context{out, err, tool, "delete", 0, false};
            context.longNames = true;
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
                },
                kind);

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

// `shelfmap add` writes the new volume at the end of a file that can take it (the old records stay
// where they are, in the same file) and saves the whole catalog anew otherwise: with Long Names
// off (the windows' setting, which `add` follows), for a file saved before trailers existed, for a
// file of two names (the other keeps the old catalog).
// What the command says, and the catalog the file then holds, are the same either way.
TEST(ToolCatalogChange, AnAddedVolumeGoesAtTheEndWhereTheFileCanTakeIt) {
    const auto oldFile = [](const fs::path& path) {
        // Header without the trailer's flag, two volumes: as a release before trailers saved it.
        std::string bytes(41 * 3, '\0');
        bytes[0] = 2;
        bytes.replace(1, 8, "Shelfmap");
        bytes[14] = 100;
        for (int v = 1; v <= 2; ++v) {
            char* record = bytes.data() + 41 * v;
            std::memcpy(record + 1, v == 1 ? "ONE" : "TWO", 3);
            record[29] = char(v); // id
            record[37] = char(v); // number
        }
        std::ofstream(path, std::ios::binary) << bytes;
    };
    const struct {
        const char* name;
        bool longNamesOff;
        bool old;
        bool linked;
        bool appended;
    } cases[] = {
        {"saved with a trailer", false, false, false, true},
        {"Long Names off", true, false, false, false},
        {"saved before trailers", false, true, false, false},
        {"two names", false, false, true, false},
    };
    const fs::path disk = TempHome::MakeDir("disk");
    std::ofstream(disk / "a file with a long name.txt") << "text";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file =
            TempHome::MakeDir(std::string("add-") + std::to_string(&c - cases)) / "home.cat";
        if (c.old)
            oldFile(file);
        else
            SaveVolumes(file, {"ONE", "TWO"});
        const fs::path link = file.string() + ".link";
        if (c.linked) fs::create_hard_link(file, link);
        const std::string before = ReadFile(file);
        struct stat was {};
        ASSERT_EQ(::stat(file.c_str(), &was), 0);

        if (c.longNamesOff)
            std::ofstream(SettingsFilePath()) << "[" << kSettingsSection << "]\nLongNames=0\n";
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLineTool({"add", file.string(), disk.string(), "--label", "NEW"}, out, err),
                  kToolSuccess);
        fs::remove(SettingsFilePath());
        EXPECT_EQ(out.str(), "Disk 3 cataloged\n");
        EXPECT_EQ(err.str(), "");

        struct stat is {};
        ASSERT_EQ(::stat(file.c_str(), &is), 0);
        const std::string after = ReadFile(file);
        EXPECT_EQ(is.st_ino == was.st_ino, c.appended);
        // Appended: every old byte is where it was, but the old trailer's tag, now the mark's.
        ASSERT_GT(after.size(), before.size());
        if (c.appended) {
            EXPECT_EQ(after.compare(0, before.size() - 41, before, 0, before.size() - 41), 0);
        }
        EXPECT_EQ(after[before.size() - 41] == 31, c.appended);
        if (c.linked) {
            EXPECT_EQ(ReadFile(link), before);
        }

        Catalog saved;
        const Outcome loaded = LoadCatalog(saved, file.string(), false, 0);
        ASSERT_TRUE(loaded.Succeeded());
        EXPECT_EQ(loaded.text, "");
        std::vector<std::string> labels;
        for (const VolumeRecord& volume : saved.Volumes())
            labels.push_back(std::to_string(volume.number) + " " + FieldText(volume.label));
        EXPECT_EQ(labels, (std::vector<std::string>{"1 ONE", "2 TWO", "3 NEW"}));
        EXPECT_EQ(saved.fileCount, 1u);
        EXPECT_EQ(saved.nextId, 5u); // after the volumes' ids and the file's
    }
}

} // namespace
} // namespace shelfmap
