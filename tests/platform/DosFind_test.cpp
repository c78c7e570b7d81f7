/*
 * Checks directory searches on a drive: which entries a pattern and an attribute mask select, and
 * what name, size, date and attributes each one carries. The tests build a tree under the
 * fixture's root and collect results with FindAll, or step through DosFindFirst and DosFindNext
 * themselves, and compare them with what was put on disk. Volume labels come through the same
 * search, from the drive table or from the system's mounts. The later tests cover the borders of a
 * drive: links, paths that climb, missing roots and other file systems mounted inside.
 */
#include "DriveFixture.h"

#include "platform/DosErrors.h"
#include "support/ScopedEnv.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

namespace shelfmap {
namespace {

using test::DriveTest;
namespace fs = std::filesystem;

// The volume label is left out because it would come back as one more entry in a search of the
// root.
constexpr uint8_t kEverything = kAttrAll & ~kAttrVolume;

// Sets access and modification time together. A link gets the times itself and not its target. A
// failed ASSERT here leaves only this helper, so the calling test still runs on.
void SetModified(const fs::path& path, time_t when) {
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Looks up the DOS name, not the real one. The result points into the vector, so the vector must
// be kept in a variable that outlives it; null means not found.
const DosFindData* ByName(const std::vector<DosFindData>& found, const std::string& name) {
    auto it = std::find_if(found.begin(), found.end(), [&](const DosFindData& d) { return d.name == name; });
    return it == found.end() ? nullptr : &*it;
}

TEST_F(DriveTest, FindGivesEntriesInTheOrderTheDirectoryIsRead) {
    // These names share their beginning, so they compete for numbered aliases. Working those out
    // must not disturb the order in which entries are handed over.
    for (int i = 0; i < 60; ++i)
        File("file number " + std::to_string(i) + ".txt");
    Dir("SUBDIR");
    // The system promises no sorted order, only that an unchanged directory reads the same way
    // again. So the expected order is taken from the directory itself, after the last entry was
    // made.
    std::vector<std::string> readOrder;
    for (const auto& entry : fs::directory_iterator(Root()))
        readOrder.push_back(entry.path().filename().string());
    std::vector<std::string> found;
    for (const auto& data : FindAll("a:\\*.*", kEverything))
        found.push_back(data.realName);
    EXPECT_EQ(found, readOrder);
}

TEST_F(DriveTest, FindGivesDosNamesAttributesAndTheRealNames) {
    File("README.TXT", "upper");
    File("readme.txt", "lower");
    File("Long File Name.html", "0123456789");
    File(".profile");
    Dir("docs");
    int end = 0;
    // end receives the code that stopped the search, which tells a complete search from one broken
    // off by an error.
    const auto found = FindAll("a:\\*.*", kEverything, &end);
    EXPECT_EQ(end, kDosNoMoreFiles);
    ASSERT_EQ(found.size(), 5u);
    struct Expected {
        const char* name;
        const char* realName;
        uint8_t attributes;
        int32_t size;
    };
    // LONGFI~1.HTM shows how an alias is built: spaces dropped, six letters kept, a number added
    // and the extension cut to three. The leading dot of .profile is dropped from the name and
    // shows as the hidden attribute instead.
    const Expected expected[] = {
        {"README.TXT", "README.TXT", kAttrArchive, 5},
        {"README~1.TXT", "readme.txt", kAttrArchive, 5},
        {"LONGFI~1.HTM", "Long File Name.html", kAttrArchive, 10},
        {"PROFIL~1", ".profile", kAttrArchive | kAttrHidden, 0},
        {"DOCS", "docs", kAttrDirectory, 0},
    };
    for (const auto& e : expected) {
        const DosFindData* data = ByName(found, e.name);
        ASSERT_NE(data, nullptr) << e.name;
        EXPECT_EQ(data->realName, e.realName);
        EXPECT_EQ(data->attributes, e.attributes) << e.name;
        EXPECT_EQ(data->size, e.size) << e.name;
    }
}

// Loses order and duplicates, so it suits the tests that only ask which names were selected.
std::set<std::string> NameSet(const std::vector<DosFindData>& found) {
    std::set<std::string> names;
    for (const auto& data : found)
        names.insert(data.name);
    return names;
}

TEST_F(DriveTest, TheMaskSelectsHiddenFilesAndDirectories) {
    File("PLAIN.TXT");
    File(".hidden");
    Dir("SUB");
    File("SUB/INNER.TXT");
    Dir("SUB/DEEPER");
    using Set = std::set<std::string>;
    // The mask adds kinds and does not filter down to them: plain files come back even with a mask
    // of 0, while hidden entries and directories need their bit. Read-only and archive in the mask
    // change nothing for PLAIN.TXT.
    const struct {
        const char* pattern;
        uint8_t mask;
        Set names;
    } cases[] = {
        {"a:\\*.*", 0, {"PLAIN.TXT"}},
        {"a:\\*.*", kAttrReadOnly | kAttrArchive, {"PLAIN.TXT"}},
        {"a:\\*.*", kAttrHidden, {"HIDDEN~1", "PLAIN.TXT"}},
        {"a:\\*.*", kAttrDirectory, {"PLAIN.TXT", "SUB"}},
        {"a:\\*.*", kEverything, {"HIDDEN~1", "PLAIN.TXT", "SUB"}},
        // "." and ".." only below the root.
        {"a:\\SUB\\*.*", kAttrDirectory, {".", "..", "INNER.TXT", "DEEPER"}},
        {"a:\\SUB\\*.*", 0, {"INNER.TXT"}},
        {"a:\\SUB\\*.TXT", kEverything, {"INNER.TXT"}},
        {"a:\\SUB\\D*", kEverything, {"DEEPER"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameSet(FindAll(c.pattern, c.mask)), c.names) << c.pattern << " " << int(c.mask);
}

// Large directories have their entries' status asked in batches shared with helper threads,
// the first batch of a "*.*" find even before the DOS names are known. Whatever way an entry was
// asked for, it must come back with its own size and kind, and each entry exactly once.
TEST_F(DriveTest, EveryEntryOfALargeDirectoryComesWithItsOwnStatus) {
    struct Case {
        int entries;
        const char* pattern;
        uint8_t mask;
    };
    const Case cases[] = {
        {700, "a:\\BIG\\*.*", kEverything}, // one batch, started before the names
        {700, "a:\\BIG\\*.*", 0},           // directories and hidden names left out before asking
        {700, "a:\\BIG\\F*.TXT", kEverything},
        {17000, "a:\\BIG\\*.*", kEverything}, // more than one batch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " over " + std::to_string(c.entries));
        // Each case needs its own number of entries, so nothing from the case before may remain.
        fs::remove_all(Root() / "BIG");
        Dir("BIG");
        struct Made {
            bool directory;
            bool hidden;
            int32_t size;
        };
        std::map<std::string, Made> made;
        // Kinds and sizes follow different cycles, so an entry given its neighbour's status shows
        // up as wrong. Entry 1 is .f1.txt, hidden with 1 byte; entry 3 is the directory f3; entry
        // 31 is .f31, both hidden and a directory.
        for (int i = 0; i < c.entries; ++i) {
            const bool directory = i % 7 == 3;
            const bool hidden = i % 5 == 1;
            const std::string name = (hidden ? ".f" : "f") + std::to_string(i) + (directory ? "" : ".txt");
            if (directory) {
                Dir("BIG/" + name);
            } else {
                File("BIG/" + name, std::string(static_cast<size_t>(i % 311), 'x'));
            }
            made[name] = {directory, hidden, directory ? 0 : i % 311};
        }
        std::set<std::string> seen;
        for (const DosFindData& data : FindAll(c.pattern, c.mask)) {
            // BIG lies below the root, so a search that admits directories also gives these two,
            // which were not made here.
            if (data.name == "." || data.name == "..") continue;
            ASSERT_TRUE(made.count(data.realName)) << data.realName;
            const Made& expected = made[data.realName];
            // insert reports false in second when the name was already there, which catches an
            // entry handed over by two batches.
            EXPECT_TRUE(seen.insert(data.realName).second) << data.realName << " given twice";
            EXPECT_EQ(data.size, expected.size) << data.realName;
            EXPECT_EQ((data.attributes & kAttrDirectory) != 0, expected.directory) << data.realName;
            EXPECT_EQ((data.attributes & kAttrHidden) != 0, expected.hidden) << data.realName;
        }
        // Works out from the made entries how many should have come, since the loop above cannot
        // notice one that is missing. Of 700 entries 100 are directories, 140 are hidden and 20
        // are both, so a mask of 0 leaves 480. F*.TXT with the full mask leaves 600, as the
        // directories have no extension.
        size_t wanted = 0;
        for (const auto& [name, m] : made) {
            const bool kindWanted =
                (!m.directory || (c.mask & kAttrDirectory)) && (!m.hidden || (c.mask & kAttrHidden));
            // Hidden names match F*.TXT too: their aliases drop the leading dot.
            const bool nameWanted =
                std::string(c.pattern).find("F*.TXT") == std::string::npos || !m.directory;
            if (kindWanted && nameWanted) ++wanted;
        }
        EXPECT_EQ(seen.size(), wanted);
    }
}

TEST_F(DriveTest, NothingFoundIsNoMoreFiles) {
    File("A.TXT");
    int end = 0;
    EXPECT_TRUE(FindAll("a:\\*.ZIP", kEverything, &end).empty());
    EXPECT_EQ(end, kDosNoMoreFiles);
    DosFindData data;
    // A search record fresh from its constructor counts as one that has run out.
    EXPECT_EQ(DosFindNext(data), kDosNoMoreFiles); // never started
}

TEST_F(DriveTest, SizesAndDates) {
    test::ScopedEnv env;
    env.Set("TZ", "UTC0");
    // Makes the C library take over the time zone just set, as the expected stamp below is in UTC.
    tzset();
    File("FIVE.TXT", "hello");
    SetModified(Root() / "FIVE.TXT", 1000000000); // 2001-09-09 01:46:40
    File("OLD.TXT");
    SetModified(Root() / "OLD.TXT", 86400); // 1970
    File("HUGE.DAT");
    // Larger than a signed 32-bit size can tell, so the find must report 2147483647 and not a
    // wrapped number.
    fs::resize_file(Root() / "HUGE.DAT", 3'000'000'000ULL); // sparse
    Dir("DIR");
    const auto found = FindAll("a:\\*.*", kEverything);
    tzset();
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(ByName(found, "FIVE.TXT")->size, 5);
    // The packed date field by field: 2001 - 1980 is 21, then month 9, day 9, hour 1 and minute
    // 46, with the 40 seconds stored halved as 20.
    EXPECT_EQ(ByName(found, "FIVE.TXT")->stamp,
              (21u << 25 | 9u << 21 | 9u << 16 | 1u << 11 | 46u << 5 | 20u));
    // 1970 lies before the first year the stamp can hold, so the earliest one is given: month 1
    // and day 1, with all other fields 0.
    EXPECT_EQ(ByName(found, "OLD.TXT")->stamp, 0x00210000u); // 1 January 1980
    EXPECT_EQ(ByName(found, "HUGE.DAT")->size, 2147483647);
    EXPECT_EQ(ByName(found, "DIR")->size, 0);
}

TEST_F(DriveTest, VolumeLabelFromTheDriveTable) {
    UseDriveTable({Drive{'a', Root(), "backupdisk1", false}});
    File("A.TXT");
    Dir("SUB");
    int end = 0;
    // The volume bit alone asks for the label and nothing else, so neither A.TXT nor SUB may
    // appear.
    auto found = FindAll("a:\\*.*", kAttrVolume, &end);
    ASSERT_EQ(found.size(), 1u);
    // The label is treated as eleven characters in upper case with a dot after the eighth.
    EXPECT_EQ(found[0].name, "BACKUPDI.SK1");
    EXPECT_EQ(found[0].attributes, kAttrVolume);
    EXPECT_EQ(end, kDosNoMoreFiles);
    // With every attribute the label comes first, then the entries.
    found = FindAll("a:\\*.*", kAttrAll);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, "BACKUPDI.SK1");
    // Below the root there is no label.
    EXPECT_TRUE(FindAll("a:\\SUB\\*.*", kAttrVolume, &end).empty());
    EXPECT_EQ(end, kDosNoMoreFiles);
    std::string label;
    EXPECT_EQ(DosGetVolumeLabel('a', label), kDosOk);
    EXPECT_EQ(label, "BACKUPDI.SK1");
}

TEST_F(DriveTest, NoLabelIsNoMoreFiles) {
    File("A.TXT");
    int end = 0;
    EXPECT_TRUE(FindAll("a:\\*.*", kAttrVolume, &end).empty());
    EXPECT_EQ(end, kDosNoMoreFiles);
    std::string label = "unchanged";
    EXPECT_EQ(DosGetVolumeLabel('a', label), kDosNoMoreFiles);
    // On failure the output is left alone, so callers must look at the code before they use the
    // string.
    EXPECT_EQ(label, "unchanged");
}

TEST_F(DriveTest, VolumeLabelOfTheFileSystemMountedAtTheRoot) {
    const fs::path devices = test::TempHome::MakeDir("devices");
    const fs::path labels = test::TempHome::MakeDir("by-label");
    // Plain files stand for the devices; what matters is that the link in the label folder and the
    // line in the mount table lead to the same path.
    std::ofstream(devices / "sdz1").put('x');
    std::ofstream(devices / "sdz2").put('x');
    // The label folder writes a space as \\x20. Decoded, the name is \"Photo Archive2\", whose
    // first eleven characters give PHOTO AR.CHI.
    fs::create_symlink("../devices/sdz1", labels / "Photo\\x20Archive2");
    fs::create_symlink("../devices/sdz2", labels / "OTHER");
    const fs::path mounts = test::TempHome::Path() / "mounts";
    // Points the drive layer at the files made here, so the real mounts of the machine play no
    // part.
    SystemPlacesInUse().mountTable = mounts;
    SystemPlacesInUse().labelDirectory = labels;
    std::string label;

    // Mounted exactly at the drive's root: its label, in DOS form.
    std::ofstream(mounts) << (devices / "sdz2").string() << " " << Root().string() << " ext4 rw 0 0\n"
                          << (devices / "sdz1").string() << " " << Root().string() << " vfat rw 0 0\n";
    EXPECT_EQ(DosGetVolumeLabel('a', label), kDosOk);
    EXPECT_EQ(label, "PHOTO AR.CHI"); // the later of two mounts at one place is the one seen
    const auto found = FindAll("a:\\*.*", kAttrVolume);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "PHOTO AR.CHI");

    // Mounted above the root only: no label.
    std::ofstream(mounts, std::ios::trunc)
        << (devices / "sdz1").string() << " " << Root().parent_path().string() << " vfat rw 0 0\n";
    // The device does have a label, but it belongs to the folder above, so the drive must not
    // borrow it.
    EXPECT_EQ(DosGetVolumeLabel('a', label), kDosNoMoreFiles);
}

// What the directory walker does: find, change into each directory by its DOS name, come back
// with "..".
void Walk(const std::string& drive, const std::string& path, std::set<std::string>& seen, int depth = 0) {
    // Stops a walk that goes round in a link loop. The ASSERT ends only this call, and the callers
    // above carry on with their own searches.
    ASSERT_LT(depth, 20) << "the walk does not end";
    // Each level has a search record of its own, so the outer search can continue after the inner
    // one has finished.
    DosFindData data;
    for (int code = DosFindFirst(drive + "*.*", kAttrAll, data); code == 0; code = DosFindNext(data)) {
        // Aliases drop a leading dot, so a DOS name that begins with one is \".\" or \"..\".
        // Following them would walk in circles.
        if (data.name[0] == '.' || (data.attributes & kAttrVolume) != 0) continue;
        seen.insert(path + "\\" + data.name);
        if ((data.attributes & kAttrDirectory) != 0) {
            // The name has no backslash after the drive and depends on the drive's current
            // directory. The change back to \"..\" after the inner walk is therefore needed before
            // the next directory can be entered.
            ASSERT_EQ(DosChangeDirectory(drive + data.name), 0) << data.name;
            Walk(drive, path + "\\" + data.name, seen, depth + 1);
            ASSERT_EQ(DosChangeDirectory(drive + ".."), 0);
        }
    }
}

TEST_F(DriveTest, ALinkLoopIsNeverWalked) {
    File("top/My Documents/letter.txt", "x");
    fs::create_directory_symlink("..", Root() / "top/back");
    fs::create_directory_symlink(".", Root() / "top/self");
    fs::create_symlink("/etc", Root() / "outside");
    fs::create_symlink("top/My Documents/letter.txt", Root() / "shortcut.txt");
    std::set<std::string> seen;
    ASSERT_EQ(DosChangeDirectory("a:\\"), 0);
    Walk("a:", "", seen);
    // The links are listed once as names, with nothing below them. If BACK were entered, TOP would
    // turn up again inside it.
    const std::set<std::string> expected = {"\\TOP",         "\\TOP\\MYDOCU~1", "\\TOP\\MYDOCU~1\\LETTER.TXT",
                                            "\\TOP\\BACK",   "\\TOP\\SELF",     "\\OUTSIDE",
                                            "\\SHORTCUT.TXT"};
    EXPECT_EQ(seen, expected);
    // Links show as files of size 0 and cannot be entered.
    const auto found = FindAll("a:\\TOP\\*.*", kEverything);
    ASSERT_NE(ByName(found, "BACK"), nullptr);
    EXPECT_EQ(ByName(found, "BACK")->attributes, kAttrArchive);
    EXPECT_EQ(ByName(found, "BACK")->size, 0);
    // The target holds one byte, so a 1 here would mean the link had been followed.
    EXPECT_EQ(FindAll("a:\\SHORTCUT.TXT", kEverything).at(0).size, 0);
    EXPECT_EQ(DosChangeDirectory("a:\\TOP\\BACK"), kDosPathNotFound);
    EXPECT_EQ(DosChangeDirectory("a:\\OUTSIDE"), kDosPathNotFound);
    int end = 0;
    EXPECT_TRUE(FindAll("a:\\OUTSIDE\\*.*", kEverything, &end).empty());
    EXPECT_EQ(end, kDosPathNotFound);
}

TEST_F(DriveTest, PathsCannotLeaveTheRoot) {
    File("INSIDE.TXT");
    const std::set<std::string> rootNames = {"INSIDE.TXT"};
    // Each \"..\" at the root stays there, so both searches list the root itself instead of
    // failing.
    EXPECT_EQ(NameSet(FindAll("a:\\..\\..\\..\\*.*", kEverything)), rootNames);
    EXPECT_EQ(NameSet(FindAll("a:..\\*.*", kEverything)), rootNames);
    // \"..\\etc\" looks for etc under the drive's root, where none exists. Slashes and control
    // characters are refused inside a name, since a slash handed on to Linux would be read as a
    // path separator.
    const struct {
        const char* pattern;
        int code;
    } refused[] = {
        {"a:\\..\\etc\\*.*", kDosPathNotFound},
        {"a:\\/etc/*", kDosPathNotFound},
        {"a:\\*/..", kDosPathNotFound},
        {"a:\\IN\x01SIDE\\*.*", kDosPathNotFound},
        {"a:\\x\x7f\\*.*", kDosPathNotFound},
        {"a:\\NOSUCH\\*.*", kDosPathNotFound},
        {"a:\\INSIDE.TXT\\*.*", kDosPathNotFound},
        {"q:\\*.*", kDosInvalidDrive},
    };
    for (const auto& r : refused) {
        int end = 0;
        EXPECT_TRUE(FindAll(r.pattern, kEverything, &end).empty()) << r.pattern;
        EXPECT_EQ(end, r.code) << r.pattern;
    }
    // Built in pieces because a string made from a literal would end at the zero byte. The whole
    // std::string has to reach the check; cut at the zero, it would be the harmless pattern
    // a:\\IN.
    std::string nul = "a:\\IN";
    nul += '\0';
    nul += "SIDE.TXT";
    DosFindData data;
    EXPECT_EQ(DosFindFirst(nul, kEverything, data), kDosPathNotFound);
}

TEST_F(DriveTest, ADriveWhoseRootIsMissingAnswersWithErrors) {
    UseDriveTable({Drive{'a', Root(), {}, false}, Drive{'b', Root() / "not-there", "LABEL", false}});
    int end = 0;
    EXPECT_TRUE(FindAll("b:\\*.*", kEverything, &end).empty());
    EXPECT_EQ(end, kDosPathNotFound);
    // The table does hold a label for b, but a drive that cannot be reached must not look present
    // through it.
    EXPECT_TRUE(FindAll("b:\\*.*", kAttrVolume, &end).empty());
    EXPECT_EQ(end, kDosPathNotFound);
    std::string label;
    EXPECT_EQ(DosGetVolumeLabel('b', label), kDosPathNotFound);
    DiskSpace space;
    EXPECT_EQ(DosGetDiskFree('b', space), kDosPathNotFound);
    EXPECT_EQ(DosChangeDirectory("b:\\"), kDosPathNotFound);
    // A root that is a file is no better.
    File("plain");
    UseDriveTable({Drive{'b', Root() / "plain", {}, false}});
    EXPECT_TRUE(FindAll("b:\\*.*", kEverything, &end).empty());
    EXPECT_EQ(end, kDosPathNotFound);
}

TEST_F(DriveTest, AMountedFileSystemDriveLeavesOtherFileSystemsOut) {
    struct statx proc {};
    // The mask tells whether the kernel reports mount points at all, and the attribute whether
    // /proc is one. Without both, the test has no foreign file system to look for and is skipped.
    if (statx(AT_FDCWD, "/proc", AT_SYMLINK_NOFOLLOW, STATX_TYPE, &proc) != 0 ||
        (proc.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) == 0 ||
        (proc.stx_attributes & STATX_ATTR_MOUNT_ROOT) == 0) {
        GTEST_SKIP() << "/proc is not a mount point here";
    }
    // Both drives have the same root and differ only in the last field, which keeps c to the file
    // system of its root. PROC must therefore be absent on c, for searching and for entering, and
    // present on d.
    UseDriveTable({Drive{'c', "/", {}, true}, Drive{'d', "/", {}, false}});
    EXPECT_EQ(NameSet(FindAll("c:\\PROC", kEverything)).count("PROC"), 0u);
    EXPECT_EQ(DosChangeDirectory("c:\\PROC"), kDosPathNotFound);
    EXPECT_EQ(NameSet(FindAll("d:\\PROC", kEverything)).count("PROC"), 1u);
}

} // namespace
} // namespace shelfmap
