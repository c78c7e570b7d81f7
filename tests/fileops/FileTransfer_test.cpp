// Copy and move of real files on a drive set up on a temporary directory: the questions, the
// refusals, an existing target that survives a failed or cancelled copy, the percentage of a large
// file, and a source that cannot be deleted after a move.
#include "fileops/FileTransfer.h"

#include "common/Progress.h"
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
        for (const auto& entry : fs::directory_iterator(Root() / relative)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    test::ScriptedMessages messages;
    test::InstallMessages installed{messages};
    test::ScriptedProgress progress;
};

TEST_F(FileTransferTest, CopiesAFileAndAnEmptyOne) {
    File("SRC/A.TXT", std::string(20000, 'a'));
    File("SRC/EMPTY.DAT");
    Dir("DEST");
    EXPECT_EQ(CopyDriveFile(nullptr, "a:\\SRC\\A.TXT", "a:\\DEST\\A.TXT"), TransferResult::Done);
    EXPECT_EQ(Read("DEST/A.TXT"), std::string(20000, 'a'));
    EXPECT_EQ(progress.Opened().at(0).titles, std::vector<std::string>{"Copying Data ..."});
    EXPECT_EQ(progress.Opened().at(0).redrawStep, 2);
    EXPECT_EQ(progress.Opened().at(0).percents.back(), 100);
    EXPECT_EQ(CopyDriveFile(nullptr, "a:\\SRC\\EMPTY.DAT", "a:\\DEST\\EMPTY.DAT"), TransferResult::Done);
    EXPECT_TRUE(fs::exists(Root() / "DEST/EMPTY.DAT"));
    EXPECT_EQ(fs::file_size(Root() / "DEST/EMPTY.DAT"), 0u);
    EXPECT_EQ(Entries("DEST"), (std::vector<std::string>{"A.TXT", "EMPTY.DAT"}));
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
        messages.Answer(IDOK);
        EXPECT_EQ(CopyDriveFile(nullptr, c.from, c.to), TransferResult::Refused) << c.to;
        EXPECT_EQ(messages.Boxes().back().text, "To and From are the same file!");
        EXPECT_EQ(messages.Boxes().back().style, MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(Read("SRC/A.TXT"), "keep");
    EXPECT_EQ(Read("SRC/My Notes.txt"), "keep");
}

TEST_F(FileTransferTest, OverwriteOnlyWhenTheUserSaysSo) {
    File("SRC/A.TXT", "new");
    File("DEST/A.TXT", "old");
    messages.Answer(IDNO);
    EXPECT_EQ(CopyDriveFile(nullptr, "a:\\SRC\\A.TXT", "a:\\DEST\\A.TXT"), TransferResult::Refused);
    EXPECT_EQ(messages.Boxes().back().text, "Overwrite existing a:\\DEST\\A.TXT");
    EXPECT_EQ(messages.Boxes().back().caption, "File Already Exists");
    EXPECT_EQ(messages.Boxes().back().style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(Read("DEST/A.TXT"), "old");
    messages.Answer(IDYES);
    EXPECT_EQ(CopyDriveFile(nullptr, "a:\\SRC\\A.TXT", "a:\\DEST\\A.TXT"), TransferResult::Done);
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
        messages.Answer({IDYES, IDOK});
        const TransferResult result = CopyDriveFile(nullptr, "a:\\SRC\\BIG.DAT", "a:\\DEST\\BIG.DAT");
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_EQ(result, TransferResult::Failed);
        EXPECT_EQ(messages.Boxes().back().text, "Copy Failed (Disk Write Protected or Full?)");
        EXPECT_EQ(messages.Boxes().back().style, MB_ICONSTOP);
    }
    EXPECT_EQ(Read("DEST/BIG.DAT"), "old");
    EXPECT_EQ(Entries("DEST"), std::vector<std::string>{"BIG.DAT"});

    const size_t boxes = messages.Boxes().size();
    progress.CancelAtPump(3);
    messages.Answer(IDYES);
    EXPECT_EQ(CopyDriveFile(nullptr, "a:\\SRC\\BIG.DAT", "a:\\DEST\\BIG.DAT"), TransferResult::Failed);
    EXPECT_EQ(messages.Boxes().size(), boxes + 1); // the overwrite question only: a cancel says nothing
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
    EXPECT_EQ(CopyDriveFile(nullptr, "a:\\SRC\\HUGE.DAT", "a:\\DEST\\HUGE.DAT"), TransferResult::Failed);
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
    messages.Answer(IDYES);
    EXPECT_EQ(MoveDriveFile(nullptr, "a:\\SRC\\A.TXT", "a:\\DEST\\A.TXT"), TransferResult::Done);
    EXPECT_EQ(Read("DEST/A.TXT"), "data");
    EXPECT_FALSE(fs::exists(Root() / "SRC/A.TXT"));
    EXPECT_TRUE(progress.Opened().empty()); // a rename: no data copied
}

// A read-only source is copied but stays: its deletion is refused, and the user is told.
TEST_F(FileTransferTest, MoveOfASourceThatCannotBeDeleted) {
    File("SRC/RO.TXT", "data");
    Dir("DEST");
    fs::permissions(Root() / "SRC/RO.TXT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    messages.Answer(IDOK);
    EXPECT_EQ(MoveDriveFile(nullptr, "a:\\SRC\\RO.TXT", "a:\\DEST\\RO.TXT"), TransferResult::SourceKept);
    EXPECT_EQ(messages.Boxes().back().text, "Copy Complete, but delete of original failed");
    EXPECT_EQ(messages.Boxes().back().caption, "Error");
    EXPECT_EQ(Read("DEST/RO.TXT"), "data");
    EXPECT_EQ(Read("SRC/RO.TXT"), "data");
}

} // namespace
} // namespace shelfmap
