// Delete, Renumber and Modify Comment on a catalog of three volumes, one with a directory, an
// archive with members and a comment.
#include "catalog/VolumeMaintenance.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace shelfmap {
namespace {
using test::AddComment;
using test::AddFile;
using test::AddVolume;

// Each file's name with the number of its volume, in catalog order.
std::vector<std::pair<std::string, uint16_t>> FileVolumes(const Catalog& cat) {
    std::vector<std::pair<std::string, uint16_t>> files;
    for (const FileRecord& f : cat.Files())
        files.emplace_back(FieldText(f.name), f.volume);
    return files;
}

// The numbers in catalog order, so one comparison shows both which volumes are left and that they
// kept their places.
std::vector<uint16_t> VolumeNumbers(const Catalog& cat) {
    std::vector<uint16_t> numbers;
    for (const VolumeRecord& v : cat.Volumes())
        numbers.push_back(v.number);
    return numbers;
}

// Walks the catalog's own comment list, not the pointers of the volumes, so a comment record left
// behind by a deleted volume would be seen.
std::vector<std::string> CommentTexts(const Catalog& cat) {
    std::vector<std::string> texts;
    for (const CommentRecord& c : cat.Comments())
        texts.push_back(FieldText(c.text));
    return texts;
}

// GoogleTest builds a new fixture for each test, so every test starts from the same three volumes
// and may change them freely.
class VolumeMaintenance : public ::testing::Test {
protected:
    void SetUp() override {
        AddVolume(cat, 1, "ONE");
        work = AddVolume(cat, 2, "WORK");
        AddVolume(cat, 3, "THREE");
        AddComment(cat, work, "Work disk");
        AddFile(cat, 1, "A.TXT", nullptr);
        FileRecord* docs = AddFile(cat, 2, "DOCS", nullptr, FileKind::Directory);
        // The archive lies in DOCS and the member in the archive, so an operation on volume 2 has
        // to reach records three levels deep.
        FileRecord* zip = AddFile(cat, 2, "PKG.ZIP", docs, FileKind::ZipArchive, 232);
        AddFile(cat, 2, "MEMBER.TXT", zip, FileKind::File, 300);
        AddFile(cat, 3, "C.TXT", nullptr);
        // Done after the last volume is added: the highest number is 3, so the next is 4. The
        // modified flag is cleared last, so that a true seen in a test comes from the operation
        // under test.
        cat.RecomputeNextVolumeNumber();
        cat.modified = false;
    }

    Catalog cat;
    VolumeRecord* work = nullptr;
};

TEST_F(VolumeMaintenance, DeleteRemovesFilesMembersAndComment) {
    ASSERT_TRUE(DeleteCatalogVolume(cat, 2));
    EXPECT_EQ(VolumeNumbers(cat), (std::vector<uint16_t>{1, 3}));
    // Three of the five file records belonged to volume 2. Those of its neighbours stay, in their
    // old order.
    EXPECT_EQ(FileVolumes(cat), (std::vector<std::pair<std::string, uint16_t>>{{"A.TXT", 1}, {"C.TXT", 3}}));
    EXPECT_TRUE(CommentTexts(cat).empty());
    EXPECT_TRUE(cat.modified);
}

TEST_F(VolumeMaintenance, DeletingTheHighestNumberGivesItBackAsNext) {
    ASSERT_EQ(cat.nextVolumeNumber, 4);
    ASSERT_TRUE(DeleteCatalogVolume(cat, 3));
    // The next number is worked out again from what is left: the highest is now 2.
    EXPECT_EQ(cat.nextVolumeNumber, 3);
}

TEST_F(VolumeMaintenance, DeleteOfNoSuchVolumeChangesNothing) {
    EXPECT_FALSE(DeleteCatalogVolume(cat, 7));
    EXPECT_EQ(VolumeNumbers(cat), (std::vector<uint16_t>{1, 2, 3}));
    EXPECT_EQ(cat.fileCount, 5u);
    EXPECT_FALSE(cat.modified);
}

TEST_F(VolumeMaintenance, RenumberMovesEveryFileAndMemberAndKeepsTheComment) {
    // 9999 is the highest number accepted; RenumberRefusals shows 10000 turned down.
    ASSERT_EQ(RenumberCatalogVolume(cat, 2, 9999), RenumberResult::Renumbered);
    // The volume keeps its place between 1 and 3; the list isn't sorted by the new number.
    EXPECT_EQ(VolumeNumbers(cat), (std::vector<uint16_t>{1, 9999, 3}));
    EXPECT_EQ(FileVolumes(cat),
              (std::vector<std::pair<std::string, uint16_t>>{
                  {"A.TXT", 1}, {"DOCS", 9999}, {"PKG.ZIP", 9999}, {"MEMBER.TXT", 9999}, {"C.TXT", 3}}));
    ASSERT_NE(work->comment, nullptr);
    EXPECT_EQ(FieldText(work->comment->text), "Work disk");
    EXPECT_EQ(cat.nextVolumeNumber, 10000);
    EXPECT_TRUE(cat.modified);
}

TEST_F(VolumeMaintenance, RenumberRefusals) {
    const struct {
        uint16_t from;
        uint16_t to;
        RenumberResult result;
    } cases[] = {
        {7, 5, RenumberResult::NoSuchVolume},
        {2, 2, RenumberResult::NumberInUse}, // its own number too
        {2, 3, RenumberResult::NumberInUse},
        {2, 0, RenumberResult::NumberOutOfRange},
        {2, 10000, RenumberResult::NumberOutOfRange},
    };
    // All cases run on one catalog. That works because a refusal changes nothing, which the checks
    // after each case confirm, so the next one starts from the same state.
    for (const auto& c : cases) {
        EXPECT_EQ(RenumberCatalogVolume(cat, c.from, c.to), c.result) << c.from << " to " << c.to;
        EXPECT_EQ(VolumeNumbers(cat), (std::vector<uint16_t>{1, 2, 3}));
        // Entry 1 is DOCS, the first file record of volume 2.
        EXPECT_EQ(FileVolumes(cat)[1].second, 2);
        EXPECT_FALSE(cat.modified) << c.from << " to " << c.to;
    }
}

TEST_F(VolumeMaintenance, CommentIsSetReplacedAndRemoved) {
    VolumeRecord* one = cat.FindVolume(1);
    // Thirty characters is the longest comment taken, and it must come back uncut.
    const std::string thirty(30, 'x');
    ASSERT_TRUE(SetVolumeComment(cat, *one, thirty));
    EXPECT_TRUE(cat.modified);
    ASSERT_NE(one->comment, nullptr);
    EXPECT_EQ(FieldText(one->comment->text), thirty);

    ASSERT_TRUE(SetVolumeComment(cat, *work, "Other"));
    // The comments stand in the order they were created, not by volume: the one of volume 2 comes
    // from SetUp. Replacing its text leaves it in its place.
    EXPECT_EQ(CommentTexts(cat), (std::vector<std::string>{"Other", thirty}));

    // An empty text removes the comment record and clears the volume's pointer to it, instead of
    // storing an empty comment.
    ASSERT_TRUE(SetVolumeComment(cat, *work, ""));
    EXPECT_EQ(work->comment, nullptr);
    EXPECT_EQ(CommentTexts(cat), std::vector<std::string>{thirty});
}

// One character too many is refused, not cut to fit, so the old comment stays and the catalog
// doesn't count as modified.
TEST_F(VolumeMaintenance, CommentOfThirtyOneCharactersIsRefused) {
    EXPECT_FALSE(SetVolumeComment(cat, *work, std::string(31, 'x')));
    EXPECT_EQ(FieldText(work->comment->text), "Work disk");
    EXPECT_FALSE(cat.modified);
}

} // namespace
} // namespace shelfmap
