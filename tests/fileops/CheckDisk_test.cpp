// The wrong-disk check on a drive set up on a temporary directory: the label against the
// catalog's, Retry and Cancel, the file looked up where the catalog has it, and the current
// directories put back whatever the outcome.
#include "fileops/CheckDisk.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "fileops/ScriptedQuestions.h"
#include "platform/DriveFixture.h"
#include "support/ScriptedMessages.h"

namespace shelfmap {
namespace {

class CheckDiskTest : public test::DriveTest {
public:
    void Label(const std::string& label) { UseDriveTable({Drive{'a', Root(), label, false}}); }
    std::string CurrentDirectory(char drive) {
        std::string path;
        DosGetCurrentDirectory(drive, path);
        return path;
    }
    test::ScriptedMessages messages; // fails the test on any box: the check shows none
    test::InstallMessages installed{messages};
    test::ScriptedQuestions questions;
};

TEST_F(CheckDiskTest, TheRightDiskPasses) {
    const struct {
        const char* driveLabel;
        const char* catalogLabel;
    } cases[] = {{"FLOPPY", "FLOPPY"}, {"", "[UnLabelled]"}, {"BACKUPDISK1", "BACKUPDISK1"}};
    for (const auto& c : cases) {
        Label(c.driveLabel);
        EXPECT_TRUE(CheckDisk(questions, "a:", c.catalogLabel, nullptr).Succeeded()) << c.driveLabel;
    }
    EXPECT_TRUE(questions.Asked().empty());
    EXPECT_TRUE(messages.Boxes().empty());
}

// A drive whose folder is gone names the folder where the disk's label would stand.
TEST_F(CheckDiskTest, ADriveWhoseFolderIsGoneNamesIt) {
    const std::filesystem::path gone = Root() / "gone floppy";
    UseDriveTable({Drive{'a', Root(), "FLOPPY", false}, Drive{'b', gone, "", false}});
    EXPECT_EQ(DiskLabelInDrive("b:"), gone.string() + " not found");
    EXPECT_EQ(DiskLabelInDrive("a:"), "FLOPPY");
    questions.Answer({false});
    EXPECT_FALSE(CheckDisk(questions, "b:", "FLOPPY", nullptr).Succeeded());
    ASSERT_EQ(questions.Asked().size(), 1u);
    EXPECT_EQ(questions.Asked()[0].text,
              "Label in Catalog = FLOPPY\r\nLabel on Disk    = " + gone.string() + " not found");
}

// Cancel in the wrong-disk box: false, and the current directory is where it was.
TEST_F(CheckDiskTest, WrongDiskCancelled) {
    Dir("WORK");
    Label("OTHER");
    ASSERT_EQ(DosChangeDriveAndDirectory("a:\\WORK"), 0);
    questions.Answer({false});
    const Outcome cancelled = CheckDisk(questions, "a:", "FLOPPY", nullptr);
    EXPECT_EQ(cancelled.status, OutcomeStatus::Cancelled);
    EXPECT_FALSE(cancelled.HasText());
    ASSERT_EQ(questions.Asked().size(), 1u);
    EXPECT_EQ(questions.Asked()[0].question, "RetryWrongDisk");
    EXPECT_EQ(questions.Asked()[0].text, "Label in Catalog = FLOPPY\r\nLabel on Disk    = OTHER");
    EXPECT_EQ(CurrentDirectory('a'), "a:\\WORK");
}

// Retry once the right disk is in: the label is read again.
TEST_F(CheckDiskTest, RetryAfterTheRightDiskIsIn) {
    Label("OTHER");
    questions.onAsk = [this](const test::AskedQuestion&) { Label("FLOPPY"); };
    questions.Answer({true});
    EXPECT_TRUE(CheckDisk(questions, "a:", "FLOPPY", nullptr).Succeeded());
    EXPECT_EQ(questions.Asked().size(), 1u);
}

// The file is looked up by its catalogued DOS name, an alias resolving to the real name; a file
// no longer there shows its DOS error.
TEST_F(CheckDiskTest, FileLookedUpWhereTheCatalogHasIt) {
    File("My Documents/Long Name.txt", "x");
    File("README.TXT", "y");
    Label("FLOPPY");
    Catalog cat;
    test::AddVolume(cat, 1, "FLOPPY");
    FileRecord* dir = test::AddFile(cat, 1, "MYDOCU~1", nullptr, FileKind::Directory);
    FileRecord* alias = test::AddFile(cat, 1, "LONGNA~1.TXT", dir);
    FileRecord* root = test::AddFile(cat, 1, "README.TXT", nullptr);
    FileRecord* gone = test::AddFile(cat, 1, "GONE.TXT", dir);
    EXPECT_TRUE(CheckDisk(questions, "a:", "FLOPPY", alias).Succeeded());
    EXPECT_TRUE(CheckDisk(questions, "a:", "FLOPPY", root).Succeeded());
    const Outcome missing = CheckDisk(questions, "a:", "FLOPPY", gone);
    EXPECT_EQ(missing.status, OutcomeStatus::Failed);
    EXPECT_EQ(missing.text, "File not found");
    EXPECT_EQ(missing.caption, "Error");
    EXPECT_EQ(missing.tone, OutcomeTone::Error);
    EXPECT_TRUE(missing.beep);
    EXPECT_TRUE(questions.Asked().empty());
    EXPECT_TRUE(messages.Boxes().empty());
    EXPECT_EQ(CurrentDirectory('a'), "a:\\");
}

} // namespace
} // namespace shelfmap
