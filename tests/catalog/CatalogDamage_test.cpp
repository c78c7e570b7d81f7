// A catalog knows its own end: a saved file cut anywhere, changed or lengthened is reported as
// damaged and read as far as it goes; an intact one, and one saved before files had a trailer,
// load without a word. The load shows nothing itself: what it has to say is its answer.
#include "catalog/CatalogFile.h"

#include "catalog/CatalogFileTestUtil.h"
#include "catalog/CatalogTestUtil.h"
#include "support/ScriptedMessages.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace shelfmap {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Two volumes, folders, files and a real name long enough for two extension pieces.
Bytes SavedCatalog() {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    AddVolume(cat, 2, "TWO");
    FileRecord* dir = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    for (int i = 0; i < 6; ++i)
        AddFile(cat, 1, "F" + std::to_string(i) + ".TXT", dir, FileKind::File, i);
    FileRecord* longName = AddFile(cat, 2, "QUARTE~1.DOC", nullptr, FileKind::File, 10);
    cat.Extensions().SetRealName(*longName, "Quarterly Report Final Version of the year.docx");
    const fs::path path = TempHome::MakeDir("cats") / "saved.cat";
    EXPECT_TRUE(SaveCatalog(cat, path.string()).Succeeded());
    return ReadBytes(path);
}

struct Loaded {
    bool loaded = false;
    Outcome outcome;
    std::string damage;
    uint32_t files = 0;
};

// Loads the bytes; fails the test on any box or beep the load itself shows.
Loaded Load(const Bytes& bytes) {
    const fs::path path = TempHome::MakeDir("cats") / "damaged.cat";
    WriteBytes(path, bytes);
    ScriptedMessages messages;
    InstallMessages install(messages);
    Catalog cat;
    Loaded result;
    result.outcome = LoadCatalog(cat, path.string(), false, 0);
    result.loaded = result.outcome.Succeeded();
    result.damage = cat.loadDamage;
    result.files = cat.fileCount;
    EXPECT_TRUE(messages.Events().empty()) << messages.Events().front();
    return result;
}

std::string DamagedText(size_t recordsRead) {
    const fs::path path = TempHome::MakeDir("cats") / "damaged.cat";
    return path.string() + " is damaged or incomplete: " + std::to_string(recordsRead) +
           " records could be read";
}

TEST(CatalogDamage, AnIntactSaveLoadsWithoutAWord) {
    const Loaded intact = Load(SavedCatalog());
    EXPECT_TRUE(intact.loaded);
    EXPECT_FALSE(intact.outcome.HasText());
    EXPECT_TRUE(intact.damage.empty());
    EXPECT_EQ(intact.files, 8u);
}

// Every cut at a record boundary and inside a record, the trailer's own included: each is
// reported with the records read, and the catalog holds what they were.
TEST(CatalogDamage, EveryTruncationIsReported) {
    const Bytes saved = SavedCatalog();
    const size_t records = saved.size() / 41;
    ASSERT_EQ(saved.size() % 41, 0u);
    for (size_t cut = 41; cut < saved.size(); cut += 41) {
        for (const size_t length : {cut, cut + 17}) {
            SCOPED_TRACE("cut at " + std::to_string(length) + " of " + std::to_string(saved.size()));
            const Loaded partial = Load(Bytes(saved.begin(), saved.begin() + long(length)));
            EXPECT_TRUE(partial.loaded);
            const size_t whole = length / 41 - 1; // the header is not counted
            EXPECT_EQ(partial.outcome.status, OutcomeStatus::Done);
            EXPECT_EQ(partial.outcome.text, DamagedText(whole));
            EXPECT_EQ(partial.outcome.caption, "Error");
            EXPECT_EQ(partial.outcome.tone, OutcomeTone::Warning);
            EXPECT_FALSE(partial.outcome.beep);
            EXPECT_EQ(partial.damage, partial.outcome.text);
        }
    }
    EXPECT_GT(records, 10u);
}

TEST(CatalogDamage, ChangedOrLengthenedFilesAreReported) {
    const Bytes saved = SavedCatalog();
    const size_t records = saved.size() / 41 - 2; // neither header nor trailer
    const struct {
        const char* what;
        Bytes bytes;
        size_t read;
    } cases[] = {
        {"one byte of a name changed",
         [&] {
             Bytes b = saved;
             b[41 * 4 + 2] ^= 0x20;
             return b;
         }(),
         records},
        {"the trailer's count changed",
         [&] {
             Bytes b = saved;
             b[saved.size() - 40] += 1;
             return b;
         }(),
         records},
        {"a record behind the trailer", Join({saved, FileBytes("X", 99, 0, 1)}), records + 1},
        {"a part of a record behind the trailer", Join({saved, Bytes(5, 1)}), records},
        {"two records swapped",
         [&] {
             Bytes b = saved;
             std::swap_ranges(b.begin() + 41 * 5, b.begin() + 41 * 6, b.begin() + 41 * 6);
             return b;
         }(),
         records},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded damaged = Load(c.bytes);
        EXPECT_TRUE(damaged.loaded);
        EXPECT_EQ(damaged.outcome.text, DamagedText(c.read));
        EXPECT_EQ(damaged.outcome.tone, OutcomeTone::Warning);
    }
}

// A file saved before trailers existed has no flag in its header: it loads as it always did,
// a tail cut at a record boundary included. Only a chain that ends short shows.
TEST(CatalogDamage, FilesWithoutATrailerLoadAsBefore) {
    const Bytes old =
        Join({HeaderRecord(), VolumeBytes("A", 1, 1), FileBytes("D", 2, 0, 1, 0), FileBytes("F", 3, 2, 1)});
    const Loaded whole = Load(old);
    EXPECT_FALSE(whole.outcome.HasText());
    EXPECT_EQ(whole.files, 2u);
    const Loaded cut = Load(Bytes(old.begin(), old.end() - 41));
    EXPECT_FALSE(cut.outcome.HasText());
    EXPECT_EQ(cut.files, 1u);

    const Loaded broken = Load(Join({HeaderRecord(), VolumeBytes("A", 1, 1), FileBytes("F", 3, 2, 1)}));
    EXPECT_TRUE(broken.loaded);
    EXPECT_EQ(broken.outcome.text, DamagedText(2));
    EXPECT_EQ(broken.files, 1u);
}

// Sizes no file system gives, and sizes whose sum no total holds, are damage: they are not kept,
// and the file is reported, with or without a trailer.
TEST(CatalogDamage, ImpossibleSizesAreDamage) {
    const int64_t most = INT64_MAX;
    const struct {
        const char* what;
        Bytes bytes;
        bool damaged;
    } cases[] = {
        {"a negative file size",
         Join({HeaderRecord(), VolumeBytes("A", 1, 1), FileBytes("F", 2, 0, 1), FileSizeBytes(2, -5)}), true},
        {"the largest file size",
         Join({HeaderRecord(), VolumeBytes("A", 1, 1), FileBytes("F", 2, 0, 1), FileSizeBytes(2, most)}),
         false},
        {"two files past any total",
         Join({HeaderRecord(), VolumeBytes("A", 1, 1), FileBytes("F", 2, 0, 1), FileSizeBytes(2, most),
               FileBytes("G", 3, 0, 1), FileSizeBytes(3, 1)}),
         true},
        {"a negative free space",
         Join({HeaderRecord(), VolumeBytes("A", 1, 1), VolumeSpaceBytes(1, 5'000'000'000, -7)}), true},
        {"three disks past any total",
         Join({HeaderRecord(), VolumeBytes("A", 1, 1), VolumeSpaceBytes(1, most, 0), VolumeBytes("B", 2, 2),
               VolumeSpaceBytes(2, most, 0), VolumeBytes("C", 3, 3), VolumeSpaceBytes(3, most, 0)}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded loaded = Load(c.bytes);
        EXPECT_TRUE(loaded.loaded);
        EXPECT_EQ(!loaded.damage.empty(), c.damaged);
        EXPECT_EQ(loaded.outcome.HasText(), c.damaged);
    }
}

// The records of a saved file, read back: the trailer is no record of the catalog, and a save of
// what was loaded gives the same bytes again.
TEST(CatalogDamage, ALoadedCatalogSavesToTheSameRecords) {
    const Bytes saved = SavedCatalog();
    const fs::path path = TempHome::MakeDir("cats") / "again.cat";
    WriteBytes(path, saved);
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    ASSERT_TRUE(SaveCatalog(cat, path.string()).Succeeded());
    Bytes again = ReadBytes(path);
    ASSERT_EQ(again.size(), saved.size());
    // Only the date of saving may differ, and with it the checksum.
    std::copy(saved.begin() + 25, saved.begin() + 29, again.begin() + 25);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end() - 41, again.begin()));
}

} // namespace
} // namespace shelfmap
