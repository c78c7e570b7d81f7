// CatalogAppend: volumes written at the end of a catalog file load as the whole save of the same
// catalog; files that cannot take an append are left to the whole save; and until the append's
// last byte is written, cut or failed, the file reads as the catalog it was.
#include "catalog/CatalogAppend.h"

#include "catalog/CatalogFile.h"
#include "catalog/CatalogFileTestUtil.h"
#include "catalog/CatalogTestUtil.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelfmap {
namespace {

using namespace test;
namespace fs = std::filesystem;

// A catalog with what a file can hold: volumes with real labels, spaces, sources and a long
// comment, a folder, files with real names and sizes, an archive with a member, plain 8.3 records.
void FillCatalog(Catalog& cat) {
    VolumeRecord* one = AddVolume(cat, 1, "ONE");
    VolumeRecord* two = AddVolume(cat, 4, "TWO");
    cat.Extensions().SetRealLabel(*two, "Photos été 2024");
    cat.Extensions().SetRealSpace(*two, {5'000'000'000, 123'456'789'012});
    cat.Extensions().SetSource(*two, VolumeSource{"/media/me/photos", "/media/me/photos"});
    AddComment(cat, one, "Backup of tools");
    FileRecord* docs = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    for (int i = 0; i < 5; ++i)
        AddFile(cat, 1, "F" + std::to_string(i) + ".TXT", docs, FileKind::File, i * 100);
    FileRecord* report = AddFile(cat, 4, "QUARTE~1.DOC", nullptr, FileKind::File, 10);
    cat.Extensions().SetRealName(*report, "Quarterly Report Final Version of the year.docx");
    FileRecord* big = AddFile(cat, 4, "BIG.ISO", nullptr, FileKind::File, 2147483647);
    cat.Extensions().SetRealSize(*big, 7'000'000'000);
    FileRecord* zip = AddFile(cat, 4, "PKG.ZIP", nullptr, FileKind::ZipArchive, 70000);
    AddFile(cat, 4, "A.TXT", zip, FileKind::File, 10);
    cat.nextVolumeNumber = 5; // as a load of it sets it
}

// What `shelfmap add` gives a catalog: a volume numbered and identified as CatalogVolume does it,
// with a source, a folder and files of long names, and (for round 2) a comment.
void AddVolumeAsAScan(Catalog& cat, int round) {
    const uint16_t number = cat.nextVolumeNumber++;
    VolumeRecord* volume = AddVolume(cat, number, "NEW" + std::to_string(round));
    cat.Extensions().SetSource(*volume, VolumeSource{"/home/me/disk" + std::to_string(round), "/home"});
    if (round == 2) cat.Extensions().SetRealLabel(*volume, "Scans of letters from the attic, round two");
    FileRecord* dir = AddFile(cat, number, "PROJEC~1", nullptr, FileKind::Directory);
    cat.Extensions().SetRealName(*dir, "project-notes-" + std::to_string(round));
    for (int i = 0; i < 3 * round; ++i) {
        FileRecord* file = AddFile(cat, number, "IMG_" + std::to_string(i) + ".JPG", dir, FileKind::File, i);
        cat.Extensions().SetRealName(*file, "img_2019071" + std::to_string(i) + "_160210.jpeg");
    }
    if (round == 2) AddComment(cat, volume, "Attic boxes, second shelf");
}

fs::path CatalogPath(const std::string& name) {
    return TempHome::MakeDir("append") / name;
}

// The records of the catalog the file loads to, as a save would write them, and what the load said.
Bytes LoadedRecords(const fs::path& path, std::string* said = nullptr,
                    const CatalogLoadOptions& options = {}) {
    Catalog cat;
    const Outcome loaded = LoadCatalog(cat, path.string(), false, 0, nullptr, options);
    EXPECT_TRUE(loaded.Succeeded()) << path;
    if (said != nullptr) *said = loaded.text;
    return SavedBytes(cat);
}

// Three adds, each to a file saved whole and to one appended to: both files load to the same
// catalog for every reader, the appended file keeps every byte of the old one but the trailer's
// tag, and the catalog an append begins from has the whole load's volumes, comments and counters.
TEST(CatalogAppend, AnAppendedFileLoadsAsTheWholeSave) {
    const fs::path whole = CatalogPath("whole.cat");
    const fs::path appended = CatalogPath("appended.cat");
    {
        Catalog cat;
        FillCatalog(cat);
        ASSERT_TRUE(SaveCatalog(cat, whole.string()).Succeeded());
        ASSERT_TRUE(SaveCatalog(cat, appended.string()).Succeeded());
    }
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("append " + std::to_string(round));
        Catalog full;
        ASSERT_TRUE(LoadCatalog(full, whole.string(), false, 0).Succeeded());
        AddVolumeAsAScan(full, round);
        ASSERT_TRUE(SaveCatalog(full, whole.string()).Succeeded());

        const Bytes before = ReadBytes(appended);
        Catalog part;
        CatalogAppend append;
        ASSERT_TRUE(append.Begin(part, appended.string()));
        EXPECT_EQ(part.fileCount, 0u);
        EXPECT_TRUE(part.Files().empty());
        Catalog reference;
        ASSERT_TRUE(LoadCatalog(reference, appended.string(), false, 0).Succeeded());
        EXPECT_EQ(part.nextId, reference.nextId);
        EXPECT_EQ(part.nextVolumeNumber, reference.nextVolumeNumber);
        EXPECT_EQ(part.fileStamp, reference.fileStamp);
        size_t volumes = 0, referenceVolumes = 0, comments = 0, referenceComments = 0;
        for ([[maybe_unused]] const VolumeRecord& v : part.Volumes())
            ++volumes;
        for ([[maybe_unused]] const VolumeRecord& v : reference.Volumes())
            ++referenceVolumes;
        for ([[maybe_unused]] const CommentRecord& c : part.Comments())
            ++comments;
        for ([[maybe_unused]] const CommentRecord& c : reference.Comments())
            ++referenceComments;
        EXPECT_EQ(volumes, referenceVolumes);
        EXPECT_EQ(comments, referenceComments);

        AddVolumeAsAScan(part, round);
        const Outcome finished = append.Finish(part);
        ASSERT_TRUE(finished.Succeeded()) << finished.text;

        std::string said;
        EXPECT_EQ(LoadedRecords(appended, &said), LoadedRecords(whole));
        EXPECT_EQ(said, "");
        CatalogLoadOptions baseOnly;
        baseOnly.readExtensions = false;
        EXPECT_EQ(LoadedRecords(appended, nullptr, baseOnly), LoadedRecords(whole, nullptr, baseOnly));

        // Nothing of the old file was written again: only its trailer became the mark.
        const Bytes after = ReadBytes(appended);
        ASSERT_GT(after.size(), before.size());
        EXPECT_TRUE(std::equal(before.begin(), before.end() - 41, after.begin()));
        EXPECT_EQ(after[before.size() - 41], 31);
        EXPECT_TRUE(std::equal(before.end() - 40, before.end(), after.begin() + long(before.size()) - 40));
        EXPECT_NE(after, ReadBytes(whole));
    }
}

// The new volume's records follow the old files, a volume after file records: the loader reads
// them, a comment of the new volume included, into the catalog the canonical order gives.
TEST(CatalogAppend, AVolumeAfterTheFilesLoadsAsInTheCanonicalOrder) {
    Catalog cat;
    FillCatalog(cat);
    AddVolumeAsAScan(cat, 2);
    const Bytes canonical = SavedBytes(cat);
    // The same records, the last volume (with its extension records) moved behind the files
    // before its own files, its comment last.
    Catalog first;
    FillCatalog(first);
    const Bytes old = SavedBytes(first);
    const fs::path path = CatalogPath("reordered.cat");
    {
        Catalog part;
        FillCatalog(part);
        ASSERT_TRUE(SaveCatalog(part, path.string()).Succeeded());
    }
    Catalog part;
    CatalogAppend append;
    ASSERT_TRUE(append.Begin(part, path.string()));
    AddVolumeAsAScan(part, 2);
    ASSERT_TRUE(append.Finish(part).Succeeded());
    const Bytes file = ReadBytes(path);
    // The new volume record comes right after the old records, the two marks and nothing else.
    EXPECT_EQ(file[old.size() + 41], 0);
    EXPECT_EQ(LoadedRecords(path), canonical);
}

struct Refused {
    const char* what;
    std::function<void(const fs::path&)> make;
};

// Files an append must not touch: Begin says no, and the file keeps every byte.
TEST(CatalogAppend, FilesThatCannotTakeAnAppendAreLeftToTheWholeSave) {
    const auto saved = [](const fs::path& path) {
        Catalog cat;
        FillCatalog(cat);
        ASSERT_TRUE(SaveCatalog(cat, path.string()).Succeeded());
    };
    const auto changed = [saved](const std::function<void(Bytes&)>& change) {
        return [saved, change](const fs::path& path) {
            saved(path);
            Bytes bytes = ReadBytes(path);
            change(bytes);
            WriteBytes(path, bytes);
        };
    };
    const Refused cases[] = {
        {"saved before trailers existed",
         [](const fs::path& path) {
             WriteBytes(path, Join({HeaderRecord(), VolumeBytes("A", 1, 1), FileBytes("F", 2, 0, 1)}));
         }},
        {"a changed byte", changed([](Bytes& b) { b[41 * 3 + 2] ^= 0x20; })},
        {"cut before the trailer", changed([](Bytes& b) { b.resize(b.size() - 41); })},
        {"a record behind the trailer", changed([](Bytes& b) { Append(b, FileBytes("X", 99, 0, 1)); })},
        {"an append that did not finish", changed([](Bytes& b) {
             Bytes mark(b.end() - 41, b.end());
             mark[0] = 31;
             Append(b, mark);
             Append(b, VolumeBytes("HALF", 500, 9));
         })},
        {"two volumes of one id",
         [](const fs::path& path) {
             WriteBytes(path, Closed(Join({HeaderRecord(), VolumeBytes("A", 1, 1), VolumeBytes("B", 1, 2)})));
         }},
        {"a comment before its volume",
         [](const fs::path& path) {
             WriteBytes(path,
                        Closed(Join({HeaderRecord(), CommentBytes("early", 1), VolumeBytes("A", 1, 1)})));
         }},
        {"a second name (hard link)",
         [saved](const fs::path& path) {
             saved(path);
             fs::create_hard_link(path, path.string() + ".link");
         }},
        {"write-protected",
         [saved](const fs::path& path) {
             saved(path);
             fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
         }},
        {"not a catalog", [](const fs::path& path) { WriteBytes(path, Bytes(100, 'x')); }},
    };
    int n = 0;
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = CatalogPath("refused" + std::to_string(n++) + ".cat");
        c.make(path);
        const Bytes before = ReadBytes(path);
        Catalog part;
        CatalogAppend append;
        EXPECT_FALSE(append.Begin(part, path.string()));
        EXPECT_EQ(ReadBytes(path), before);
    }
    Catalog part;
    CatalogAppend append;
    EXPECT_FALSE(append.Begin(part, CatalogPath("missing.cat").string()));
}

// The new records written and flushed, the old trailer not yet turned: the file is the old
// catalog, however much of the new records reached the disk (a cut at every byte of them), and a
// load says nothing. Once the trailer's one byte is turned, it is the new catalog.
TEST(CatalogAppend, UntilTheCommitTheFileReadsAsTheOldCatalog) {
    const fs::path path = CatalogPath("steps.cat");
    Catalog cat;
    FillCatalog(cat);
    ASSERT_TRUE(SaveCatalog(cat, path.string()).Succeeded());
    const Bytes old = ReadBytes(path);
    const Bytes oldRecords = LoadedRecords(path);

    Catalog part;
    CatalogAppend append;
    ASSERT_TRUE(append.Begin(part, path.string()));
    AddVolumeAsAScan(part, 2);
    ASSERT_TRUE(append.WriteRecords(part).Succeeded());
    const Bytes written = ReadBytes(path);
    ASSERT_GT(written.size(), old.size() + 41 * 4);
    EXPECT_TRUE(std::equal(old.begin(), old.end(), written.begin()));

    const fs::path cut = CatalogPath("cut.cat");
    for (size_t length = old.size(); length <= written.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length) + " of " + std::to_string(written.size()));
        WriteBytes(cut, Bytes(written.begin(), written.begin() + long(length)));
        std::string said;
        EXPECT_EQ(LoadedRecords(cut, &said), oldRecords);
        EXPECT_EQ(said, "");
    }
    // A file that was not completed takes no second append, and a whole save makes it plain again.
    {
        Catalog again;
        CatalogAppend second;
        EXPECT_FALSE(second.Begin(again, cut.string()));
        Catalog loaded;
        ASSERT_TRUE(LoadCatalog(loaded, cut.string(), false, 0).Succeeded());
        ASSERT_TRUE(SaveCatalog(loaded, cut.string()).Succeeded());
        const Bytes plain = ReadBytes(cut);
        EXPECT_EQ(plain.size(), old.size());
        EXPECT_TRUE(std::equal(old.begin() + 41, old.end() - 41, plain.begin() + 41));
    }

    ASSERT_TRUE(append.Commit().Succeeded());
    Catalog expected;
    FillCatalog(expected);
    AddVolumeAsAScan(expected, 2);
    std::string said;
    EXPECT_EQ(LoadedRecords(path, &said), SavedBytes(expected));
    EXPECT_EQ(said, "");
}

// The mark of another trailer, or a mark behind a trailer that does not hold, is no unfinished
// append: such a file is damaged as any file with records behind its trailer.
TEST(CatalogAppend, OnlyTheTrailersOwnMarkEndsTheCatalog) {
    const fs::path path = CatalogPath("marks.cat");
    Catalog cat;
    FillCatalog(cat);
    ASSERT_TRUE(SaveCatalog(cat, path.string()).Succeeded());
    const Bytes old = ReadBytes(path);
    Bytes mark(old.end() - 41, old.end());
    mark[0] = 31;
    Bytes otherMark = mark;
    otherMark[12] ^= 1;
    Bytes changedOld = old;
    changedOld[41 * 2 + 3] ^= 0x20;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"the mark of another trailer", Join({old, otherMark, VolumeBytes("X", 900, 9)})},
        {"a mark behind a trailer that does not hold", Join({changedOld, mark, VolumeBytes("X", 900, 9)})},
        {"a part of another mark", Join({old, Bytes(otherMark.begin(), otherMark.begin() + 20)})},
        {"a mark after a record behind the trailer", Join({old, FileBytes("X", 99, 0, 1), mark})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.bytes);
        std::string said;
        LoadedRecords(path, &said);
        EXPECT_NE(said.find("is damaged or incomplete"), std::string::npos) << said;
    }
}

// A write that fails (a full disk, here a file-size limit) takes back what it wrote: the file is
// again byte for byte the old catalog, and the answer is the save's failure.
TEST(CatalogAppend, AFailedWriteLeavesTheOldFile) {
    const fs::path path = CatalogPath("full.cat");
    Catalog cat;
    FillCatalog(cat);
    ASSERT_TRUE(SaveCatalog(cat, path.string()).Succeeded());
    const Bytes old = ReadBytes(path);
    Catalog part;
    CatalogAppend append;
    ASSERT_TRUE(append.Begin(part, path.string()));
    AddVolumeAsAScan(part, 3);

    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = previous;
    limited.rlim_cur = old.size() + 41 * 3;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Outcome finished = append.Finish(part);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(finished.status, OutcomeStatus::Failed);
    EXPECT_EQ(finished.text, path.string() + ": Save Failed: " + path.string() + ": File too large");
    EXPECT_EQ(finished.tone, OutcomeTone::Error);
    EXPECT_EQ(ReadBytes(path), old);
}

// A file another program replaced between the read and the write keeps what that program wrote.
TEST(CatalogAppend, AFileReplacedMeanwhileIsNotWritten) {
    const fs::path path = CatalogPath("replaced.cat");
    Catalog cat;
    FillCatalog(cat);
    ASSERT_TRUE(SaveCatalog(cat, path.string()).Succeeded());
    Catalog part;
    CatalogAppend append;
    ASSERT_TRUE(append.Begin(part, path.string()));
    AddVolumeAsAScan(part, 1);
    AddVolume(cat, 9, "OTHER");
    ASSERT_TRUE(SaveCatalog(cat, path.string()).Succeeded());
    const Bytes other = ReadBytes(path);
    const Outcome finished = append.Finish(part);
    EXPECT_EQ(finished.status, OutcomeStatus::Failed);
    EXPECT_NE(finished.text.find("Save Failed"), std::string::npos);
    EXPECT_EQ(ReadBytes(path), other);
}

} // namespace
} // namespace shelfmap
