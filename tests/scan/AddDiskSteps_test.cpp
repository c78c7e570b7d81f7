// The window-free steps of Add Disk and of the labelling batch and virus scan: volume names, the
// proposed label, the reporting mode, the label loop, duplicate labels, the command lines, and
// the sample SHELFDOS.BAT run on a directory-backed drive.
#include "scan/AddDiskSteps.h"
#include "scan/LabelAndScan.h"

#include "platform/DosDrives.h"
#include "platform/MountTable.h"
#include "platform/ProgramDirectory.h"
#include "support/ScriptedMessages.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;
using test::TempHome;

// The empty string is refused along with the dot, while case does not matter: "disk12" is as legal
// as "MY DISK".
TEST(VolumeName, LegalAndIllegal) {
    struct Case {
        const char* name;
        bool legal;
    };
    const Case cases[] = {
        {"MY DISK", true}, {"disk12", true}, {"A", true}, {"", false}, {"MY.DISK", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLegalVolumeName(c.name), c.legal) << c.name;
    // Each character is set into the otherwise legal name "ABC", so a refusal can only come from
    // that character. The range-for keeps the temporary string alive until the loop ends.
    for (char bad : std::string("&*+,./:;<=>?[\\]|"))
        EXPECT_FALSE(IsLegalVolumeName(std::string("AB") + bad + "C")) << bad;
}

TEST(ProposedLabel, DiskAndNumberWithoutLeadingZeros) {
    EXPECT_EQ(ProposedLabel(12), "DISK12");
    EXPECT_EQ(ProposedLabel(1), "DISK1");
    EXPECT_EQ(CatalogedText(12), "Disk 12 cataloged");
}

TEST(ReportingMode, QuietByModeAndDrive) {
    struct Case {
        bool verbose, quiet, autoMode;
        const char* drive;
        bool expectQuiet;
    };
    // Automatic mode picks by drive: "a:" and "b:" report in full and "c:" is quiet. "B:" shows
    // that the letter's case does not count.
    const Case cases[] = {
        {true, false, false, "c:", false}, {false, true, false, "a:", true},
        {false, false, true, "a:", false}, {false, false, true, "b:", false},
        {false, false, true, "c:", true},  {false, false, true, "B:", false},
    };
    for (const Case& c : cases) {
        // A new block for each case with all three switches written, so neither defaults nor the
        // previous case can decide the result.
        OptionBlock options;
        options.reportVerbose = c.verbose;
        options.reportQuiet = c.quiet;
        options.reportAuto = c.autoMode;
        EXPECT_EQ(ChooseQuiet(options, c.drive), c.expectQuiet)
            << c.drive << c.verbose << c.quiet << c.autoMode;
    }
}

// Only a drive that stands for "/" (by any spelling) is the whole system.
TEST(WholeSystem, OnlyTheRootOfTheSystem) {
    const fs::path folder = test::TempHome::MakeDir("stick");
    // Drive a is a plain folder, c is the root itself, d reaches the root only once ".." is
    // resolved, and e names a folder that was never created.
    UseDriveTable({Drive{'a', folder, "", false}, Drive{'c', "/", "", true}, Drive{'d', "/usr/..", "", false},
                   Drive{'e', folder / "gone", "", false}});
    // An empty optional means the drive is not the whole system, which is different from a drive
    // with 0 bytes in use.
    EXPECT_FALSE(WholeSystemUsedBytes('a'));
    EXPECT_TRUE(MayPreselectDrive('a'));
    for (const char letter : {'c', 'd'}) {
        const std::optional<int64_t> used = WholeSystemUsedBytes(letter);
        ASSERT_TRUE(used) << letter;
        EXPECT_GT(*used, 0) << letter;
        EXPECT_FALSE(MayPreselectDrive(letter)) << letter;
    }
    EXPECT_FALSE(WholeSystemUsedBytes('e')); // a missing folder is no root
    EXPECT_FALSE(WholeSystemUsedBytes('z')); // no such drive
    // A letter without a drive may not be preselected either, so this answer is not just the
    // opposite of WholeSystemUsedBytes having no value.
    EXPECT_FALSE(MayPreselectDrive('z'));
}

TEST(WholeSystem, QuestionGivesTheSpaceInUse) {
    // One GB is 10^9 bytes here, so 1234567890 gives "1.2". Below 10 GB one decimal is shown and
    // from there on none: 9949999999 gives "9.9", but 10000000000 gives "10" and not "10.0".
    const struct {
        int64_t bytes;
        const char* amount;
    } cases[] = {
        {0, "0.0"}, {1234567890, "1.2"}, {9949999999, "9.9"}, {10000000000, "10"}, {863456789012, "863"}};
    for (const auto& c : cases)
        EXPECT_EQ(WholeSystemQuestion(c.bytes),
                  std::string("This will catalogue the whole system (") + c.amount + " GB used). Continue?");
}

TEST(LabelBatch, CommandLineKeepsDriveAndLabelOneWord) {
    EXPECT_EQ(LabelBatchCommand("a:", "DISK12").Text(), "SHELFDOS.BAT LABEL a:DISK12");
    // Words() is what keeps a label with a blank in one argument; splitting the plain text at
    // blanks would tear "a:MY DISK" in two.
    const auto words = LabelBatchCommand("a:", "MY DISK").Words();
    EXPECT_EQ(words, (std::vector<std::string>{"SHELFDOS.BAT", "LABEL", "a:MY DISK"}));
    // At most 81 characters in all.
    EXPECT_EQ(LabelBatchCommand("a:", std::string(100, 'X')).Text().size(), kLabelCommandMax);
}

TEST(VirusScan, FirstPercentDReplacedByTheDrive) {
    struct Case {
        const char* setting;
        const char* text;
    };
    // A setting without %d is run as written, the drive is not appended to it; a second %d stays
    // in the text untouched.
    const Case cases[] = {
        {"SCAN.EXE %d /NOMEM", "SCAN.EXE b: /NOMEM"},
        {"SCAN.EXE /ALL", "SCAN.EXE /ALL"},
        {"SCAN.EXE %d %d", "SCAN.EXE b: %d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirusScanCommandLine(c.setting, "b:").Text(), c.text) << c.setting;
    // "b:" stays one word even inside a template word.
    EXPECT_EQ(VirusScanCommandLine("scan --drive=%d", "b:").Words(),
              (std::vector<std::string>{"scan", "--drive=b:"}));
}

TEST(VirusScan, OffRunsNothingDefaultReportsTheFailedStart) {
    test::ScriptedMessages messages;
    // Declared after messages and so destroyed before it, which keeps the object it was given
    // alive for as long as it is installed.
    test::InstallMessages install(messages);
    OptionBlock options;
    int repaints = 0;
    // With the scan switched off the result is still a success, and the repaint callback is not
    // called.
    EXPECT_TRUE(RunVirusScan("a:", options, [&] { ++repaints; }).Succeeded());
    EXPECT_EQ(repaints, 0);
    options.virusScan = true; // no ExSCAN key: "*"
    const Outcome failed = RunVirusScan("a:", options, [&] { ++repaints; });
    EXPECT_EQ(failed.status, OutcomeStatus::Failed);
    EXPECT_NE(failed.text.find("Utility execution failed code"), std::string::npos);
    // The repaint is due even though the utility could not be started.
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(messages.Boxes().empty()); // the caller shows it
}

// --- the label loop on a directory-backed drive ----------------------------------------------

class LabelLoop : public ::testing::Test, public LabelQuestions {
protected:
    // The fixture puts drive a: on a temporary folder and is itself the LabelQuestions that
    // SettleLabel asks. The two system places point at names this fixture does not create, which
    // keeps the machine's own mounts and labels out of the result.
    void SetUp() override {
        saved_ = SystemPlacesInUse();
        SystemPlacesInUse().mountTable = TempHome::Path() / "no-mounts";
        SystemPlacesInUse().labelDirectory = TempHome::Path() / "no-labels";
        root_ = TempHome::MakeDir("disk");
        WriteDrives("");
    }
    // Places and drive table are shared by the whole process, so both are put back or emptied for
    // the tests that follow.
    void TearDown() override {
        SystemPlacesInUse() = saved_;
        UseDriveTable({});
    }
    // Writes the settings anew with drive a: and, unless it is empty, its label. The stream is
    // closed before ReloadDrives because the text may sit in its buffer until then.
    void WriteDrives(const std::string& label) {
        std::ofstream ini(SettingsFilePath(), std::ios::trunc);
        ini << "[Drives]\na=" << root_.string() << "\n";
        if (!label.empty()) ini << "aLabel=" << label << "\n";
        ini.close();
        ReloadDrives();
        DosChangeDriveAndDirectory("a:\\");
    }
    // The 7 is the disk number that the proposed label is made from, hence "DISK7" in the tests
    // below.
    std::optional<std::string> Settle(bool permit) { return SettleLabel("a:", permit, 7, *this); }

    Answer AskLabel(const std::string& proposed, std::string& label) override {
        asked.push_back(proposed);
        // A question beyond the script fails the test and answers Cancel, which ends the label
        // loop; another Yes could keep it asking forever.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected LabelDialog";
            return Answer::Cancel;
        }
        // The pair is copied, not bound by reference, since the erase on the next line destroys
        // the front element.
        const auto [answer, text] = answers.front();
        answers.erase(answers.begin());
        label = text;
        return answer;
    }
    // Without a hook the answer is to give up, so a test that expects no retry cannot hang on a
    // disk that stays unreadable.
    bool RetryAfterReadError() override {
        ++readErrors;
        if (onReadError) return onReadError();
        return false;
    }
    // Plays the labelling batch: the label goes into the settings and the drives are reloaded, so
    // the loop's next read finds it. With labelWorks off the call is only noted and the disk stays
    // unlabelled.
    void LabelDisk(const std::string& drive, const std::string& label) override {
        batches.push_back(drive + label);
        if (labelWorks) WriteDrives(label);
    }

    fs::path root_;
    SystemPlaces saved_;
    std::vector<std::pair<Answer, std::string>> answers;
    std::vector<std::string> asked, batches;
    int readErrors = 0;
    bool labelWorks = true;
    std::function<bool()> onReadError;
};

TEST_F(LabelLoop, LabelledDiskTakesItsLabel) {
    WriteDrives("BACKUP");
    EXPECT_EQ(Settle(false), "BACKUP");
    EXPECT_TRUE(asked.empty());
}

TEST_F(LabelLoop, UnlabelledWithPermitIsUnlabelled) {
    EXPECT_EQ(Settle(true), "[UnLabelled]");
    EXPECT_TRUE(asked.empty());
}

// The first read finds no label, the question proposes DISK7, Yes with "MINE" runs the batch, and
// the second read returns "MINE". The result comes from the disk and not straight from the answer.
TEST_F(LabelLoop, QueryYesLabelsTheDiskAndReadsItAgain) {
    answers = {{Answer::Yes, "MINE"}};
    EXPECT_EQ(Settle(false), "MINE");
    EXPECT_EQ(asked, std::vector<std::string>{"DISK7"});
    EXPECT_EQ(batches, std::vector<std::string>{"a:MINE"});
}

// The first Yes changes nothing on the disk, so the question comes a second time, and only the No
// ends the loop.
TEST_F(LabelLoop, QueryAsksAgainWhileTheBatchLeavesTheDiskUnlabelled) {
    labelWorks = false;
    answers = {{Answer::Yes, "MINE"}, {Answer::No, ""}};
    EXPECT_EQ(Settle(false), "[UnLabelled]");
    EXPECT_EQ(asked.size(), 2u);
}

// No goes on with the unlabelled name, while Cancel gives no value at all, so a caller must keep
// the two apart.
TEST_F(LabelLoop, QueryNoAndCancel) {
    answers = {{Answer::No, ""}};
    EXPECT_EQ(Settle(false), "[UnLabelled]");
    answers = {{Answer::Cancel, ""}};
    EXPECT_EQ(Settle(false), std::nullopt);
}

TEST_F(LabelLoop, ReadErrorRetriesUntilCancel) {
    // With the drive's folder gone the label read fails, which is a different case from a readable
    // disk without a label.
    fs::remove_all(root_);
    EXPECT_EQ(Settle(true), std::nullopt);
    EXPECT_EQ(readErrors, 1);
    // Retry after the disk came back reads it.
    onReadError = [this] {
        fs::create_directories(root_);
        return true;
    };
    fs::remove_all(root_);
    EXPECT_EQ(Settle(true), "[UnLabelled]");
    // The count is not reset between the two halves: one error from the cancelled run and one from
    // the run that recovered.
    EXPECT_EQ(readErrors, 2);
}

TEST_F(LabelLoop, SampleBatchLabelsADirectoryDrive) {
    // copy_file fails if the target exists, so the program directory must not hold a batch of this
    // name yet.
    fs::copy_file(test::SourcePath("examples/SHELFDOS.BAT"), ProgramDirectory() / "SHELFDOS.BAT");
    EXPECT_TRUE(RunLabelBatch("a:", "MY DISK").Succeeded());
    ReloadDrives();
    std::string label;
    ASSERT_EQ(DosGetVolumeLabel('a', label), 0);
    EXPECT_EQ(label, "MY DISK");
    // Labelling again replaces the entry.
    RunLabelBatch("a:", "OTHER");
    ReloadDrives();
    // ASSERT, because label still holds "MY DISK" from the first call and a failed read would
    // leave the comparison below without meaning.
    ASSERT_EQ(DosGetVolumeLabel('a', label), 0);
    EXPECT_EQ(label, "OTHER");
}

TEST(DuplicateLabel, ExactMatchOnlyAndNeverUnlabelled) {
    Catalog catalog;
    for (const char* label : {"BACKUP", "[UnLabelled]"}) {
        // The tail record is filled in first and only then taken in by AppendVolume, which leaves
        // a new tail for the next round.
        VolumeRecord* volume = catalog.VolumeTail();
        SetField(volume->label, label);
        volume->number = catalog.nextVolumeNumber++;
        catalog.AppendVolume();
    }
    EXPECT_NE(FindDuplicateLabel(catalog, "BACKUP"), nullptr);
    EXPECT_EQ(FindDuplicateLabel(catalog, "backup"), nullptr);
    // This text is in the catalogue letter for letter and still does not count, so several
    // unlabelled disks can stand side by side.
    EXPECT_EQ(FindDuplicateLabel(catalog, "[UnLabelled]"), nullptr);
}

} // namespace
} // namespace shelfmap
