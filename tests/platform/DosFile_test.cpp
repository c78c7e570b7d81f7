/*
 * Checks the file services of the drive layer: opening, reading, seeking, writing, creating,
 * renaming and deleting files, and their attributes. A test puts real files under the fixture's
 * root, reaches them by DOS path through DosFile or the free Dos functions, and then looks at the
 * disk directly to see what really happened. Results come back as DOS codes, with byte counts,
 * positions and attributes in output arguments. Several tests build on what earlier steps left on
 * disk or on the position inside an open file, so their calls cannot be reordered freely.
 */
#include "DriveFixture.h"

#include "common/FileExists.h"
#include "platform/DosErrors.h"
#include "platform/DosFile.h"
#include "platform/DosPath.h"

#include <chrono>
#include <thread>

#include <sys/stat.h>

namespace shelfmap {
namespace {

using test::DriveTest;
namespace fs = std::filesystem;

TEST_F(DriveTest, OpenReadSeekAndClose) {
    File("docs/My Notes.txt", "0123456789");
    DosFile file;
    ASSERT_EQ(file.Open("a:\\DOCS\\MYNOTE~1.TXT", kOpenRead), kDosOk);
    char buffer[16] = {};
    uint32_t done = 0;
    EXPECT_EQ(file.Read(buffer, 4, done), kDosOk);
    EXPECT_EQ(std::string(buffer, done), "0123");
    uint32_t position = 0;
    // Three back from the end of ten bytes is position 7, which leaves \"789\" for the next read.
    EXPECT_EQ(file.Seek(-3, kSeekFromEnd, position), kDosOk);
    EXPECT_EQ(position, 7u);
    EXPECT_EQ(file.Read(buffer, 16, done), kDosOk);
    EXPECT_EQ(std::string(buffer, done), "789"); // short only at the end of the file
    // Reading at the end succeeds with a count of 0. Callers have to look at done, since the code
    // alone does not tell the end of the file.
    EXPECT_EQ(file.Read(buffer, 16, done), kDosOk);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(file.Seek(2, kSeekFromStart, position), kDosOk);
    // Counted from the 2 set just before, which gives 5.
    EXPECT_EQ(file.Seek(3, kSeekFromCurrent, position), kDosOk);
    EXPECT_EQ(position, 5u);
    // A target before the start of the file is refused and not clamped to 0.
    EXPECT_EQ(file.Seek(-1, kSeekFromStart, position), kDosSeekError);
    EXPECT_EQ(file.Close(), kDosOk);
    // Closing gives up the handle, so a second close and any later read report an invalid one.
    EXPECT_EQ(file.Close(), kDosInvalidHandle);
    EXPECT_EQ(file.Read(buffer, 1, done), kDosInvalidHandle);
}

// Both readme files want the DOS name README.TXT; the upper-case one has it and the other becomes
// README~1.TXT. An exact name on disk is tried first, so readme.txt opens the lower one.
// Readme.Txt equals neither exactly and falls back to the DOS name, which belongs to the upper
// one.
TEST_F(DriveTest, OpenFindsEntriesByDosNameOrRealName) {
    File("README.TXT", "upper");
    File("readme.txt", "lower");
    File("Sub Dir/data.json", "json");
    // The case \"a:README~1.TXT\" has no backslash after the drive and resolves against this
    // directory.
    ASSERT_EQ(DosChangeDirectory("a:\\"), 0);
    const struct {
        const char* path;
        const char* content;
    } cases[] = {
        {"a:\\README.TXT", "upper"},
        {"a:\\README~1.TXT", "lower"},
        {"a:\\readme.txt", "lower"},
        {"a:\\Readme.Txt", "upper"},
        {"a:README~1.TXT", "lower"},
        {"a:\\SUBDIR~1\\DATA~1.JSO", "json"},
        {"a:\\Sub Dir\\data.json", "json"},
        {"a:\\subdir~1\\data~1.jso", "json"},
        {"a:\\SUBDIR~1\\..\\README.TXT", "upper"},
    };
    for (const auto& c : cases) {
        DosFile file;
        ASSERT_EQ(file.Open(c.path, kOpenRead), kDosOk) << c.path;
        char buffer[16];
        uint32_t done = 0;
        ASSERT_EQ(file.Read(buffer, sizeof buffer, done), kDosOk);
        EXPECT_EQ(std::string(buffer, done), c.content) << c.path;
    }
}

// Opens the path afresh on each call, so the alias is looked up as the directory stands at that
// moment. A failed open comes back as a text, which makes the comparison in the test fail visibly.
// At most 64 bytes are read, enough for the short contents used here.
std::string ContentOf(const std::string& path) {
    DosFile file;
    if (file.Open(path, kOpenRead) != 0) return "(cannot open)";
    char buffer[64];
    uint32_t done = 0;
    file.Read(buffer, sizeof buffer, done);
    return std::string(buffer, done);
}

TEST_F(DriveTest, AliasesFollowChangesOfTheDirectory) {
    // Once with every listing kept (the directory's times must show the change), once as the
    // program runs (a directory changed a moment ago is read again).
    for (const long long settle : {0LL, 2'000'000'000LL}) {
        // The setting is shared by the whole drive layer, so the old value is kept and put back at
        // the end of the round.
        const long long saved = SetListingSettleTime(settle);
        fs::remove_all(Root() / "DIR");
        File("DIR/long name one.txt", "one");
        // This first lookup lets the drive layer list DIR with one file in it, so that the file
        // added next can prove a kept listing out of date.
        EXPECT_EQ(ContentOf("a:\\DIR\\LONGNA~1.TXT"), "one");
        // With a settle time of 0 only the directory's own times betray a change. The pause keeps
        // the next file from landing on the same timestamp as the first, which would make the old
        // listing look current.
        if (settle == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // A name sorting before it takes the first alias.
        File("DIR/long name a.txt", "a");
        EXPECT_EQ(ContentOf("a:\\DIR\\LONGNA~1.TXT"), "a") << settle;
        EXPECT_EQ(ContentOf("a:\\DIR\\LONGNA~2.TXT"), "one") << settle;
        SetListingSettleTime(saved);
    }
}

TEST_F(DriveTest, OpenFailuresComeBackAsDosCodes) {
    File("FILE.TXT");
    Dir("DIR");
    fs::create_symlink("FILE.TXT", Root() / "LINK.TXT");
    fs::create_symlink("/etc/passwd", Root() / "PASSWD");
    ASSERT_EQ(mkfifo((Root() / "PIPE").c_str(), 0600), 0);
    // The two paths that climb show where \"..\" ends. \"..\\..\\etc\\passwd\" becomes
    // \\etc\\passwd under the drive's root, and as no etc folder is there the path is not found.
    // \"..\\..\\shadow\" is a plain missing file in the root itself. Mode 3 is tried on a file
    // that exists, so the mode must be what is refused.
    const struct {
        const char* path;
        int mode;
        int code;
    } cases[] = {
        {"a:\\MISSING.TXT", kOpenRead, kDosFileNotFound},
        {"a:\\NODIR\\FILE.TXT", kOpenRead, kDosPathNotFound},
        {"a:\\FILE.TXT\\X", kOpenRead, kDosPathNotFound},
        {"a:\\DIR", kOpenRead, kDosAccessDenied},
        {"a:\\", kOpenRead, kDosAccessDenied},
        {"a:\\LINK.TXT", kOpenRead, kDosAccessDenied},
        {"a:\\PASSWD", kOpenRead, kDosAccessDenied},
        {"a:\\PIPE", kOpenReadWrite, kDosAccessDenied},
        {"a:\\FILE.TXT", 3, kDosInvalidAccess},
        {"a:\\..\\..\\etc\\passwd", kOpenRead, kDosPathNotFound},
        {"a:\\..\\..\\shadow", kOpenRead, kDosFileNotFound},
        {"z:\\FILE.TXT", kOpenRead, kDosInvalidDrive},
        {"a:\\BAD\x1b.TXT", kOpenRead, kDosPathNotFound},
    };
    for (const auto& c : cases) {
        DosFile file;
        EXPECT_EQ(file.Open(c.path, c.mode), c.code) << c.path;
        // A failed open must not leave a handle behind, whatever the code was.
        EXPECT_FALSE(file.IsOpen());
    }
}

TEST_F(DriveTest, CreateWritesAndTruncates) {
    Dir("Target Dir");
    DosFile file;
    // The folder is found by its alias, while the new file gets the name as written.
    ASSERT_EQ(file.Create("a:\\TARGET~1\\NEW.TXT"), kDosOk);
    uint32_t done = 0;
    ASSERT_EQ(file.Write("hello world", 11, done), kDosOk);
    EXPECT_EQ(done, 11u);
    uint32_t position = 0;
    // Eleven bytes are in the file; moving back to 5 makes the empty write below drop the last
    // six, leaving \"hello\".
    ASSERT_EQ(file.Seek(5, kSeekFromStart, position), kDosOk);
    ASSERT_EQ(file.Write("", 0, done), kDosOk); // cuts the file here
    ASSERT_EQ(file.Close(), kDosOk);
    EXPECT_EQ(Read("Target Dir/NEW.TXT"), "hello");
    // Creating again over an alias empties the file the alias names.
    File("Long Name.txt", "old content");
    ASSERT_EQ(file.Create("a:\\LONGNA~1.TXT"), kDosOk);
    ASSERT_EQ(file.Close(), kDosOk);
    EXPECT_EQ(Read("Long Name.txt"), "");
    // The alias must lead to the existing long name; a new file literally called LONGNA~1.TXT
    // would mean it was not resolved.
    EXPECT_FALSE(fs::exists(Root() / "LONGNA~1.TXT"));
    // A link is never written through.
    fs::create_symlink("Long Name.txt", Root() / "LINK");
    EXPECT_EQ(file.Create("a:\\LINK"), kDosAccessDenied);
    EXPECT_EQ(file.Create("a:\\NODIR\\X.TXT"), kDosPathNotFound);
    // TARGET~1 is a directory, so the path is found but cannot be made into a file.
    EXPECT_EQ(file.Create("a:\\TARGET~1"), kDosAccessDenied);
}

// Linux lets root write to a file without write permission. The refusals therefore have to come
// from the drive layer's own look at the permission bits, or this test would pass for a user and
// fail for root.
TEST_F(DriveTest, ReadOnlyFilesRefuseWritingWhoeverRunsTheProgram) {
    File("LOCKED.TXT", "keep");
    fs::permissions(Root() / "LOCKED.TXT",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    uint8_t attributes = 0;
    ASSERT_EQ(DosGetAttributes("a:\\LOCKED.TXT", attributes), kDosOk);
    EXPECT_EQ(attributes, kAttrArchive | kAttrReadOnly);
    DosFile file;
    EXPECT_EQ(file.Open("a:\\LOCKED.TXT", kOpenRead), kDosOk);
    EXPECT_EQ(file.Open("a:\\LOCKED.TXT", kOpenReadWrite), kDosAccessDenied);
    EXPECT_EQ(file.Open("a:\\LOCKED.TXT", kOpenWrite), kDosAccessDenied);
    EXPECT_EQ(file.Create("a:\\LOCKED.TXT"), kDosAccessDenied);
    EXPECT_EQ(DosDelete("a:\\LOCKED.TXT"), kDosAccessDenied);
    // The file is there, but a read-only one counts as missing in this check, so false does not
    // mean that the name is free.
    EXPECT_FALSE(DosFileExists("a:\\LOCKED.TXT"));
    EXPECT_EQ(Read("LOCKED.TXT"), "keep");
    // Taking the attribute away makes it writable again.
    ASSERT_EQ(DosSetAttributes("a:\\LOCKED.TXT", kAttrArchive), kDosOk);
    EXPECT_TRUE(DosFileExists("a:\\LOCKED.TXT"));
    // Set through the drive layer this time, so the attribute written by DosSetAttributes must
    // have the same effect as the permissions changed directly above.
    ASSERT_EQ(DosSetAttributes("a:\\LOCKED.TXT", kAttrReadOnly), kDosOk);
    EXPECT_FALSE(DosFileExists("a:\\LOCKED.TXT"));
    // The directory bit describes what an entry is and cannot be given to a file.
    EXPECT_EQ(DosSetAttributes("a:\\LOCKED.TXT", kAttrDirectory), kDosAccessDenied);
}

TEST_F(DriveTest, AttributesOfEntries) {
    File(".hidden", "x");
    Dir("SUB");
    fs::create_symlink("SUB", Root() / "LINK");
    // A link is reported for itself: LINK points to a directory but shows as an ordinary file.
    // Directories carry no archive bit, and a leading dot makes an entry hidden whether it is
    // named by alias or by real name.
    const struct {
        const char* path;
        uint8_t attributes;
    } cases[] = {
        {"a:\\HIDDEN~1", kAttrArchive | kAttrHidden},
        {"a:\\.hidden", kAttrArchive | kAttrHidden},
        {"a:\\SUB", kAttrDirectory},
        {"a:\\", kAttrDirectory},
        {"a:\\LINK", kAttrArchive},
    };
    for (const auto& c : cases) {
        uint8_t attributes = 0;
        ASSERT_EQ(DosGetAttributes(c.path, attributes), kDosOk) << c.path;
        EXPECT_EQ(attributes, c.attributes) << c.path;
    }
    uint8_t attributes = 0;
    EXPECT_EQ(DosGetAttributes("a:\\NONE", attributes), kDosFileNotFound);
    // Refused because a change of permissions through a link would land on its target.
    EXPECT_EQ(DosSetAttributes("a:\\LINK", kAttrReadOnly), kDosAccessDenied);
}

TEST_F(DriveTest, RenameKeepsToItsDriveAndNeverReplaces) {
    File("old name.txt", "data");
    File("OTHER.TXT", "other");
    Dir("SUB");
    // The same data moves along the whole test, from old name.txt to NEWNAME.TXT, ESCAPED.TXT and
    // SUB\\MOVED.TXT. The refused calls in between have to leave it where it was, or the later
    // steps find nothing to rename.
    ASSERT_EQ(DosRename("a:\\OLDNAM~1.TXT", "a:\\NEWNAME.TXT"), kDosOk);
    EXPECT_EQ(Read("NEWNAME.TXT"), "data");
    EXPECT_FALSE(fs::exists(Root() / "old name.txt"));
    EXPECT_EQ(DosRename("a:\\NEWNAME.TXT", "a:\\OTHER.TXT"), kDosAccessDenied);
    EXPECT_EQ(DosRename("a:\\NEWNAME.TXT", "a:\\other.txt"), kDosAccessDenied); // the same DOS name
    // The name is already taken, even if by the file itself.
    EXPECT_EQ(DosRename("a:\\NEWNAME.TXT", "a:\\NEWNAME.TXT"), kDosAccessDenied);
    EXPECT_EQ(DosRename("a:\\MISSING.TXT", "a:\\X.TXT"), kDosFileNotFound);
    EXPECT_EQ(DosRename("a:\\NEWNAME.TXT", "b:\\X.TXT"), kDosNotSameDevice);
    // A Linux path has no drive letter, so it counts as another device although this one lies in
    // the same folder.
    EXPECT_EQ(DosRename("a:\\NEWNAME.TXT", (Root() / "x").string()), kDosNotSameDevice);
    EXPECT_EQ(DosRename("a:\\NEWNAME.TXT", "a:\\..\\..\\ESCAPED.TXT"), kDosOk); // ".." stays at the root
    EXPECT_EQ(Read("ESCAPED.TXT"), "data");
    EXPECT_EQ(DosRename("a:\\ESCAPED.TXT", "a:\\SUB\\MOVED.TXT"), kDosOk);
    EXPECT_EQ(Read("SUB/MOVED.TXT"), "data");
    EXPECT_EQ(DosRename("a:\\OTHER.TXT", "a:\\BAD\x01NAME"), kDosPathNotFound);
}

TEST_F(DriveTest, DeleteFilesButNotDirectories) {
    File("Some File.txt");
    Dir("SUB");
    // Its target is deleted first, so by the time LINK is deleted it points to nothing. That must
    // not turn into a file not found.
    fs::create_symlink("Some File.txt", Root() / "LINK");
    EXPECT_EQ(DosDelete("a:\\SOMEFI~1.TXT"), kDosOk);
    EXPECT_FALSE(fs::exists(Root() / "Some File.txt"));
    // The alias went away with its file, so a second delete has nothing to match.
    EXPECT_EQ(DosDelete("a:\\SOMEFI~1.TXT"), kDosFileNotFound);
    EXPECT_EQ(DosDelete("a:\\SUB"), kDosAccessDenied);
    EXPECT_EQ(DosDelete("a:\\LINK"), kDosOk); // the link itself
    EXPECT_FALSE(fs::is_symlink(Root() / "LINK"));
}

TEST_F(DriveTest, FileExistsOnDrivesAndLinuxPaths) {
    File("THERE.TXT");
    const std::string linuxFile = (Root() / "THERE.TXT").string();
    EXPECT_TRUE(DosFileExists("a:\\THERE.TXT"));
    EXPECT_TRUE(DosFileExists("a:\\there.txt"));
    EXPECT_TRUE(DosFileExists(linuxFile));
    EXPECT_FALSE(DosFileExists(""));
    EXPECT_FALSE(DosFileExists("a:\\GONE.TXT"));
    EXPECT_FALSE(DosFileExists((Root() / "gone").string()));
    EXPECT_FALSE(DosFileExists(Root().string())); // a directory
    // The program's FileExists hands drive paths to the drive layer.
    EXPECT_TRUE(FileExists("a:\\there.txt"));
    EXPECT_FALSE(FileExists("a:\\GONE.TXT"));
    // The climb ends at the root and finds THERE.TXT, but a file cannot serve as a folder for X.
    EXPECT_FALSE(FileExists("a:\\..\\..\\THERE.TXT\\X"));
    // Takes away the write permission, the only change between the checks that found this file and
    // the two below.
    fs::permissions(Root() / "THERE.TXT", fs::perms::owner_read);
    EXPECT_FALSE(DosFileExists(linuxFile)); // read-only counts as missing there too
    EXPECT_FALSE(FileExists("a:\\THERE.TXT"));
}

// Paths with no drive letter go straight to the Linux file system, with no aliases to look up, yet
// answer with the same DOS codes.
TEST_F(DriveTest, LinuxPathsWorkWithoutADrive) {
    const std::string path = (Root() / "catalog.cat").string();
    DosFile file;
    ASSERT_EQ(file.Create(path), kDosOk);
    uint32_t done = 0;
    ASSERT_EQ(file.Write("CAT", 3, done), kDosOk);
    ASSERT_EQ(file.Close(), kDosOk);
    EXPECT_EQ(Read("catalog.cat"), "CAT");
    EXPECT_EQ(DosRename(path, (Root() / "renamed.cat").string()), kDosOk);
    EXPECT_EQ(DosDelete((Root() / "renamed.cat").string()), kDosOk);
    EXPECT_EQ(file.Create((Root() / "no-dir" / "x").string()), kDosPathNotFound);
}

// A drive whose folder is gone answers path not found throughout, even where a missing file on a
// present drive would give file not found. The last check makes sure that Create did not bring the
// root into being.
TEST_F(DriveTest, FileServicesOnAMissingRoot) {
    UseDriveTable({Drive{'a', Root() / "unplugged", {}, false}});
    DosFile file;
    uint8_t attributes = 0;
    EXPECT_EQ(file.Open("a:\\FILE.TXT", kOpenRead), kDosPathNotFound);
    EXPECT_EQ(file.Create("a:\\FILE.TXT"), kDosPathNotFound);
    EXPECT_EQ(DosDelete("a:\\FILE.TXT"), kDosPathNotFound);
    EXPECT_EQ(DosRename("a:\\A", "a:\\B"), kDosPathNotFound);
    EXPECT_EQ(DosGetAttributes("a:\\", attributes), kDosPathNotFound);
    EXPECT_FALSE(DosFileExists("a:\\FILE.TXT"));
    EXPECT_FALSE(fs::exists(Root() / "unplugged"));
}

} // namespace
} // namespace shelfmap
