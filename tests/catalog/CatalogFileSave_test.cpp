// SaveCatalog: the exact bytes of a catalog file, and what a failed save leaves behind.
#include "catalog/CatalogFile.h"

#include "catalog/CatalogFileTestUtil.h"
#include "catalog/CatalogTestUtil.h"
#include "support/ScriptedMessages.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

namespace shelfmap {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Two volumes (the second with a comment), a directory with a file, an archive with a member.
// Fields that the save must carry unchanged hold unusual values: -1 sizes, reserved bytes, text
// after a label's terminating NUL.
void FillKnownCatalog(Catalog& cat) {
    VolumeRecord* disk1 = AddVolume(cat, 1, "DISK1");
    disk1->catalogued = 0x1A672C40;
    std::memcpy(disk1->label, "DISK1\0XYZ", 9); // bytes after the NUL are not significant
    VolumeRecord* tools = AddVolume(cat, 7, "TOOLS 1993");
    tools->diskSize = -1;
    tools->freeSpace = -1;
    SetField(tools->drive, "b:");
    tools->catalogued = 0x12345678;
    tools->reserved = 0x5A;
    FileRecord* docs = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    docs->stamp = 0x1A670000;
    FileRecord* readme = AddFile(cat, 1, "README.TXT", docs, FileKind::File, 1234);
    readme->stamp = 0x1A6781A0;
    readme->reserved = 0xA5;
    FileRecord* pkg = AddFile(cat, 7, "PKG.ZIP", nullptr, FileKind::ZipArchive, 70000);
    AddFile(cat, 7, "A.TXT", pkg, FileKind::File, 10);
    AddComment(cat, tools, "Backup of tools");
}

// The file of FillKnownCatalog, byte by byte; the header's save date is filled in by the caller.
Bytes KnownCatalogBytes(uint32_t saved) {
    return Join({
        // header: tag 2, "Shelfmap", release 100, 7 reserved, date of saving, 12 reserved
        {0x02, 'S', 'h', 'e', 'l', 'f', 'm', 'a', 'p', 0, 0, 0, 0, 0, 0x64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        Le32(saved),
        Zeros(12),
        // volume 1: tag 0, label, disk size 1457664, free 1000, "a:", catalogued, id 1, 4 reserved,
        // number 1, 1 reserved, record's reserved byte
        {0x00, 'D',  'I',  'S',  'K',  '1',  0,    0,    0,   0,    0,    0,    0,    0,
         0x00, 0x3E, 0x16, 0x00, 0xE8, 0x03, 0x00, 0x00, 'a', ':',  0,    0x40, 0x2C, 0x67,
         0x1A, 0x01, 0,    0,    0,    0,    0,    0,    0,   0x01, 0x00, 0,    0x00},
        // volume 7: sizes -1, "b:", id 2, number 7, reserved 0x5A
        {0x00, 'T',  'O',  'O',  'L',  'S',  ' ',  '1',  '9', '9',  '3',  0,    0,    0,
         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'b', ':',  0,    0x78, 0x56, 0x34,
         0x12, 0x02, 0,    0,    0,    0,    0,    0,    0,   0x07, 0x00, 0,    0x5A},
        // files: tag 1, name, size, 7 reserved, stamp, id, parent id, volume, kind, reserved
        {0x01, 'D', 'O', 'C', 'S',  0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0,    0,    0,    0,   0,
         0,    0,   0,   0,   0x00, 0x00, 0x67, 0x1A, 0x03, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0x00},
        {0x01, 'R',  'E', 'A', 'D', 'M',  'E', '.', 'T', 'X',  'T',  0,    0,    0,
         0xD2, 0x04, 0,   0,   0,   0,    0,   0,   0,   0,    0,    0xA0, 0x81, 0x67,
         0x1A, 0x04, 0,   0,   0,   0x03, 0,   0,   0,   0x01, 0x00, 0x01, 0xA5},
        {0x01, 'P', 'K', 'G', '.', 'Z', 'I', 'P', 0,    0, 0, 0, 0, 0, 0x70, 0x11, 0x01, 0x00, 0,    0,   0,
         0,    0,   0,   0,   0,   0,   0,   0,   0x05, 0, 0, 0, 0, 0, 0,    0,    0x07, 0x00, 0x02, 0x00},
        {0x01, 'A', '.', 'T', 'X', 'T', 0, 0, 0,    0, 0, 0, 0,    0, 0x0A, 0, 0,    0,    0,    0,   0,
         0,    0,   0,   0,   0,   0,   0, 0, 0x06, 0, 0, 0, 0x05, 0, 0,    0, 0x07, 0x00, 0x01, 0x00},
        // comment: tag 3, text (31), volume id 2, 5 reserved
        {0x03, 'B', 'a', 'c', 'k', 'u', 'p', ' ', 'o', 'f', ' ', 't', 'o', 'o', 'l', 's'},
        Zeros(16),
        {0x02, 0, 0, 0, 0, 0, 0, 0, 0},
    });
}

uint32_t SavedStamp(const Bytes& file) {
    return uint32_t(file[25]) | uint32_t(file[26]) << 8 | uint32_t(file[27]) << 16 | uint32_t(file[28]) << 24;
}

TEST(SaveCatalog, WritesTheKnownCatalogByteForByte) {
    Catalog cat;
    FillKnownCatalog(cat);
    const fs::path target = TempHome::MakeDir("cats") / "known.cat";
    const uint32_t before = CurrentPackedDateTime();
    ASSERT_TRUE(SaveCatalog(cat, target.string()).Succeeded());
    const uint32_t after = CurrentPackedDateTime();

    const Bytes file = ReadBytes(target);
    ASSERT_EQ(file.size(), 9u * 41u); // the records and the trailer
    const uint32_t saved = SavedStamp(file);
    EXPECT_GE(saved, before);
    EXPECT_LE(saved, after);
    EXPECT_EQ(file, Closed(KnownCatalogBytes(saved)));
    EXPECT_FALSE(fs::exists(target.parent_path() / "SHELFMAP.TF~"));
    EXPECT_FALSE(cat.modified);
}

TEST(SaveCatalog, LoadingTheSavedFileGivesTheCatalogBack) {
    Catalog original;
    FillKnownCatalog(original);
    const fs::path target = TempHome::MakeDir("cats") / "known.cat";
    ASSERT_TRUE(SaveCatalog(original, target.string()).Succeeded());

    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, target.string(), false, 0).Succeeded());
    std::vector<const VolumeRecord*> volumes;
    for (const VolumeRecord& v : cat.Volumes())
        volumes.push_back(&v);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(FieldText(volumes[0]->label), "DISK1");
    EXPECT_EQ(volumes[0]->catalogued, 0x1A672C40u);
    EXPECT_EQ(volumes[0]->comment, nullptr);
    EXPECT_EQ(volumes[1]->diskSize, -1);
    EXPECT_EQ(volumes[1]->freeSpace, -1);
    EXPECT_EQ(FieldText(volumes[1]->drive), "b:");
    EXPECT_EQ(volumes[1]->number, 7);
    EXPECT_EQ(volumes[1]->reserved, 0x5A);
    ASSERT_NE(volumes[1]->comment, nullptr);
    EXPECT_EQ(FieldText(volumes[1]->comment->text), "Backup of tools");

    std::vector<std::string> paths;
    for (const FileRecord& f : cat.Files())
        paths.push_back(FullPath(f));
    EXPECT_EQ(paths,
              (std::vector<std::string>{"\\DOCS", "\\DOCS\\README.TXT", "\\PKG.ZIP", "\\PKG.ZIP\\A.TXT"}));
    const FileRecord& readme = *cat.FileHead()->next;
    EXPECT_EQ(readme.size, 1234);
    EXPECT_EQ(readme.stamp, 0x1A6781A0u);
    EXPECT_EQ(readme.reserved, 0xA5);
    EXPECT_EQ(readme.parent, cat.FileHead());
    EXPECT_EQ(cat.fileCount, 4u);
    EXPECT_EQ(cat.nextId, 7u);
    EXPECT_EQ(cat.nextVolumeNumber, 8);
    EXPECT_TRUE(cat.listOutOfDate);
    EXPECT_EQ(cat.mergeFiles[0], target.string());
    EXPECT_EQ(FindBrokenReference(cat), "");

    // And saving it again gives the same bytes.
    const fs::path again = target.parent_path() / "again.cat";
    ASSERT_TRUE(SaveCatalog(cat, again.string()).Succeeded());
    const Bytes second = ReadBytes(again);
    EXPECT_EQ(second, Closed(KnownCatalogBytes(SavedStamp(second))));
}

TEST(SaveCatalog, RecordsComeInTheOrderHeaderVolumesFilesComments) {
    Catalog cat;
    VolumeRecord* a = AddVolume(cat, 1, "A");
    AddVolume(cat, 2, "B");
    AddComment(cat, a, "first");
    for (int i = 0; i < 10; ++i)
        AddFile(cat, i < 5 ? 1 : 2, "F" + std::to_string(i), nullptr);
    const fs::path target = TempHome::MakeDir("cats") / "order.cat";
    ASSERT_TRUE(SaveCatalog(cat, target.string()).Succeeded());
    const Bytes file = ReadBytes(target);
    ASSERT_EQ(file.size(), 15u * 41u);
    std::string tags;
    for (size_t i = 0; i + 41 < file.size(); i += 41)
        tags += char('0' + file[i]);
    EXPECT_EQ(tags, "20011111111113");
    EXPECT_EQ(file[14 * 41], 30); // the trailer closes the file
}

TEST(SaveCatalog, NameWithoutDirectoryUsesTheCurrentDirectory) {
    const fs::path dir = TempHome::MakeDir("cwd");
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    Catalog cat;
    AddVolume(cat, 1, "A");
    const bool saved = SaveCatalog(cat, "plain.cat").Succeeded();
    fs::current_path(previous);
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs::file_size(dir / "plain.cat"), 3u * 41u);
}

TEST(SaveCatalog, ReplacingACatalogKeepsItsAccessRights) {
    const fs::path target = TempHome::MakeDir("cats") / "private.cat";
    WriteBytes(target, Bytes(41 * 3, 7));
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    Catalog cat;
    AddVolume(cat, 1, "A");
    ASSERT_TRUE(SaveCatalog(cat, target.string()).Succeeded());
    EXPECT_EQ(fs::file_size(target), 3u * 41u);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The failures of a save: the message it answers (it shows none), the target untouched, and where
// the data went.
class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TempHome::MakeDir("cats");
        target = dir / "old.cat";
        oldBytes = Join({HeaderRecord(), VolumeBytes("OLD", 1, 1)});
        WriteBytes(target, oldBytes);
        AddVolume(cat, 1, "NEW");
        for (int i = 0; i < 400; ++i)
            AddFile(cat, 1, "FILE" + std::to_string(i), nullptr);
    }
    // The message names the catalog, then says why: the system's reason and the file it concerns.
    // An error, as the box had the stop sign; and no box was shown.
    void ExpectSaveFailed(const Outcome& outcome, const std::string& why, const fs::path& catalog = {}) {
        EXPECT_EQ(outcome.status, OutcomeStatus::Failed);
        const std::string named = (catalog.empty() ? target : catalog).string();
        EXPECT_EQ(outcome.text, named + ": Save Failed: " + why);
        EXPECT_EQ(outcome.caption, "Error");
        EXPECT_EQ(outcome.tone, OutcomeTone::Error);
        EXPECT_FALSE(outcome.beep);
        EXPECT_TRUE(messages.Events().empty());
    }
    fs::path Temp() const { return dir / "SHELFMAP.TF~"; }
    ScriptedMessages messages;
    InstallMessages install{messages};
    Catalog cat;
    fs::path dir, target;
    Bytes oldBytes;
};

TEST_F(SaveFailure, DiskFullLeavesTheOldCatalogAndRemovesThePartialFile) {
    // A file-size limit stands in for a full disk (permission bits would not stop root).
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Outcome saved = SaveCatalog(cat, target.string());
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    ExpectSaveFailed(saved, Temp().string() + ": File too large");
    EXPECT_EQ(ReadBytes(target), oldBytes);
    EXPECT_FALSE(fs::exists(Temp()));
    EXPECT_EQ(cat.fileCount, 400u);
}

// Whatever lies under the temporary name is never written through, and never waited on: a
// leftover regular file (one name of a hard link included) loses its name, anything else is
// refused with a message that names it.
TEST_F(SaveFailure, WhatLiesUnderTheTemporaryNameIsNeverWrittenThrough) {
    const fs::path victim = dir / "victim.txt";
    const Bytes kept{'k', 'e', 'e', 'p'};
    const struct {
        const char* what;
        std::function<void()> plant;
        std::string refusal; // empty: the save succeeds
    } cases[] = {
        {"leftover file", [&] { WriteBytes(Temp(), Bytes(100, 7)); }, ""},
        {"hard link", [&] { fs::create_hard_link(victim, Temp()); }, ""},
        {"symbolic link", [&] { fs::create_symlink(victim, Temp()); }, "symbolic link"},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(Temp().c_str(), 0600), 0); }, "FIFO"},
        {"directory", [&] { fs::create_directory(Temp()); }, "directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages boxes;
        InstallMessages scope(boxes);
        WriteBytes(victim, kept);
        WriteBytes(target, oldBytes);
        c.plant();
        const Outcome saved = SaveCatalog(cat, target.string());
        EXPECT_EQ(saved.Succeeded(), c.refusal.empty());
        EXPECT_EQ(ReadBytes(victim), kept);
        EXPECT_TRUE(boxes.Boxes().empty());
        if (c.refusal.empty()) {
            EXPECT_FALSE(saved.HasText());
            EXPECT_EQ(fs::file_size(target), 403u * 41u);
            EXPECT_FALSE(fs::exists(Temp()));
        } else {
            EXPECT_EQ(saved.text, target.string() + ": Save Failed: " + Temp().string() +
                                      " is in the way: it is not a file a save left (a " + c.refusal +
                                      "); remove it to save here");
            EXPECT_EQ(saved.tone, OutcomeTone::Error);
            EXPECT_EQ(ReadBytes(target), oldBytes);
            EXPECT_TRUE(fs::exists(fs::symlink_status(Temp())));
            fs::remove(Temp());
        }
    }
}

TEST_F(SaveFailure, TargetThatCannotBeReplacedLeavesTheDataInTheTemporaryFile) {
    const fs::path busyTarget = dir / "folder.cat";
    fs::create_directories(busyTarget / "inside");
    ExpectSaveFailed(SaveCatalog(cat, busyTarget.string()),
                     "Is a directory; the new catalog is kept in " + Temp().string(), busyTarget);
    EXPECT_TRUE(fs::is_directory(busyTarget / "inside"));
    EXPECT_EQ(fs::file_size(Temp()), 403u * 41u);
}

TEST_F(SaveFailure, MissingDirectory) {
    const fs::path nowhere = dir / "nowhere" / "x.cat";
    ExpectSaveFailed(SaveCatalog(cat, nowhere.string()),
                     (dir / "nowhere" / "SHELFMAP.TF~").string() + ": No such file or directory", nowhere);
}

// A catalog the user has made read-only is not replaced, although the folder would allow it.
TEST_F(SaveFailure, TargetWithoutWritePermissionIsRefused) {
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    ExpectSaveFailed(SaveCatalog(cat, target.string()), "the file is read-only (write-protected)");
    EXPECT_EQ(ReadBytes(target), oldBytes);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
}

// Another save holds the temporary file: this one fails and touches neither the other's data
// nor its own target.
TEST_F(SaveFailure, TemporaryFileHeldByAnotherSave) {
    const fs::path temp = dir / "SHELFMAP.TF~";
    WriteBytes(temp, Bytes{'o', 't', 'h', 'e', 'r'});
    const int other = ::open(temp.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    const Outcome saved = SaveCatalog(cat, target.string());
    ::close(other);
    ExpectSaveFailed(saved, temp.string() + " is being written by another save");
    EXPECT_EQ(ReadBytes(target), oldBytes);
    EXPECT_EQ(ReadBytes(temp), (Bytes{'o', 't', 'h', 'e', 'r'}));
}

// A catalog reached through a symbolic link: the link stays, the file it names is brought up
// to date.
TEST(SaveCatalog, ThroughASymbolicLinkWritesWhereItPoints) {
    const fs::path dir = TempHome::MakeDir("cats");
    const fs::path real = TempHome::MakeDir("store") / "real.cat";
    WriteBytes(real, Join({HeaderRecord(), VolumeBytes("OLD", 1, 1)}));
    const fs::path link = dir / "link.cat";
    fs::create_symlink(real, link);
    Catalog cat;
    AddVolume(cat, 1, "A");
    AddVolume(cat, 2, "B");
    ASSERT_TRUE(SaveCatalog(cat, link.string()).Succeeded());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), real);
    EXPECT_EQ(fs::file_size(real), 4u * 41u);
    EXPECT_FALSE(fs::exists(dir / "SHELFMAP.TF~"));
}

// Two programs saving different catalogs into one folder at the same moment: a save that
// reports success has its own records in its own target, never the other's.
TEST(SaveCatalog, ConcurrentSavesInOneFolderNeverSwapCatalogs) {
    const fs::path dir = TempHome::MakeDir("cats");
    constexpr int kRounds = 40;
    auto saver = [&dir](const std::string& label) {
        class Quiet final : public MessageService {
        public:
            int ShowMessage(OwnerWindow, const std::string&, const std::string&, unsigned) override {
                return IDOK;
            }
            void Beep() override {}
        } quiet;
        SetMessageService(&quiet);
        Catalog cat;
        AddVolume(cat, 1, label);
        for (int i = 0; i < 2000; ++i)
            AddFile(cat, 1, "F" + std::to_string(i), nullptr);
        const fs::path target = dir / (label + ".cat");
        int wrong = 0;
        for (int round = 0; round < kRounds; ++round) {
            if (!SaveCatalog(cat, target.string()).Succeeded()) continue;
            const Bytes bytes = ReadBytes(target);
            // The first volume record's label starts one byte into the second record.
            if (bytes.size() < 2 * 41 + 3 || std::memcmp(bytes.data() + 42, label.data(), label.size()) != 0)
                ++wrong;
        }
        ::_exit(std::min(wrong, 100));
    };
    std::vector<pid_t> children;
    for (const std::string label : {"AAA", "BBB"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) saver(label);
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that reported success but left the other catalog";
    }
}

} // namespace
} // namespace shelfmap
