// CatalogVolume and WalkDirectory on small trees: the volume record, the volume list, the status
// line and cursor, and the directories a walk cannot enter or get back from.

#include "common/Cursor.h"
#include "platform/DosErrors.h"
#include "scan/ScanFixture.h"
#include "views/FileIcon.h"

#include <algorithm>
#include <map>
#include <set>

namespace shelfmap::test {
namespace {

namespace fs = std::filesystem;

class Walker : public ScanTest {
protected:
    void SetUp() override {
        ScanTest::SetUp();
        UseLabel("WORK");
    }
    uint16_t Catalogue(const std::string& label = "WORK", uint16_t number = 0) {
        VolumeScan scan = Scan();
        return CatalogVolume(scan, label, number);
    }
    std::set<std::string> Paths() {
        std::set<std::string> paths;
        for (const FileRecord* r : Files())
            EXPECT_TRUE(paths.insert(FullPath(*r)).second) << FullPath(*r);
        return paths;
    }
};

TEST_F(Walker, ALabelledDiskWithoutFilesGivesOneVolumeAndNoFiles) {
    Catalogue();
    int volumes = 0;
    for (const VolumeRecord& v : catalog.Volumes())
        volumes += &v == volumeList.added.at(0) ? 1 : 100;
    EXPECT_EQ(volumes, 1);
    EXPECT_TRUE(catalog.Files().empty());
    EXPECT_EQ(FieldText(catalog.VolumeHead()->label), "WORK");
    EXPECT_EQ(catalog.nextId, 2u);
}

TEST_F(Walker, TheNumberIsTheGivenOneOrTheNextFreeOne) {
    struct Case {
        uint16_t given;
        uint16_t nextBefore;
        uint16_t used;
        uint16_t nextAfter;
    };
    for (const Case& c : {Case{0, 7, 7, 8}, Case{3, 7, 3, 7}, Case{0, 1, 1, 2}}) {
        catalog.nextVolumeNumber = c.nextBefore;
        const uint32_t id = catalog.nextId;
        EXPECT_EQ(Catalogue("WORK", c.given), c.used);
        EXPECT_EQ(catalog.nextVolumeNumber, c.nextAfter);
        EXPECT_EQ(volumeList.added.back()->number, c.used);
        EXPECT_EQ(volumeList.added.back()->id, id);
        EXPECT_EQ(catalog.nextId, id + 1);
    }
}

TEST_F(Walker, TheVolumeIsListedFilledBeforeItIsAppendedAndItsFilesAreRead) {
    File("one.txt", "1");
    File("sub/two.txt", "2");
    Catalogue("LABEL_IS_LONG_CUT", 0);
    ASSERT_EQ(volumeList.added.size(), 1u);
    EXPECT_FALSE(volumeList.alreadyInList);
    EXPECT_EQ(volumeList.fileCountWhenAdded, 0u);
    EXPECT_EQ(FieldText(volumeList.added[0]->label), "LABEL_IS_LON"); // twelve characters
    EXPECT_EQ(catalog.fileCount, 3u);
}

TEST_F(Walker, ADriveThatCannotBeMeasuredGetsMinusOneAndNoFiles) {
    UseDriveTable({Drive{'a', Root() / "missing", {}, false}});
    Catalogue();
    const VolumeRecord& volume = *catalog.VolumeHead();
    EXPECT_EQ(volume.diskSize, -1);
    EXPECT_EQ(volume.freeSpace, -1);
    EXPECT_TRUE(catalog.Files().empty());
}

TEST_F(Walker, FileNamesGoToTheStatusLineUnlessQuietAndTheCursorIsBusyThroughout) {
    struct RecordingCursor final : CursorService {
        void ShowBusy() override { calls += 'B'; }
        void ShowArrow() override { calls += 'A'; }
        std::string calls;
    } cursor;
    CursorService* saved = SetCursorService(&cursor);
    std::string cursorWhileShown;
    status.onShow = [&](const std::string&) { cursorWhileShown += cursor.calls; };
    CopyFixture("members.zip", "Sub/Dir/members.zip");
    for (bool quiet : {false, true}) {
        status.texts.clear();
        cursor.calls.clear();
        status.quiet = quiet;
        Catalogue();
        EXPECT_EQ(cursor.calls, "BA");
        if (quiet) {
            EXPECT_TRUE(status.texts.empty());
            continue;
        }
        // Directories are not reported, files and members are (members by their cut names).
        const std::vector<std::string> expected{
            "MEMBERS.ZIP",          "Analyzing ZIP - MEMBERS.ZIP", "ZIP Contains - a.txt",
            "ZIP Contains - b.txt", "ZIP Contains - readme.txt",   "ZIP Contains - averylongname.txt"};
        EXPECT_EQ(status.texts, expected);
        EXPECT_EQ(cursorWhileShown, std::string(expected.size(), 'B'));
    }
    SetCursorService(saved);
}

TEST_F(Walker, OnlyTheExactUpperCaseExtensionOfAnEnabledKindIsAnalysed) {
    CopyFixture("members.zip", "lower.zip");   // DOS name LOWER.ZIP: analysed
    CopyFixture("members.zip", "ZIP");         // no extension
    CopyFixture("members.zip", "old.zip.bak"); // extension BAK
    CopyFixture("members.zip", "two.zipx");    // its alias TWO~1.ZIP keeps three letters: analysed
    File("broken.zip", "this is no archive");
    Catalogue();
    std::map<std::string, FileKind> kinds;
    for (const FileRecord* r : Files()) {
        if (!IsArchiveMember(*r)) kinds[FieldText(r->name)] = r->kind;
    }
    EXPECT_EQ(kinds["LOWER.ZIP"], FileKind::ZipArchive);
    EXPECT_EQ(kinds["ZIP"], FileKind::File);
    EXPECT_EQ(kinds["OLDZIP~1.BAK"], FileKind::File);
    EXPECT_EQ(kinds["TWO~1.ZIP"], FileKind::ZipArchive);
    EXPECT_EQ(kinds["BROKEN.ZIP"], FileKind::File);
    EXPECT_EQ(kinds.size(), 5u) << "unexpected names";
}

TEST_F(Walker, WalkDirectoryFromASubdirectoryRecordsItsContentsAndComesBack) {
    File("top.txt");
    File("Sub/in.txt");
    File("Sub/Below/deep.txt");
    ASSERT_EQ(DosChangeDirectory("SUB"), 0);
    VolumeScan scan = Scan();
    WalkDirectory(scan, 9, 0);
    EXPECT_EQ(Paths(), (std::set<std::string>{"\\IN.TXT", "\\BELOW", "\\BELOW\\DEEP.TXT"}));
    EXPECT_EQ(CurrentDirectory(), "a:\\SUB");
    for (const FileRecord* r : Files())
        EXPECT_EQ(r->volume, 9);
}

// Every entry ticks the status, quiet or not; once a stop is asked nothing more is recorded and
// the walk comes back up to where it began, from any depth.
TEST_F(Walker, AStopAskedAtAnEntryEndsTheWalkThereAndComesBack) {
    for (const char* file : {"a/b/c/one.txt", "a/b/c/two.txt", "a/b/three.txt", "a/four.txt", "five.txt"})
        File(file);
    for (const bool quiet : {false, true}) {
        for (const long stopAt : {1L, 3L, 4L, 6L}) {
            catalog.ClearCatalog();
            status.quiet = quiet;
            status.stopRequested = false;
            status.ticks = 0;
            status.onTick = [&] {
                if (status.ticks == stopAt) status.stopRequested = true;
            };
            ASSERT_EQ(DosChangeDriveAndDirectory("a:\\"), 0);
            Catalogue();
            EXPECT_EQ(status.ticks, stopAt) << "quiet " << quiet;
            EXPECT_EQ(Files().size(), size_t(stopAt - 1)) << "quiet " << quiet << ", stop at " << stopAt;
            EXPECT_EQ(CurrentDirectory(), "a:\\") << stopAt;
        }
    }
    // Not stopped: every entry ticks once.
    catalog.ClearCatalog();
    status.onTick = {};
    status.stopRequested = false;
    status.ticks = 0;
    Catalogue();
    EXPECT_EQ(status.ticks, 8); // five files and the folders a, b, c
    EXPECT_EQ(Files().size(), 8u);
}

TEST_F(Walker, ADirectoryWhoseNameNoPathCanHoldIsEnteredByItsAliasAndTheWalkGoesOn) {
    // A control character: the drive layer lists the entry under an alias and refuses the name
    // as a path component, so the walk enters it by the alias.
    File(std::string("bad\x01name") + "/hidden-inside.txt");
    File("good/inside.txt");
    Catalogue();
    const std::set<std::string> paths = Paths();
    EXPECT_EQ(paths, (std::set<std::string>{"\\BAD_NA~1", "\\BAD_NA~1\\HIDDEN~1.TXT", "\\GOOD",
                                            "\\GOOD\\INSIDE.TXT"}));
    EXPECT_EQ(CurrentDirectory(), "a:\\");
}

TEST_F(Walker, NamesThatAreNoPlainPathComponentsAreEnteredByTheirDosNames) {
    // "a\b" is one Linux name but two DOS components, "c:x" reads as drive c; neither may lead
    // the walk into "a/b" or onto another drive.
    File("a\\b/one.txt");
    File("a/b/two.txt");
    File("c:x/three.txt");
    File("c/x/four.txt");
    Catalogue();
    EXPECT_EQ(Paths(),
              (std::set<std::string>{"\\A_B~1", "\\A_B~1\\ONE.TXT", "\\A", "\\A\\B", "\\A\\B\\TWO.TXT",
                                     "\\C_X~1", "\\C_X~1\\THREE.TXT", "\\C", "\\C\\X", "\\C\\X\\FOUR.TXT"}));
    for (const FileRecord* r : Files()) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(RealPathOf(*r)))) << FullPath(*r);
    }
    EXPECT_EQ(CurrentDirectory(), "a:\\");
}

TEST_F(Walker, ADirectoryMovedAwayDuringItsWalkEndsItsWalkAndTheRestIsWalkedOnce) {
    File("moving/trigger.txt");
    File("moving/inner/late.txt");
    for (const char* sibling : {"s1", "s2", "s3", "s4"})
        File(std::string(sibling) + "/f.txt");
    const fs::path away = TempHome::MakeDir("away") / "moved";
    status.onShow = [&](const std::string& text) {
        if (text == "TRIGGER.TXT") fs::rename(Root() / "moving", away);
    };
    Catalogue();
    const std::set<std::string> paths = Paths(); // fails on any path recorded twice
    for (const char* sibling : {"\\S1", "\\S2", "\\S3", "\\S4"}) {
        EXPECT_EQ(paths.count(sibling), 1u) << sibling;
        EXPECT_EQ(paths.count(std::string(sibling) + "\\F.TXT"), 1u) << sibling;
    }
    EXPECT_EQ(paths.count("\\MOVING"), 1u);
    EXPECT_EQ(paths.count("\\MOVING\\TRIGGER.TXT"), 1u);
    EXPECT_EQ(CurrentDirectory(), "a:\\");
}

} // namespace
} // namespace shelfmap::test
