// Copy and move of real files on a drive set up on a temporary directory: the questions, the
// refusals, an existing target that survives a failed or cancelled copy, the percentage of a large
// file, and a source that cannot be deleted after a move.
#include "fileops/FileTransfer.h"

#include "common/Progress.h"
#include "fileops/ScriptedQuestions.h"
#include "platform/DriveFixture.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedProgress.h"

#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

class FileTransferTest : public test::DriveTest {
protected:
    // The names in a directory of the drive, hidden ones (a temporary copy) included.
    std::vector<std::string> Entries(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Root() / relative))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    test::ScriptedMessages messages; // fails the test on any box: the transfers show none
    test::InstallMessages installed{messages};
    test::ScriptedProgress progress;
    test::ScriptedQuestions questions;
};

TEST_F(FileTransferTest, CopiesAFileAndAnEmptyOne) {
    File("SRC/A.TXT", std::string(20000, 'a'));
    File("SRC/EMPTY.DAT");
    Dir("DEST");
    const TransferReport copied = CopyDriveFile(questions, "a:\\SRC\\A.TXT", "a:\\DEST\\A.TXT");
    EXPECT_EQ(copied.result, TransferResult::Done);
    EXPECT_EQ(copied.outcome.status, OutcomeStatus::Done);
    EXPECT_FALSE(copied.outcome.HasText());
    EXPECT_EQ(Read("DEST/A.TXT"), std::string(20000, 'a'));
    EXPECT_EQ(progress.Opened().at(0).titles, std::vector<std::string>{"Copying Data ..."});
    EXPECT_EQ(progress.Opened().at(0).redrawStep, 2);
    EXPECT_EQ(progress.Opened().at(0).percents.back(), 100);
    EXPECT_EQ(CopyDriveFile(questions, "a:\\SRC\\EMPTY.DAT", "a:\\DEST\\EMPTY.DAT").result,
              TransferResult::Done);
    EXPECT_TRUE(fs::exists(Root() / "DEST/EMPTY.DAT"));
    EXPECT_EQ(fs::file_size(Root() / "DEST/EMPTY.DAT"), 0u);
    EXPECT_EQ(Entries("DEST"), (std::vector<std::string>{"A.TXT", "EMPTY.DAT"}));
    EXPECT_TRUE(questions.Asked().empty());
    EXPECT_TRUE(messages.Boxes().empty());
}

// Onto itself: by the same text in any case, or by a real name against its alias.
TEST_F(FileTransferTest, RefusesTheSameFile) {
    File("SRC/My Notes.txt", "keep");
    File("SRC/A.TXT", "keep");
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"a:\\SRC\\A.TXT", "a:\\src\\a.txt"}, {"a:\\SRC\\MYNOTE~1.TXT", "a:\\SRC\\My Notes.txt"}};
    for (const auto& c : cases) {
        const TransferReport refused = CopyDriveFile(questions, c.from, c.to);
        EXPECT_EQ(refused.result, TransferResult::Refused) << c.to;
        EXPECT_EQ(refused.outcome.status, OutcomeStatus::Failed) << c.to;
        EXPECT_EQ(refused.outcome.text, "To and From are the same file!");
        EXPECT_EQ(refused.outcome.caption, "Error");
        EXPECT_EQ(refused.outcome.tone, OutcomeTone::Warning);
        EXPECT_FALSE(refused.outcome.beep);
    }
    EXPECT_TRUE(questions.Asked().empty());
    EXPECT_EQ(Read("SRC/A.TXT"), "keep");
    EXPECT_EQ(Read("SRC/My Notes.txt"), "keep");
}

TEST_F(FileTransferTest, OverwriteOnlyWhenTheUserSaysSo) {
    File("SRC/A.TXT", "new");
    File("DEST/A.TXT", "old");
    questions.Answer({false});
    const TransferReport declined = CopyDriveFile(questions, "a:\\SRC\\A.TXT", "a:\\DEST\\A.TXT");
    EXPECT_EQ(declined.result, TransferResult::Refused);
    EXPECT_EQ(declined.outcome.status, OutcomeStatus::Cancelled);
    EXPECT_FALSE(declined.outcome.HasText());
    ASSERT_EQ(questions.Asked().size(), 1u);
    EXPECT_EQ(questions.Asked().back().question, "MayOverwrite");
    EXPECT_EQ(questions.Asked().back().text, "Overwrite existing a:\\DEST\\A.TXT");
    EXPECT_EQ(Read("DEST/A.TXT"), "old");
    EXPECT_EQ(Read("SRC/A.TXT"), "new");
    EXPECT_TRUE(progress.Opened().empty()); // no byte moved
    questions.Answer({true});
    EXPECT_EQ(CopyDriveFile(questions, "a:\\SRC\\A.TXT", "a:\\DEST\\A.TXT").result, TransferResult::Done);
    EXPECT_EQ(Read("DEST/A.TXT"), "new");
    EXPECT_TRUE(progress.Opened().size() == 1);
}

// A copy that fails half way (the file-size limit stands for a full disk) or is cancelled leaves
// the old target as it was, and no partial file.
TEST_F(FileTransferTest, FailedOrCancelledCopyKeepsTheOldTarget) {
    File("SRC/BIG.DAT", std::string(200000, 'b'));
    File("DEST/BIG.DAT", "old");
    {
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        limited.rlim_cur = 50000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        questions.Answer({true});
        const TransferReport failed = CopyDriveFile(questions, "a:\\SRC\\BIG.DAT", "a:\\DEST\\BIG.DAT");
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(failed.result, TransferResult::Failed);
        EXPECT_EQ(failed.outcome.status, OutcomeStatus::Failed);
        EXPECT_EQ(failed.outcome.text, "Copy Failed (Disk Write Protected or Full?)");
        EXPECT_EQ(failed.outcome.caption, "Error");
        EXPECT_EQ(failed.outcome.tone, OutcomeTone::Error);
        EXPECT_TRUE(failed.outcome.beep);
    }
    EXPECT_EQ(Read("DEST/BIG.DAT"), "old");
    EXPECT_EQ(Entries("DEST"), std::vector<std::string>{"BIG.DAT"});

    const size_t asked = questions.Asked().size();
    progress.CancelAtPump(3);
    questions.Answer({true});
    const TransferReport cancelled = CopyDriveFile(questions, "a:\\SRC\\BIG.DAT", "a:\\DEST\\BIG.DAT");
    EXPECT_EQ(cancelled.result, TransferResult::Failed);
    EXPECT_EQ(questions.Asked().size(), asked + 1); // the overwrite question only: a cancel says nothing
    EXPECT_EQ(cancelled.outcome.status, OutcomeStatus::Cancelled);
    EXPECT_FALSE(cancelled.outcome.HasText());
    EXPECT_EQ(Read("DEST/BIG.DAT"), "old");
    EXPECT_EQ(Entries("DEST"), std::vector<std::string>{"BIG.DAT"});
}

// A sparse file above 4 GB: the percentage is worked out in 64 bits. The copy is cancelled once
// some 80 MB went through, where 32-bit arithmetic would long have wrapped.
TEST_F(FileTransferTest, PercentageOfAFileAboveFourGigabytes) {
    const uint64_t size = 5'000'000'000ull;
    {
        Dir("SRC");
        const int fd = open((Root() / "SRC/HUGE.DAT").c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, off_t(size)), 0);
        close(fd);
    }
    Dir("DEST");
    const int cancelAt = 10000; // 10,000 blocks of 8193 bytes: 81,930,000 bytes
    progress.CancelAtPump(cancelAt);
    EXPECT_EQ(CopyDriveFile(questions, "a:\\SRC\\HUGE.DAT", "a:\\DEST\\HUGE.DAT").result,
              TransferResult::Failed);
    const std::vector<int16_t>& percents = progress.Opened().at(0).percents;
    ASSERT_FALSE(percents.empty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), int16_t(uint64_t(cancelAt) * kCopyBlock * 100 / size));
    EXPECT_EQ(percents.back(), 1);
    EXPECT_TRUE(Entries("DEST").empty());
}

TEST_F(FileTransferTest, MoveRenamesWithinTheFileSystem) {
    File("SRC/A.TXT", "data");
    File("DEST/A.TXT", "old");
    questions.Answer({true});
    EXPECT_EQ(MoveDriveFile(questions, "a:\\SRC\\A.TXT", "a:\\DEST\\A.TXT").result, TransferResult::Done);
    EXPECT_EQ(Read("DEST/A.TXT"), "data");
    EXPECT_FALSE(fs::exists(Root() / "SRC/A.TXT"));
    EXPECT_TRUE(progress.Opened().empty()); // a rename: no data copied
}

// A read-only source is copied but stays: its deletion is refused, and the user is told.
TEST_F(FileTransferTest, MoveOfASourceThatCannotBeDeleted) {
    File("SRC/RO.TXT", "data");
    Dir("DEST");
    fs::permissions(Root() / "SRC/RO.TXT",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const TransferReport kept = MoveDriveFile(questions, "a:\\SRC\\RO.TXT", "a:\\DEST\\RO.TXT");
    EXPECT_EQ(kept.result, TransferResult::SourceKept);
    EXPECT_EQ(kept.outcome.status, OutcomeStatus::Failed);
    EXPECT_EQ(kept.outcome.text, "Copy Complete, but delete of original failed");
    EXPECT_EQ(kept.outcome.caption, "Error");
    EXPECT_EQ(kept.outcome.tone, OutcomeTone::Error);
    EXPECT_TRUE(kept.outcome.beep);
    EXPECT_EQ(Read("DEST/RO.TXT"), "data");
    EXPECT_EQ(Read("SRC/RO.TXT"), "data");
}

// A move declined at the overwrite question leaves both files as they were, whether by DOS
// names or by real ones; and Delete and Rename of a file say "Unable to complete operation"
// when the disk refuses.
TEST_F(FileTransferTest, NoToOverwriteLeavesBothFiles) {
    File("SRC/A.TXT", "new");
    File("DEST/A.TXT", "old");
    File("SRC/Long Name.txt", "long new");
    File("DEST/Long Name.txt", "long old");
    questions.Answer({false, false});
    EXPECT_EQ(MoveDriveFile(questions, "a:\\SRC\\A.TXT", "a:\\DEST\\A.TXT").outcome.status,
              OutcomeStatus::Cancelled);
    const RealTransfer real{(Root() / "SRC/Long Name.txt").string(), (Root() / "DEST/Long Name.txt").string(),
                            "a:\\DEST\\Long Name.txt"};
    const TransferReport declined = MoveRealFile(questions, real);
    EXPECT_EQ(declined.result, TransferResult::Refused);
    EXPECT_EQ(declined.outcome.status, OutcomeStatus::Cancelled);
    ASSERT_EQ(questions.Asked().size(), 2u);
    EXPECT_EQ(questions.Asked()[1].text, "Overwrite existing a:\\DEST\\Long Name.txt");
    EXPECT_EQ(Read("SRC/A.TXT"), "new");
    EXPECT_EQ(Read("DEST/A.TXT"), "old");
    EXPECT_EQ(Read("SRC/Long Name.txt"), "long new");
    EXPECT_EQ(Read("DEST/Long Name.txt"), "long old");

    for (const Outcome& refused :
         {DeleteDriveFile("a:\\SRC\\NONE.TXT"), RenameDriveFile("a:\\SRC\\NONE.TXT", "a:\\SRC\\B.TXT")}) {
        EXPECT_EQ(refused.status, OutcomeStatus::Failed);
        EXPECT_EQ(refused.text, "Unable to complete operation");
        EXPECT_EQ(refused.caption, "Error");
        EXPECT_EQ(refused.tone, OutcomeTone::Error);
        EXPECT_TRUE(refused.beep);
    }
    EXPECT_TRUE(DeleteDriveFile("a:\\SRC\\A.TXT").Succeeded());
    EXPECT_FALSE(fs::exists(Root() / "SRC/A.TXT"));
    EXPECT_TRUE(messages.Boxes().empty());
    EXPECT_EQ(messages.Beeps(), 0);
}

} // namespace
} // namespace shelfmap
