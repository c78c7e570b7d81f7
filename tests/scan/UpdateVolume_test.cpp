// Update Disk's catalogue step on a drive set up on a temporary tree: the volume's records are
// replaced only after a complete walk, and it keeps its number and comment.
#include "scan/UpdateVolume.h"

#include "catalog/CatalogTestUtil.h"
#include "catalog/VolumeMaintenance.h"
#include "scan/ScanFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

class UpdateVolumeTest : public test::ScanTest {
protected:
    void SetUp() override {
        ScanTest::SetUp();
        File("OLD.TXT", "old");
        File("DOCS/NOTES.TXT", "notes");
        UseLabel("WORK");
        test::AddVolume(catalog, 1, "OTHER");
        test::AddFile(catalog, 1, "KEEP.TXT", nullptr);
        VolumeScan scan = Scan();
        ASSERT_EQ(CatalogVolume(scan, "WORK", 5), 5);
        test::AddComment(catalog, catalog.FindVolume(5), "Work disk");
        catalog.modified = false;
        volumeList.added.clear();
    }

    // Each record as "volume NAME", in catalog order.
    std::vector<std::string> Records() const {
        std::vector<std::string> records;
        for (const FileRecord& f : catalog.Files())
            records.push_back(std::to_string(f.volume) + " " + FieldText(f.name));
        return records;
    }
};

TEST_F(UpdateVolumeTest, ACompleteWalkReplacesTheRecordsAndKeepsNumberAndComment) {
    // A comment longer than its record's 30 bytes stays whole too.
    const std::string longComment = "Arbeitsplatte B\u00fcro \u00e4\u00f6\u00fc \u00df \u00e9\u00e8";
    ASSERT_TRUE(SetVolumeComment(catalog, *catalog.FindVolume(5), longComment));
    catalog.modified = false;
    std::filesystem::remove(Root() / "OLD.TXT");
    File("NEW.TXT", "new");
    VolumeScan scan = Scan();
    EXPECT_EQ(UpdateVolume(scan, "WORK", 5), UpdateOutcome::Updated);

    std::vector<std::string> records = Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front(), "1 KEEP.TXT");
    std::sort(records.begin() + 1, records.end());
    EXPECT_EQ(records, (std::vector<std::string>{"1 KEEP.TXT", "5 DOCS", "5 NEW.TXT", "5 NOTES.TXT"}));
    const VolumeRecord* volume = catalog.FindVolume(5);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(FieldText(volume->label), "WORK");
    ASSERT_NE(volume->comment, nullptr);
    EXPECT_EQ(catalog.Extensions().RealComment(*volume), longComment);
    EXPECT_EQ(volume->comment->volumeId, volume->id);
    EXPECT_EQ(volumeList.added, std::vector<VolumeRecord*>{catalog.FindVolume(5)});
    EXPECT_TRUE(catalog.modified);
}

// The drive's root goes away while it is the current directory: its listing breaks off, and
// the old records must all stay.
// The real names and sizes of the new walk come into the catalog with its records.
TEST_F(UpdateVolumeTest, RealNamesAndSizesComeWithTheNewRecords) {
    File("photos of summer/holiday-2019.jpeg", "jpeg");
    VolumeScan scan = Scan();
    ASSERT_EQ(UpdateVolume(scan, "WORK", 5), UpdateOutcome::Updated);
    std::vector<std::string> realNames;
    for (const FileRecord& f : catalog.Files())
        if (f.volume == 5) realNames.push_back(catalog.Extensions().RealName(f));
    std::sort(realNames.begin(), realNames.end());
    EXPECT_EQ(realNames, (std::vector<std::string>{"DOCS", "NOTES.TXT", "OLD.TXT", "holiday-2019.jpeg",
                                                   "photos of summer"}));
    for (const FileRecord& f : catalog.Files()) {
        if (catalog.Extensions().RealName(f) == "holiday-2019.jpeg") {
            EXPECT_EQ(catalog.Extensions().RealSize(f), 4);
        }
    }
}

TEST_F(UpdateVolumeTest, AWalkThatBreaksOffLeavesEveryOldRecord) {
    const std::vector<std::string> before = Records();
    const uint32_t id = catalog.FindVolume(5)->id;
    std::filesystem::remove_all(Root());
    VolumeScan scan = Scan();
    EXPECT_EQ(UpdateVolume(scan, "WORK", 5), UpdateOutcome::Incomplete);
    EXPECT_EQ(Records(), before);
    ASSERT_NE(catalog.FindVolume(5), nullptr);
    EXPECT_EQ(catalog.FindVolume(5)->id, id);
    EXPECT_EQ(FieldText(catalog.FindVolume(5)->comment->text), "Work disk");
    EXPECT_TRUE(volumeList.added.empty());
    EXPECT_FALSE(catalog.modified);
}

// A walk the user stops leaves the volume as it was, like one that breaks off.
TEST_F(UpdateVolumeTest, AStoppedWalkLeavesEveryOldRecord) {
    const std::vector<std::string> before = Records();
    const uint32_t id = catalog.FindVolume(5)->id;
    File("NEW.TXT", "new");
    status.ticks = 0;
    status.onTick = [this] { status.stopRequested = status.ticks == 2; };
    VolumeScan scan = Scan();
    EXPECT_EQ(UpdateVolume(scan, "WORK", 5), UpdateOutcome::Stopped);
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(catalog.FindVolume(5)->id, id);
    EXPECT_TRUE(volumeList.added.empty());
    EXPECT_FALSE(catalog.modified);
}

TEST_F(UpdateVolumeTest, NoSuchVolumeChangesNothing) {
    const std::vector<std::string> before = Records();
    VolumeScan scan = Scan();
    EXPECT_EQ(UpdateVolume(scan, "WORK", 6), UpdateOutcome::NoSuchVolume);
    EXPECT_EQ(Records(), before);
    EXPECT_FALSE(catalog.modified);
}

} // namespace
} // namespace shelfmap
