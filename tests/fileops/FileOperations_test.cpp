// Delete, Rename, Copy and Move from the wrong-disk check to the catalog: the questions, what is
// left on disk, the records removed or renamed (an archive's members with it) and the catalog
// marked changed; a record whose names could leave its place touches nothing.
#include "fileops/FileOperations.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "fileops/ScriptedQuestions.h"
#include "platform/DriveFixture.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedProgress.h"

#include "catalog/RecordNames.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

class FileOperationsTest : public test::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        UseDriveTable({Drive{'a', Root(), "FLOPPY", false}});
        test::AddVolume(cat, 1, "FLOPPY");
        docs = test::AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
        notes = test::AddFile(cat, 1, "NOTES.TXT", docs);
        zip = test::AddFile(cat, 1, "PKG.ZIP", docs, FileKind::ZipArchive);
        test::AddFile(cat, 1, "one.txt", zip);
        test::AddFile(cat, 1, "two.txt", zip);
        File("DOCS/NOTES.TXT", "notes");
        File("DOCS/PKG.ZIP", "zip");
        Dir("OUT");
        cat.modified = false;
    }
    OperationContext Context(FileRecord* record) {
        return OperationContext{&questions, &cat, record, "a:", "FLOPPY", "a:\\OUT"};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const FileRecord& r : cat.Files())
            names.push_back(FieldText(r.name));
        return names;
    }
    Catalog cat;
    FileRecord* docs = nullptr;
    FileRecord* notes = nullptr;
    FileRecord* zip = nullptr;
    test::ScriptedMessages messages; // fails the test on any box: the operations show none
    test::InstallMessages installed{messages};
    test::ScriptedProgress progress;
    test::ScriptedQuestions questions;
};

TEST_F(FileOperationsTest, DeleteAsksWhenConfirmIsOn) {
    questions.Answer({false});
    const Outcome cancelled = DeleteOperation(Context(notes), true);
    EXPECT_EQ(cancelled.status, OutcomeStatus::Cancelled);
    EXPECT_FALSE(cancelled.HasText());
    ASSERT_EQ(questions.Asked().size(), 1u);
    EXPECT_EQ(questions.Asked().back().question, "ConfirmDelete");
    EXPECT_EQ(questions.Asked().back().text, "NOTES.TXT");
    EXPECT_EQ(Read("DOCS/NOTES.TXT"), "notes");
    EXPECT_EQ(Names().size(), 5u);
    EXPECT_FALSE(cat.modified);
    questions.Answer({true});
    const Outcome deleted = DeleteOperation(Context(notes), true);
    EXPECT_EQ(deleted.status, OutcomeStatus::Done);
    EXPECT_FALSE(deleted.HasText());
    EXPECT_FALSE(fs::exists(Root() / "DOCS/NOTES.TXT"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"DOCS", "PKG.ZIP", "one.txt", "two.txt"}));
    EXPECT_TRUE(cat.modified);
}

// Without confirmation no question is asked; an archive takes its members' records with it.
TEST_F(FileOperationsTest, DeleteAnArchiveWithoutConfirmation) {
    EXPECT_TRUE(DeleteOperation(Context(zip), false).Succeeded());
    EXPECT_TRUE(questions.Asked().empty());
    EXPECT_FALSE(fs::exists(Root() / "DOCS/PKG.ZIP"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"DOCS", "NOTES.TXT"}));
}

TEST_F(FileOperationsTest, Rename) {
    const struct {
        const char* typed;
        bool renamed;
        const char* message;
    } cases[] = {
        {"ABCDEFGHI.TXT", false, "Invalid New Filename :- ABCDEFGHI.TXT"},
        {"SUB\\X.TXT", false, "Invalid New Filename :- SUB\\X.TXT"},
        {"NOTES.TXT", false, "Unable to complete operation"}, // the same name: the disk refuses it
        {"memo.txt", true, "File Renamed"},
    };
    // A real name kept from the scan stays until the file is renamed, then goes with the old name.
    ASSERT_TRUE(cat.Extensions().SetRealName(*notes, "meeting notes.txt"));
    for (const auto& c : cases) {
        questions.Name(c.typed);
        const Outcome renamed = RenameOperation(Context(notes));
        EXPECT_EQ(renamed.Succeeded(), c.renamed) << c.typed;
        EXPECT_EQ(renamed.text, c.message) << c.typed;
        EXPECT_EQ(questions.Asked().back().question, "AskNewName");
        EXPECT_EQ(cat.Extensions().RealName(*notes), c.renamed ? "MEMO.TXT" : "meeting notes.txt") << c.typed;
    }
    EXPECT_EQ(FieldText(notes->name), "MEMO.TXT");
    EXPECT_EQ(Read("DOCS/MEMO.TXT"), "notes");
    EXPECT_FALSE(fs::exists(Root() / "DOCS/NOTES.TXT"));
    EXPECT_TRUE(cat.modified);
    // Cancel in the input dialog: nothing.
    questions.Name(std::nullopt);
    const Outcome cancelled = RenameOperation(Context(notes));
    EXPECT_EQ(cancelled.status, OutcomeStatus::Cancelled);
    EXPECT_FALSE(cancelled.HasText());
    EXPECT_EQ(Read("DOCS/MEMO.TXT"), "notes");
}

// How the desktop is to dress the rename's messages: a name refused is a warning under the
// program's name, "File Renamed" a notice; neither beeps.
TEST_F(FileOperationsTest, RenameMessagesAreNoticesAndWarnings) {
    questions.Name("ABCDEFGHI.TXT");
    const Outcome refused = RenameOperation(Context(notes));
    EXPECT_EQ(refused.status, OutcomeStatus::Failed);
    EXPECT_EQ(refused.caption, "Shelfmap");
    EXPECT_EQ(refused.tone, OutcomeTone::Warning);
    EXPECT_FALSE(refused.beep);
    questions.Name("MEMO.TXT");
    const Outcome renamed = RenameOperation(Context(notes));
    EXPECT_EQ(renamed.status, OutcomeStatus::Done);
    EXPECT_EQ(renamed.text, "File Renamed");
    EXPECT_EQ(renamed.caption, "Shelfmap");
    EXPECT_EQ(renamed.tone, OutcomeTone::Information);
    EXPECT_FALSE(renamed.beep);
}

// No to the overwrite question, Cancel at the delete confirmation: a move and a delete leave the
// source, the target and the catalog as they were. Nothing is shown in a box.
TEST_F(FileOperationsTest, NoAndCancelLeaveTheFilesUntouched) {
    File("OUT/NOTES.TXT", "older notes");
    questions.Answer({false, false});
    EXPECT_EQ(MoveOperation(Context(notes)).status, OutcomeStatus::Cancelled);
    EXPECT_EQ(DeleteOperation(Context(notes), true).status, OutcomeStatus::Cancelled);
    ASSERT_EQ(questions.Asked().size(), 2u);
    EXPECT_EQ(questions.Asked()[0].question, "MayOverwrite");
    EXPECT_EQ(questions.Asked()[0].text, "Overwrite existing a:\\OUT\\NOTES.TXT");
    EXPECT_EQ(questions.Asked()[1].question, "ConfirmDelete");
    EXPECT_EQ(Read("DOCS/NOTES.TXT"), "notes");
    EXPECT_EQ(Read("OUT/NOTES.TXT"), "older notes");
    EXPECT_EQ(Names().size(), 5u);
    EXPECT_FALSE(cat.modified);
    EXPECT_TRUE(messages.Boxes().empty());
    EXPECT_EQ(messages.Beeps(), 0);
}

// The wrong disk asked about again and again, then the right one: the questions come in order,
// then the overwrite question, then the copy.
TEST_F(FileOperationsTest, WrongDiskRetriedThenOverwriteAsked) {
    UseDriveTable({Drive{'a', Root(), "OTHER", false}});
    File("OUT/NOTES.TXT", "older notes");
    int retries = 0;
    questions.onAsk = [&](const test::AskedQuestion& asked) {
        if (asked.question == "RetryWrongDisk" && ++retries == 2)
            UseDriveTable({Drive{'a', Root(), "FLOPPY", false}});
    };
    questions.Answer({true, true, true});
    EXPECT_TRUE(CopyOperation(Context(notes)).Succeeded());
    ASSERT_EQ(questions.Asked().size(), 3u);
    EXPECT_EQ(questions.Asked()[0].question, "RetryWrongDisk");
    EXPECT_EQ(questions.Asked()[1].question, "RetryWrongDisk");
    EXPECT_EQ(questions.Asked()[1].text, "Label in Catalog = FLOPPY\r\nLabel on Disk    = OTHER");
    EXPECT_EQ(questions.Asked()[2].question, "MayOverwrite");
    EXPECT_EQ(Read("OUT/NOTES.TXT"), "notes");
}

TEST_F(FileOperationsTest, CopyKeepsTheRecordMoveForgetsIt) {
    EXPECT_TRUE(CopyOperation(Context(notes)).Succeeded());
    EXPECT_EQ(Read("OUT/NOTES.TXT"), "notes");
    EXPECT_FALSE(cat.modified);
    questions.Answer({true}); // OUT\NOTES.TXT is there now
    EXPECT_TRUE(MoveOperation(Context(notes)).Succeeded());
    EXPECT_FALSE(fs::exists(Root() / "DOCS/NOTES.TXT"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"DOCS", "PKG.ZIP", "one.txt", "two.txt"}));
    EXPECT_TRUE(cat.modified);
}

// The wrong disk, Cancel: nothing happens to the file or the catalog.
TEST_F(FileOperationsTest, WrongDiskDoesNothing) {
    UseDriveTable({Drive{'a', Root(), "OTHER", false}});
    questions.Answer({false});
    EXPECT_EQ(DeleteOperation(Context(notes), false).status, OutcomeStatus::Cancelled);
    EXPECT_EQ(questions.Asked().back().question, "RetryWrongDisk");
    EXPECT_TRUE(fs::exists(Root() / "DOCS/NOTES.TXT"));
    EXPECT_EQ(Names().size(), 5u);
}

// A hand-made catalog naming a directory ".." must not reach the file beside the drive.
TEST_F(FileOperationsTest, HostileRecordNameTouchesNothing) {
    const fs::path outside = Root().parent_path() / "VICTIM.TXT";
    std::ofstream(outside) << "precious";
    FileRecord* up = test::AddFile(cat, 1, "..", nullptr, FileKind::Directory);
    FileRecord* victim = test::AddFile(cat, 1, "VICTIM.TXT", up);
    for (int round = 0; round < 2; ++round) {
        const Outcome refused =
            round == 0 ? DeleteOperation(Context(victim), false) : MoveOperation(Context(victim));
        EXPECT_EQ(refused.status, OutcomeStatus::Failed);
        EXPECT_EQ(refused.caption, "Error");
        EXPECT_EQ(refused.tone, OutcomeTone::Error);
        EXPECT_TRUE(refused.beep);
        EXPECT_NE(refused.text.find("name no file can bear"), std::string::npos);
    }
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(Names().size(), 7u);
}

// The same operations with Long Names on, on files whose real names no DOS name can hold.
class LongNameOperationsTest : public FileOperationsTest {
protected:
    void SetUp() override {
        FileOperationsTest::SetUp();
        File("My Docs/Quarterly Report Final Version.docx", "report");
        File("My Docs/readme.txt", "lower");
        const fs::path report = Root() / "My Docs/Quarterly Report Final Version.docx";
        ASSERT_EQ(chmod(report.c_str(), 0754), 0);
        const struct timespec times[2] = {{981173106, 250000000}, {981173106, 500000000}}; // 2001-02-03
        ASSERT_EQ(utimensat(AT_FDCWD, report.c_str(), times, 0), 0);
        myDocs = Named(test::AddFile(cat, 1, "MYDOCS~1", nullptr, FileKind::Directory), "My Docs");
        report_ = Named(test::AddFile(cat, 1, "QUARTE~1.DOC", myDocs), "Quarterly Report Final Version.docx");
        readme = Named(test::AddFile(cat, 1, "README.TXT", myDocs), "readme.txt");
        cat.longNames = true;
        cat.modified = false;
    }
    FileRecord* Named(FileRecord* record, const std::string& realName) {
        EXPECT_TRUE(cat.Extensions().SetRealName(*record, realName));
        return record;
    }
    static struct stat Status(const fs::path& path) {
        struct stat status {};
        EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
        return status;
    }
    FileRecord* myDocs = nullptr;
    FileRecord* report_ = nullptr;
    FileRecord* readme = nullptr;
};

// What the questions name and where a copy goes, with Long Names off and on: the DOS alias
// before, the real name now.
TEST_F(LongNameOperationsTest, QuestionsAndTargetsFollowLongNames) {
    const struct {
        bool longNames;
        const char* confirm;
        const char* overwrite;
        const char* copied;
    } cases[] = {
        {false, "QUARTE~1.DOC", "Overwrite existing a:\\OUT\\QUARTE~1.DOC", "OUT/QUARTE~1.DOC"},
        {true, "Quarterly Report Final Version.docx",
         "Overwrite existing a:\\OUT\\Quarterly Report Final Version.docx",
         "OUT/Quarterly Report Final Version.docx"},
    };
    for (const auto& c : cases) {
        cat.longNames = c.longNames;
        fs::remove_all(Root() / "OUT");
        Dir("OUT");
        questions.Answer({false});
        EXPECT_FALSE(DeleteOperation(Context(report_), true).Succeeded());
        EXPECT_EQ(questions.Asked().back().question, "ConfirmDelete");
        EXPECT_EQ(questions.Asked().back().text, c.confirm);
        EXPECT_TRUE(CopyOperation(Context(report_)).Succeeded());
        EXPECT_EQ(Read(c.copied), "report") << c.copied;
        EXPECT_EQ(std::distance(fs::directory_iterator(Root() / "OUT"), fs::directory_iterator()), 1);
        questions.Answer({false});
        EXPECT_EQ(CopyOperation(Context(report_)).status, OutcomeStatus::Cancelled);
        EXPECT_EQ(questions.Asked().back().question, "MayOverwrite");
        EXPECT_EQ(questions.Asked().back().text, c.overwrite);
    }
    EXPECT_TRUE(fs::exists(Root() / "My Docs/Quarterly Report Final Version.docx"));
    EXPECT_FALSE(cat.modified);
}

// A copy keeps the mode bits and both times, as cp -p does; with Long Names off it stays the new
// file it always was.
TEST_F(LongNameOperationsTest, CopyKeepsModeAndTimes) {
    const struct stat source = Status(Root() / "My Docs/Quarterly Report Final Version.docx");
    EXPECT_TRUE(CopyOperation(Context(report_)).Succeeded());
    const struct stat copy = Status(Root() / "OUT/Quarterly Report Final Version.docx");
    EXPECT_EQ(copy.st_mode & 07777, 0754u);
    EXPECT_EQ(copy.st_mtim.tv_sec, 981173106);
    EXPECT_EQ(copy.st_mtim.tv_nsec, source.st_mtim.tv_nsec);
    EXPECT_EQ(copy.st_atim.tv_sec, source.st_atim.tv_sec);
    EXPECT_EQ(copy.st_uid, getuid());

    // Replacing an existing copy (Yes) keeps them as well.
    ASSERT_EQ(chmod((Root() / "OUT/Quarterly Report Final Version.docx").c_str(), 0600), 0);
    questions.Answer({true});
    EXPECT_TRUE(CopyOperation(Context(report_)).Succeeded());
    EXPECT_EQ(Status(Root() / "OUT/Quarterly Report Final Version.docx").st_mode & 07777, 0754u);

    cat.longNames = false;
    fs::remove_all(Root() / "OUT");
    Dir("OUT");
    EXPECT_TRUE(CopyOperation(Context(report_)).Succeeded());
    EXPECT_NE(Status(Root() / "OUT/QUARTE~1.DOC").st_mtim.tv_sec, 981173106);
}

// Names are Linux names: "readme.txt" is not the README.TXT beside it, as source or as target.
TEST_F(LongNameOperationsTest, NamesAreExact) {
    File("OUT/README.TXT", "upper");
    EXPECT_TRUE(CopyOperation(Context(readme)).Succeeded());
    EXPECT_TRUE(questions.Asked().empty()); // no question: nothing of that name is there
    EXPECT_EQ(Read("OUT/readme.txt"), "lower");
    EXPECT_EQ(Read("OUT/README.TXT"), "upper");
    // Gone from its folder, it is not found under its DOS name in another file.
    fs::remove(Root() / "My Docs/readme.txt");
    File("My Docs/README.TXT", "other");
    const Outcome missing = DeleteOperation(Context(readme), false);
    EXPECT_EQ(missing.status, OutcomeStatus::Failed);
    EXPECT_EQ(missing.text, "File not found");
    EXPECT_TRUE(missing.beep);
    EXPECT_EQ(Read("My Docs/README.TXT"), "other");
}

TEST_F(LongNameOperationsTest, MoveGoesUnderTheRealName) {
    EXPECT_TRUE(MoveOperation(Context(report_)).Succeeded());
    EXPECT_EQ(Read("OUT/Quarterly Report Final Version.docx"), "report");
    EXPECT_FALSE(fs::exists(Root() / "My Docs/Quarterly Report Final Version.docx"));
    EXPECT_FALSE(fs::exists(Root() / "OUT/QUARTE~1.DOC"));
    EXPECT_TRUE(cat.modified);
}

// Rename with Long Names on takes a Linux name as typed; the record shows it and keeps the DOS
// name the drive gives the file now.
TEST_F(LongNameOperationsTest, RenameTakesARealName) {
    const struct {
        const char* typed;
        bool renamed;
        const char* message;
        const char* shown; // the record's name afterwards, as the windows show it
        const char* field; // nullptr: the DOS name the drive gives the file
    } cases[] = {
        {"a/b.txt", false, "Invalid New Filename :- a/b.txt", "Quarterly Report Final Version.docx",
         "QUARTE~1.DOC"},
        {"..", false, "Invalid New Filename :- ..", "Quarterly Report Final Version.docx", "QUARTE~1.DOC"},
        {"x\\y.txt", false, "Invalid New Filename :- x\\y.txt", "Quarterly Report Final Version.docx",
         "QUARTE~1.DOC"},
        {"readme.txt", false, "Unable to complete operation", "Quarterly Report Final Version.docx",
         "QUARTE~1.DOC"},
        {"Q1 Report 10:30 (final).docx", true, "File Renamed", "Q1 Report 10:30 (final).docx",
         "Q1REPO~1.DOC"},
        {"\xc3\x9c"
         "bersicht.docx",
         true, "File Renamed",
         "\xc3\x9c"
         "bersicht.docx",
         nullptr},
        {"NOTES.DOC", true, "File Renamed", "NOTES.DOC", "NOTES.DOC"},
    };
    for (const auto& c : cases) {
        const std::string before = std::string(RecordName(cat, *report_));
        questions.Name(c.typed);
        const Outcome renamed = RenameOperation(Context(report_));
        EXPECT_EQ(renamed.Succeeded(), c.renamed) << c.typed;
        EXPECT_EQ(renamed.text, c.message) << c.typed;
        EXPECT_EQ(RecordName(cat, *report_), c.shown) << c.typed;
        std::string dosName;
        for (const DosFindData& found : FindAll("a:\\MYDOCS~1\\*.*", 0x37))
            if (found.realName == c.shown) dosName = found.name;
        EXPECT_EQ(FieldText(report_->name), c.field != nullptr ? c.field : dosName) << c.typed;
        if (c.field == nullptr) {
            EXPECT_NE(dosName.find('~'), std::string::npos) << dosName; // an alias, not the real name
        }
        EXPECT_EQ(Read("My Docs/" + std::string(c.shown)), "report") << c.typed;
        if (c.renamed) {
            EXPECT_FALSE(fs::exists(Root() / "My Docs" / before)) << c.typed;
        }
    }
    EXPECT_EQ(Read("My Docs/readme.txt"), "lower");
    EXPECT_TRUE(cat.modified);
}

} // namespace
} // namespace shelfmap
