// Folders set up as drives from the program: the letter they get, the "Mounted=1" entry that
// keeps the mounted file systems next to them, and the cases that write nothing.
#include "platform/DriveTable.h"

#include "platform/MountTable.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramDirectory.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace shelfmap {
namespace {

std::string Letters(const DriveTable& table) {
    std::string letters;
    for (const Drive& drive : table)
        letters += drive.letter;
    return letters;
}

// Writes a blank after each drive, the last one included, so expected strings end in a blank and
// two results can be joined by plain concatenation.
std::string Roots(const DriveTable& table) {
    std::string roots;
    for (const Drive& drive : table)
        roots += std::string(1, drive.letter) + "=" + drive.root.string() + " ";
    return roots;
}

const std::string kMounts = "/dev/vda1 / ext4 rw 0 0\n"
                            "/dev/sdb1 /media/me/STICK vfat rw 0 0\n"
                            "/dev/sr0 /mnt/cdrom iso9660 ro 0 0\n";

// The machine's mount table for one test.
class MountTableScope {
public:
    // The places are copied in the initialiser, before the body changes them. Restoring in the
    // destructor also covers a test that a failed ASSERT leaves early.
    explicit MountTableScope(const std::string& text) : saved_(SystemPlacesInUse()) {
        const auto file = test::TempHome::Path() / "mounts";
        std::ofstream(file) << text;
        SystemPlacesInUse().mountTable = file;
    }
    ~MountTableScope() { SystemPlacesInUse() = saved_; }

private:
    SystemPlaces saved_;
};

// Returns an empty string when the settings file can't be opened.
std::string SettingsText() {
    std::ifstream in(SettingsFilePath());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TakenCase {
    // Letters already in use, written together without separators, such as "ab".
    const char* taken;
    const char* roots;
};

TEST(FolderDrive, MountedFileSystemsGoAroundTakenLetters) {
    // The root is placed first, on c if that is free and otherwise on the first free letter. With
    // c taken it gets a, and the other two go on with b and d. With a to y taken, z goes to the
    // root and the other mounts get no letter; with all 26 taken the table is empty.
    const TakenCase cases[] = {
        {"", "a=/media/me/STICK b=/mnt/cdrom c=/ "},
        {"c", "a=/ b=/media/me/STICK d=/mnt/cdrom "},
        {"ab", "c=/ d=/media/me/STICK e=/mnt/cdrom "},
        {"abcdefghijklmnopqrstuvwxy", "z=/ "},
        {"abcdefghijklmnopqrstuvwxyz", ""},
    };
    for (const TakenCase& c : cases)
        EXPECT_EQ(Roots(DrivesFromMountTable(kMounts, c.taken)), c.roots) << "taken: " << c.taken;
}

TEST(FolderDrive, MountedEntryMustBeOne) {
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // Blanks around key and value and the case of the key do not matter, but the value has to be
    // exactly 1. When the key appears twice, the later entry decides.
    const std::pair<Entries, bool> cases[] = {
        {{}, false},
        {{{"a", "/x"}}, false},
        {{{"Mounted", "1"}}, true},
        {{{" mounted ", " 1 "}}, true},
        {{{"Mounted", "0"}}, false},
        {{{"Mounted", "yes"}}, false},
        {{{"Mounted", "1"}, {"Mounted", "0"}}, false},
    };
    for (const auto& [entries, offered] : cases)
        EXPECT_EQ(OffersMountedDrives(entries), offered);
}

TEST(FolderDrive, EntriesWithMountedKeepTheirLettersAndTheMountsFillTheRest) {
    const MountTableScope mounts(kMounts);
    const auto dir = test::TempHome::MakeDir("disk12");
    ASSERT_TRUE(WritePrivateProfileString("Drives", "b", dir.string(), SettingsFilePath()));
    // Without the Mounted entry, a single valid drive entry is enough to keep the mounted file
    // systems out.
    EXPECT_EQ(Letters(ReadDriveTable()), "b");
    ASSERT_TRUE(WritePrivateProfileString("Drives", "Mounted", "1", SettingsFilePath()));
    // The entry holds b, the root still gets c, and the two other mounts go around them to a and
    // d.
    EXPECT_EQ(Roots(ReadDriveTable()), "a=/media/me/STICK b=" + dir.string() + " c=/ d=/mnt/cdrom ");
}

TEST(FolderDrive, FirstFolderKeepsTheMountedDrivesAndTakesTheNextLetter) {
    const MountTableScope mounts(kMounts);
    // There are no entries yet, so this table comes from the mounts alone. Writing a first entry
    // would end that fallback and drop a, b and c; the Mounted entry checked below is what keeps
    // them.
    const DriveTable before = ReadDriveTable();
    ASSERT_EQ(Letters(before), "abc");
    const auto dir = test::TempHome::MakeDir("disk12");
    const FolderDrive added = AddFolderAsDrive(dir, before);
    EXPECT_EQ(added.outcome, FolderDrive::Outcome::Added);
    EXPECT_EQ(added.letter, 'd');
    EXPECT_EQ(Roots(ReadDriveTable()), Roots(before) + "d=" + dir.string() + " ");
    EXPECT_EQ(GetPrivateProfileString("Drives", "Mounted", "", SettingsFilePath()), "1");

    const auto second = test::TempHome::MakeDir("disk13");
    // The table is read again because the letter is chosen from the table passed in. With the old
    // one, d would still look free.
    const FolderDrive next = AddFolderAsDrive(second, ReadDriveTable());
    EXPECT_EQ(next.letter, 'e');
    EXPECT_EQ(Letters(ReadDriveTable()), "abcde");
}

TEST(FolderDrive, FolderNextToUserEntriesAddsNoMountedEntry) {
    const MountTableScope mounts(kMounts);
    const auto a = test::TempHome::MakeDir("a");
    ASSERT_TRUE(WritePrivateProfileString("Drives", "a", a.string(), SettingsFilePath()));
    const auto dir = test::TempHome::MakeDir("disk12");
    // The user's own entry already keeps the mounts out, so the table holds just a and the folder
    // gets b. Adding Mounted here would bring in drives the user did not have before.
    const FolderDrive added = AddFolderAsDrive(dir, ReadDriveTable());
    EXPECT_EQ(added.letter, 'b');
    EXPECT_FALSE(HasPrivateProfileKey("Drives", "Mounted", SettingsFilePath()));
    EXPECT_EQ(Letters(ReadDriveTable()), "ab");
}

TEST(FolderDrive, FolderThatIsADriveAlreadyWritesNothing) {
    const auto dir = test::TempHome::MakeDir("disk12");
    ASSERT_TRUE(WritePrivateProfileString("Drives", "k", dir.string(), SettingsFilePath()));
    const std::string settings = SettingsText();
    // Four spellings of one folder: as it is, with a trailing slash, through "." and through "..".
    // Comparing the path text alone would miss the last three and give the folder a second letter.
    for (const std::filesystem::path& same : {dir, dir / "", dir / ".", dir / ".." / "disk12"}) {
        const FolderDrive found = AddFolderAsDrive(same, ReadDriveTable());
        EXPECT_EQ(found.outcome, FolderDrive::Outcome::Existing) << same;
        EXPECT_EQ(found.letter, 'k') << same;
    }
    EXPECT_EQ(SettingsText(), settings);
}

TEST(FolderDrive, NoLetterLeftOrNoFolderWritesNothing) {
    DriveTable full;
    // Fills all 26 letters with a root different from the folder added below, so the result is
    // NoLetter and not Existing.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        full.push_back(Drive{letter, "/nowhere", {}, false});
    const auto dir = test::TempHome::MakeDir("disk12");
    EXPECT_EQ(AddFolderAsDrive(dir, full).outcome, FolderDrive::Outcome::NoLetter);
    // The empty table leaves every letter free, so this refusal and the next come from the folder
    // itself: one path is relative, the other doesn't exist.
    EXPECT_EQ(AddFolderAsDrive("relative/dir", {}).outcome, FolderDrive::Outcome::NotWritten);
    EXPECT_EQ(AddFolderAsDrive(dir / "missing", {}).outcome, FolderDrive::Outcome::NotWritten);
    // Holds only if none of the three calls created the file, even an empty one.
    EXPECT_FALSE(std::filesystem::exists(SettingsFilePath()));
}

} // namespace
} // namespace shelfmap
