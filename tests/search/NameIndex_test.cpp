// The name index: a search through it finds what a search of the whole catalog finds, line for
// line, and what a plain test of every name finds; an index of another state of the file, or a
// damaged one, is never believed.
#include "catalog/CatalogFile.h"
#include "catalog/CatalogTestUtil.h"
#include "catalog/RecordNames.h"
#include "search/ComplexSearch.h"
#include "search/IndexedSearch.h"
#include "search/NamePattern.h"
#include "search/SearchLines.h"
#include "search/SearchPass.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

FileRecord* Add(Catalog& cat, uint16_t volume, const std::string& name, const FileRecord* parent,
                FileKind kind = FileKind::File) {
    // A name that fits 8.3 in capitals is a DOS name; any other is a real name behind an alias.
    const bool dos = name.size() <= 12 && std::none_of(name.begin(), name.end(), [](char c) {
                         return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80 || c == ' ';
                     });
    FileRecord* f =
        test::AddStampedFile(cat, volume, dos ? name : "ALIAS~1", parent, int32_t(name.size() * 100),
                             (20u << 25) | (3u << 21) | (7u << 16), kind);
    if (!dos) {
        EXPECT_TRUE(cat.Extensions().SetRealName(*f, name));
    }
    return f;
}

// Three volumes of 8.3, long, upper-case, composed and decomposed UTF-8 names and archive
// members, in folders several levels deep, with a comment; then `filler` more files so that the
// index has many blocks.
void Build(Catalog& cat, int filler) {
    test::AddVolume(cat, 1, "DOCS");
    VolumeRecord* photos = test::AddVolume(cat, 2, "PHOTOS");
    test::AddVolume(cat, 3, "BACKUP");
    test::AddComment(cat, photos, "summer");
    const FileRecord* docs = Add(cat, 1, "documents", nullptr, FileKind::Directory);
    const FileRecord* reports = Add(cat, 1, "Reports 2019", docs, FileKind::Directory);
    Add(cat, 1, "README.TXT", nullptr);
    Add(cat, 1, "project-notes-2021-03.md", docs);
    Add(cat, 1, "Quarterly Report FINAL.pdf", reports);
    Add(cat, 1, "Übersicht 2024.txt", reports);
    Add(cat, 1, "U\u0308bersicht alt.txt", reports); // decomposed, as a Mac writes it
    Add(cat, 1, "REPORT.DOC", reports);
    const FileRecord* zip = Add(cat, 1, "sources.zip", docs, FileKind::ZipArchive);
    Add(cat, 1, "main.cpp", zip);
    Add(cat, 1, "report_builder.h", zip);
    const FileRecord* beach = Add(cat, 2, "beach-2019", nullptr, FileKind::Directory);
    const FileRecord* deep = Add(cat, 2, "day one", beach, FileKind::Directory);
    Add(cat, 2, "img_20190714_160210.jpeg", deep);
    Add(cat, 2, "IMG_20190715_101010.JPG", deep);
    Add(cat, 2, "smørrebrød.jpg", deep);
    Add(cat, 2, "notes.txt", beach);
    const FileRecord* old = Add(cat, 3, "OLD", nullptr, FileKind::Directory);
    for (int i = 0; i < filler; ++i) {
        const FileRecord* dir =
            i % 50 == 0 ? Add(cat, 3, "folder-" + std::to_string(i), old, FileKind::Directory) : old;
        Add(cat, 3, "data_export_" + std::to_string(i) + (i % 7 == 0 ? ".csv" : ".json"), dir);
        if (i % 97 == 0) Add(cat, 3, "FILE" + std::to_string(i % 1000) + ".DAT", dir);
        old = i % 50 == 0 ? dir : old;
    }
}

// The lines of a search as `shelfmap search` writes them, sorted by name.
std::vector<std::string> Lines(const Catalog& cat, const SearchCriteria& criteria) {
    const SearchRun run(criteria);
    std::vector<const FileRecord*> rows =
        FindRecords(cat, run, std::numeric_limits<size_t>::max(), nullptr).rows;
    SortSearchRows(cat, rows, SearchSortOrder::ByName);
    std::vector<std::string> lines;
    for (const FileRecord* row : rows)
        lines.push_back(SearchCopyLine(cat, *row, 0));
    return lines;
}

// What a plain test of every record's shown name finds, in the same lines.
std::vector<std::string> Reference(const Catalog& cat, const std::string& pattern) {
    const NamePattern matcher(pattern);
    std::vector<const FileRecord*> rows;
    for (const FileRecord& record : cat.Files())
        if (record.kind != FileKind::Directory && matcher.Matches(RecordName(cat, record)))
            rows.push_back(&record);
    SortSearchRows(cat, rows, SearchSortOrder::ByName);
    std::vector<std::string> lines;
    for (const FileRecord* row : rows)
        lines.push_back(SearchCopyLine(cat, *row, 0));
    return lines;
}

SearchCriteria LongCriteria(const std::string& pattern) {
    SearchCriteria criteria;
    criteria.longNames = true;
    SetSearchPattern(criteria, pattern);
    return criteria;
}

class NameIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::TempHome::MakeDir("index");
        file_ = (dir_ / "shelf.cat").string();
        index_ = dir_ / "cache" / "shelf.idx";
    }
    // Saves a fresh catalog built with `filler` extra files, loads it whole and indexes it.
    void SaveAndIndex(int filler) {
        Catalog built;
        Build(built, filler);
        ASSERT_TRUE(SaveCatalog(built, file_).Succeeded());
        LoadWhole();
        ASSERT_EQ(MakeNameIndex(whole_, file_, index_), "");
    }
    void LoadWhole() {
        whole_.ClearCatalog();
        ASSERT_TRUE(LoadCatalog(whole_, file_, false, 0).Succeeded());
        whole_.longNames = true;
    }
    // The search through the index: how the load went, and the lines when it read the records.
    IndexedLoad Indexed(const SearchCriteria& criteria, std::vector<std::string>& lines) {
        Catalog partial;
        const IndexedLoad load = LoadSearchCandidates(partial, file_, criteria, index_);
        partial.longNames = true;
        lines = load == IndexedLoad::Loaded ? Lines(partial, criteria) : std::vector<std::string>{};
        return load;
    }

    fs::path dir_;
    std::string file_;
    fs::path index_;
    Catalog whole_;
};

const char* const kPatterns[] = {
    "*report*",   "*REPORT*",     "report*",       "*.txt",           "*übersicht*",  "*UEBER*",
    "*bersicht*", "readme.txt",   "*notes*",       "img_2019*",       "*_2019071?_*", "*[0-9][0-9].json",
    "*export_1*", "*xport_99.c*", "smørrebrød*",   "*SMØRREBRØD.JPG", "*.cpp",        "main.cpp",
    "*builder*",  "file1*.dat",   "*never-there*", "*data*export*",   "q*",           "*.DAT",
};

TEST_F(NameIndexTest, FindsWhatTheWholeCatalogAndAPlainTestFind) {
    SaveAndIndex(300);
    for (const char* pattern : kPatterns) {
        SCOPED_TRACE(pattern);
        const SearchCriteria criteria = LongCriteria(pattern);
        std::vector<std::string> indexed;
        const IndexedLoad load = Indexed(criteria, indexed);
        const std::vector<std::string> whole = Lines(whole_, criteria);
        EXPECT_EQ(whole, Reference(whole_, pattern));
        // Patterns without three letters in a row ("q*") have their names matched in the file.
        ASSERT_EQ(load, IndexedLoad::Loaded);
        EXPECT_EQ(indexed, whole);
    }
}

TEST_F(NameIndexTest, SizesAndDatesStillDecide) {
    SaveAndIndex(300);
    SearchCriteria criteria = LongCriteria("*report*");
    criteria.minSize = 2000;
    std::vector<std::string> indexed;
    ASSERT_EQ(Indexed(criteria, indexed), IndexedLoad::Loaded);
    EXPECT_EQ(indexed, Lines(whole_, criteria));
    EXPECT_EQ(indexed.size(), 1u); // only "Quarterly Report FINAL.pdf" is that large
}

TEST_F(NameIndexTest, ServesNoDosSearchAndNoPathSearch) {
    SaveAndIndex(10);
    SearchCriteria dos;
    SetSearchPattern(dos, "REPORT*");
    std::vector<std::string> lines;
    EXPECT_EQ(Indexed(dos, lines), IndexedLoad::NotIndexed);
    SearchCriteria path;
    path.longNames = true;
    path.matchPath = true;
    SetSearchPattern(path, "*/reports 2019/*");
    EXPECT_EQ(Indexed(path, lines), IndexedLoad::NotIndexed);
}

TEST_F(NameIndexTest, AMissingIndexIsToBeMade) {
    SaveAndIndex(10);
    fs::remove(index_);
    std::vector<std::string> lines;
    EXPECT_EQ(Indexed(LongCriteria("*report*"), lines), IndexedLoad::NoIndex);
}

TEST_F(NameIndexTest, MostOfALargeCatalogIsReadWhole) {
    SaveAndIndex(20000);
    std::vector<std::string> lines;
    EXPECT_EQ(Indexed(LongCriteria("*export*"), lines), IndexedLoad::NoHelp);
    EXPECT_EQ(Indexed(LongCriteria("*"), lines), IndexedLoad::NoHelp);
    EXPECT_EQ(Indexed(LongCriteria("*export_1234.*"), lines), IndexedLoad::Loaded);
    EXPECT_EQ(lines, Lines(whole_, LongCriteria("*export_1234.*")));
    EXPECT_EQ(lines.size(), 1u);
    // Every block has ".json", but only a quarter of the names match: they are found in the file.
    EXPECT_EQ(Indexed(LongCriteria("*_1*.json"), lines), IndexedLoad::Loaded);
    EXPECT_GT(lines.size(), 4096u);
    EXPECT_EQ(lines, Lines(whole_, LongCriteria("*_1*.json")));
}

// A catalog rewritten in place to the same size and given back its time: only the trailer's
// checksum tells the index it is stale.
TEST_F(NameIndexTest, AnIndexOfTheFileBeforeAChangeOfTheSameSizeIsStale) {
    SaveAndIndex(100);
    struct stat before {};
    ASSERT_EQ(::stat(file_.c_str(), &before), 0);
    for (FileRecord& record : whole_.Files()) {
        if (RecordName(whole_, record) == "notes.txt") {
            ASSERT_TRUE(whole_.Extensions().SetRealName(record, "nodes.txt"));
        }
    }
    std::string bytes;
    ASSERT_TRUE(WriteCatalogRecords(whole_, 0, [&](const uint8_t* data, size_t size) {
        bytes.append(reinterpret_cast<const char*>(data), size);
        return true;
    }));
    // The header's date is the same too (0 on both writes is not what a save writes, so compare
    // only what matters: the size).
    ASSERT_EQ(bytes.size(), size_t(before.st_size));
    {
        std::fstream out(file_, std::ios::in | std::ios::out | std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file_.c_str(), times, 0), 0);

    std::vector<std::string> lines;
    EXPECT_EQ(Indexed(LongCriteria("*nodes*"), lines), IndexedLoad::NoIndex);
    LoadWhole();
    ASSERT_EQ(MakeNameIndex(whole_, file_, index_), "");
    ASSERT_EQ(Indexed(LongCriteria("*nodes*"), lines), IndexedLoad::Loaded);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nodes.txt"), std::string::npos);
}

// Every byte of the index changed in turn (a step through the file): the search either takes the
// index as damaged or, where the byte lies in a part it does not read, finds exactly the right
// rows; never other rows.
TEST_F(NameIndexTest, ADamagedIndexIsNeverBelieved) {
    SaveAndIndex(300);
    std::string original;
    {
        std::ifstream in(index_, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(original.size(), 200u);
    const SearchCriteria criteria = LongCriteria("*report*");
    const std::vector<std::string> expected = Lines(whole_, criteria);
    int damaged = 0;
    for (size_t at = 0; at < original.size(); at += original.size() / 97 + 1) {
        SCOPED_TRACE(at);
        std::string bytes = original;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
        std::ofstream(index_, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), std::streamsize(bytes.size()));
        std::vector<std::string> lines;
        const IndexedLoad load = Indexed(criteria, lines);
        if (load == IndexedLoad::NoIndex) {
            ++damaged;
            continue;
        }
        ASSERT_EQ(load, IndexedLoad::Loaded);
        EXPECT_EQ(lines, expected);
    }
    EXPECT_GT(damaged, 0);
    // Cut short, it is damaged too.
    std::ofstream(index_, std::ios::binary | std::ios::trunc)
        .write(original.data(), std::streamsize(original.size() / 2));
    std::vector<std::string> lines;
    EXPECT_EQ(Indexed(criteria, lines), IndexedLoad::NoIndex);
}

TEST_F(NameIndexTest, ACatalogWithoutTrailerIsNotIndexed) {
    SaveAndIndex(10);
    // Dropping the trailer and its flag makes the file one saved before trailers existed.
    std::string bytes;
    {
        std::ifstream in(file_, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.resize(bytes.size() - 41);
    bytes[29] = 0;
    std::ofstream(file_, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    LoadWhole();
    EXPECT_NE(MakeNameIndex(whole_, file_, index_), "");
    std::vector<std::string> lines;
    EXPECT_EQ(Indexed(LongCriteria("*report*"), lines), IndexedLoad::NotIndexed);
}

TEST(NameIndexFile, IsNamedForTheCatalogsPath) {
    const fs::path cache = "/cache";
    EXPECT_EQ(NameIndexFileFor("/a/b.cat", cache), NameIndexFileFor("/a/./b.cat", cache));
    EXPECT_NE(NameIndexFileFor("/a/b.cat", cache), NameIndexFileFor("/a/c.cat", cache));
    EXPECT_EQ(NameIndexFileFor("/a/b.cat", cache).parent_path(), cache);
}

} // namespace
} // namespace shelfmap
