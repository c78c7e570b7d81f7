/*
 * Checks the three outcomes of reading a volume label: labelled, unlabelled and a read error with
 * its code. ReadVolumeLabel takes no argument, so each test first sets up drive a: for it to read.
 */
#include "scan/VolumeLabel.h"

#include "platform/DosErrors.h"
#include "scan/ScanFixture.h"

namespace shelfmap::test {
namespace {

using State = VolumeLabelResult::State;

class ReadLabel : public ScanTest {};

TEST_F(ReadLabel, TheLabelComesBackWithoutTheDotDosPutsInIt) {
    struct Case {
        const char* driveLabel;
        const char* label;
    };
    // The last case also pins the change to upper case: "Disk 12" comes back as "DISK 12".
    const Case cases[] = {
        {"BACKUPDISK1", "BACKUPDISK1"}, // eleven characters: BACKUPDI.SK1 from DOS
        {"MY_BACKUP", "MY_BACKUP"},     // MY_BACKU.P
        {"WORK", "WORK"},               // no dot: unchanged
        {"Disk 12", "DISK 12"},
    };
    for (const Case& c : cases) {
        UseLabel(c.driveLabel);
        const VolumeLabelResult result = ReadVolumeLabel();
        EXPECT_EQ(result.state, State::Labelled) << c.driveLabel;
        EXPECT_EQ(result.label, c.label);
    }
}

TEST_F(ReadLabel, AnUnlabelledDiskIsNoError) {
    UseLabel("");
    // With an ordinary file in the root, the result must still be Unlabelled.
    File("some.txt");
    EXPECT_EQ(ReadVolumeLabel().state, State::Unlabelled);
}

TEST_F(ReadLabel, TheRootsLabelIsReadFromASubdirectoryToo) {
    UseLabel("ARCHIVE");
    Dir("SUB");
    // Relative to the root, which UseLabel has made the current directory.
    ASSERT_EQ(DosChangeDirectory("SUB"), 0);
    EXPECT_EQ(ReadVolumeLabel().label, "ARCHIVE");
}

TEST_F(ReadLabel, ADriveThatCannotBeReadGivesItsErrorCode) {
    // UseLabel would put a: on the existing Root(), so the table is set directly, with a folder
    // that was never created.
    UseDriveTable({Drive{'a', Root() / "not-plugged-in", "STICK", false}});
    const VolumeLabelResult result = ReadVolumeLabel();
    EXPECT_EQ(result.state, State::ReadError);
    EXPECT_EQ(result.error, kDosPathNotFound);
}

} // namespace
} // namespace shelfmap::test
