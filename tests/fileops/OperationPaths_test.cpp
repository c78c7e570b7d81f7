// The paths the operations build: only from plain names, and a typed new name only when it is a
// plain 8.3 name.
#include "fileops/OperationPaths.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace shelfmap {
namespace {

TEST(OperationPaths, OnlyPlainNamesMakeAPath) {
    const struct {
        const char* directory;
        const char* name;
        bool plain;
    } cases[] = {
        {"DOCS", "A.TXT", true}, {nullptr, "A.TXT", true}, {"DOCS", "..", false}, {"..", "A.TXT", false},
        {"DOCS", ".", false},    {"DOCS", "A/B", false},   {"A\\B", "C", false},  {"DOCS", "C:X", false},
        {"DOCS", "A\nB", false}, {"DOCS", "", false},      {"", "A.TXT", false},  {"D\x7F", "A", false},
    };
    for (const auto& c : cases) {
        Catalog cat;
        test::AddVolume(cat, 1, "V");
        FileRecord* dir = c.directory != nullptr
                              ? test::AddFile(cat, 1, c.directory, nullptr, FileKind::Directory)
                              : nullptr;
        FileRecord* file = test::AddFile(cat, 1, c.name, dir);
        EXPECT_EQ(IsPlainRecordPath(*file), c.plain)
            << (c.directory ? c.directory : "(root)") << " / " << c.name;
    }
}

// With Long Names on the real names make the path: whatever a Linux name may hold, a ":" too,
// but nothing that splits a path, and no path too long to be whole. Long Names off keeps the rule
// of the DOS names above.
TEST(OperationPaths, RealNamesMakeThePathWithLongNames) {
    const std::string longName(250, 'x');
    const struct {
        const char* directory;
        std::string name;
        int depth; // directories of that name above the file
        bool plain;
        const char* path; // SourcePath on b: with Long Names on
    } cases[] = {
        {"My Docs", "10:30 notes.txt", 1, true, "b:\\My Docs\\10:30 notes.txt"},
        {"My Docs", "$(touch x).txt", 1, true, "b:\\My Docs\\$(touch x).txt"},
        {"\xc3\x9c"
         "bersicht",
         "a*?.txt", 1, true,
         "b:\\\xc3\x9c"
         "bersicht\\a*?.txt"},
        {"My Docs", "a\\b.txt", 1, false, nullptr},
        {"..", "a.txt", 1, false, nullptr},
        {"My Docs", "a\x7F", 1, false, nullptr},
        {"My Docs", "a/b", 1, false, nullptr},
        {"x", longName, 15, true, nullptr},          // 15 * 2 + 251: fits
        {longName.c_str(), "a", 17, false, nullptr}, // 17 * 251: longer than a path can be
    };
    for (const auto& c : cases) {
        Catalog cat;
        test::AddVolume(cat, 1, "V");
        FileRecord* parent = nullptr;
        for (int level = 0; level < c.depth; ++level) {
            parent = test::AddFile(cat, 1, "DIR" + std::to_string(level), parent, FileKind::Directory);
            cat.Extensions().SetRealName(*parent, c.directory);
        }
        FileRecord* file = test::AddFile(cat, 1, "FILE.TXT", parent);
        cat.Extensions().SetRealName(*file, c.name);
        cat.longNames = true;
        EXPECT_EQ(IsPlainRecordPath(cat, *file), c.plain) << c.directory << " / " << c.name;
        if (c.path != nullptr) {
            EXPECT_EQ(SourcePath(cat, "b:", *file), c.path);
        }
        cat.longNames = false;
        EXPECT_TRUE(IsPlainRecordPath(cat, *file)) << c.directory << " / " << c.name;
        if (c.depth == 1) {
            EXPECT_EQ(SourcePath(cat, "b:", *file), "b:\\DIR0\\FILE.TXT");
        }
    }
}

TEST(OperationPaths, SourceAndTargetPaths) {
    Catalog cat;
    test::AddVolume(cat, 1, "V");
    FileRecord* docs = test::AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    FileRecord* a = test::AddFile(cat, 1, "A.TXT", docs);
    FileRecord* root = test::AddFile(cat, 1, "R.TXT", nullptr);
    EXPECT_EQ(SourcePath("b:", *a), "b:\\DOCS\\A.TXT");
    EXPECT_EQ(SourcePath("b:", *root), "b:\\R.TXT");
    EXPECT_EQ(PathInDirectory("c:\\home\\me", "A.TXT"), "c:\\home\\me\\A.TXT");
    EXPECT_EQ(PathInDirectory("c:\\", "A.TXT"), "c:\\A.TXT");
    EXPECT_EQ(DirectoryOfPath("b:\\DOCS\\A.TXT"), "b:\\DOCS\\");
    EXPECT_EQ(DirectoryOfPath("b:\\R.TXT"), "b:\\");
}

TEST(OperationPaths, NewNamesMustBePlainEightDotThree) {
    const struct {
        const char* typed;
        bool valid;
        const char* upper;
    } cases[] = {
        {"new.txt", true, "NEW.TXT"},  {"ABCDEFGH.TXT", true, "ABCDEFGH.TXT"},
        {"NOEXT", true, "NOEXT"},      {"ABCDEFGHI.TXT", false, "ABCDEFGHI.TXT"},
        {"A.TEXT", false, "A.TEXT"},   {"DIR\\A.TXT", false, "DIR\\A.TXT"},
        {"b:A.TXT", false, "B:A.TXT"}, {"", false, ""},
        {"A/B.TXT", false, "A/B.TXT"}, {"..", false, ".."},
        {"A\tB", false, "A\tB"},
    };
    for (const auto& c : cases) {
        std::string upper;
        EXPECT_EQ(CheckNewFileName(c.typed, upper), c.valid) << c.typed;
        EXPECT_EQ(upper, c.upper) << c.typed;
    }
}

} // namespace
} // namespace shelfmap
