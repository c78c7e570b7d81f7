// Catalog files from outside may break every rule of the format. Each case loads without harm,
// leaves no reference that could dangle (FindBrokenReference), and stays usable by every later
// operation: paths, save, delete of each volume.
#include "catalog/CatalogFile.h"

#include "catalog/CatalogFileTestUtil.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

namespace shelfmap {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Puts the header record in front, so a case lists only the records that follow it, and returns
// the path that LoadCatalog is then given as a string.
fs::path WriteCatalogFile(const std::string& name, const Bytes& records) {
    const fs::path path = TempHome::MakeDir("cats") / name;
    WriteBytes(path, Join({HeaderRecord(), records}));
    return path;
}

// Returns the first match in list order, or null when no record bears the name. The cases
// dereference the result directly, so they may ask only for names that they wrote themselves.
const FileRecord* FileNamed(const Catalog& cat, const std::string& name) {
    for (const FileRecord& f : cat.Files())
        if (FieldText(f.name) == name) return &f;
    return nullptr;
}

// Paths come in list order and carry no volume name, so comparing the whole vector checks the
// nesting, the order and the number of records in one step.
std::vector<std::string> Paths(const Catalog& cat) {
    std::vector<std::string> paths;
    for (const FileRecord& f : cat.Files())
        paths.push_back(FullPath(f));
    return paths;
}

// One broken file and what must be true after loading it. The name also becomes part of the test's
// name, so it must be unique and hold only characters that gtest accepts there.
struct Damaged {
    const char* name;
    Bytes records;
    std::function<void(const Catalog&)> expect;
};

// gtest finds this overload through the argument's namespace and prints the case by name; without
// it the parameter would be dumped as raw bytes.
void PrintTo(const Damaged& value, std::ostream* out) {
    *out << value.name;
}

class DamagedFile : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedFile, LoadsIntoASoundCatalog) {
    const fs::path path = WriteCatalogFile("damaged.cat", GetParam().records);
    Catalog cat;
    // Damage in the records is no reason to refuse the file: the load has to report success and
    // repair what it read.
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    // The case's own checks come first, while the catalog is still as the load left it; the next
    // call works on the same object.
    GetParam().expect(cat);
    // An empty string means that no operation found a problem; any other text appears in the
    // failure message.
    EXPECT_EQ(ExerciseEveryOperation(cat), "");
}

// In the builders, VolumeBytes takes label, id and number; FileBytes takes name, id, parent id,
// volume number and kind, where kind 0 makes a directory; CommentBytes takes the text and the id
// of its volume.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        // A record whose parent comes after it lands at the root of its volume.
        Damaged{"ChildBeforeItsParent",
                Join({VolumeBytes("V", 1, 1), FileBytes("CHILD", 3, 2, 1), FileBytes("DIR", 2, 0, 1, 0),
                      FileBytes("LATER", 4, 2, 1)}),
                [](const Catalog& cat) {
                    // CHILD and LATER both name parent 2. DIR, which bears that id, is read
                    // between them, so only LATER finds it.
                    EXPECT_EQ(Paths(cat), (std::vector<std::string>{"\\CHILD", "\\DIR", "\\DIR\\LATER"}));
                    // The id is cleared along with the pointer. A 2 left here would name DIR, a
                    // link that the record does not have.
                    EXPECT_EQ(FileNamed(cat, "CHILD")->parentId, 0u);
                }},
        Damaged{"ParentThatDoesNotExist",
                Join({VolumeBytes("V", 1, 1), FileBytes("DIR", 2, 0, 1, 0), FileBytes("ORPHAN", 3, 99, 1)}),
                [](const Catalog& cat) {
                    // No record bears id 99, so the path starts at the root of volume 1.
                    EXPECT_EQ(FullPath(*FileNamed(cat, "ORPHAN")), "\\ORPHAN");
                    EXPECT_EQ(FileNamed(cat, "ORPHAN")->parent, nullptr);
                }},
        Damaged{"ParentOnAnotherVolume",
                Join({VolumeBytes("V1", 1, 1), VolumeBytes("V2", 2, 2), FileBytes("DIR", 3, 0, 1, 0),
                      FileBytes("ELSEWHERE", 4, 3, 2)}),
                [](const Catalog& cat) { EXPECT_EQ(FileNamed(cat, "ELSEWHERE")->parentId, 0u); }},
        Damaged{"ParentIsAPlainFile",
                Join({VolumeBytes("V", 1, 1), FileBytes("A.TXT", 2, 0, 1, 1), FileBytes("B.TXT", 3, 2, 1)}),
                [](const Catalog& cat) { EXPECT_EQ(FullPath(*FileNamed(cat, "B.TXT")), "\\B.TXT"); }},
        Damaged{"OwnParent", Join({VolumeBytes("V", 1, 1), FileBytes("LOOP", 2, 2, 1, 0)}),
                [](const Catalog& cat) { EXPECT_EQ(FullPath(*FileNamed(cat, "LOOP")), "\\LOOP"); }},
        Damaged{"TwoRecordsShareAnIdTheNearestIsTheParent",
                Join({VolumeBytes("V", 1, 1), FileBytes("X", 2, 0, 1, 0), FileBytes("Y", 2, 0, 1, 0),
                      FileBytes("F", 3, 2, 1)}),
                [](const Catalog& cat) { EXPECT_EQ(FullPath(*FileNamed(cat, "F")), "\\Y\\F"); }},
        // A comment before its volume stays in the catalog attached to no volume.
        Damaged{"CommentBeforeItsVolume", Join({CommentBytes("early", 1), VolumeBytes("V", 1, 1)}),
                [](const Catalog& cat) {
                    // The volume with id 1 does exist once the load ends, so null shows that the
                    // comment is not matched again after it was read.
                    EXPECT_EQ(cat.VolumeHead()->comment, nullptr);
                    EXPECT_FALSE(cat.Comments().empty());
                }},
        Damaged{"CommentOfNoVolume", Join({VolumeBytes("V", 1, 1), CommentBytes("lost", 77)}),
                [](const Catalog& cat) { EXPECT_EQ(cat.VolumeHead()->comment, nullptr); }},
        // Two volumes with one id: the first keeps it and the comment; the second gets a new id.
        Damaged{"TwoVolumesShareAnId",
                Join({VolumeBytes("A", 5, 1), VolumeBytes("B", 5, 2), FileBytes("F", 6, 0, 2),
                      CommentBytes("of A", 5)}),
                [](const Catalog& cat) {
                    const VolumeRecord* a = cat.VolumeHead();
                    const VolumeRecord* b = a->next;
                    EXPECT_EQ(a->id, 5u);
                    ASSERT_NE(a->comment, nullptr);
                    EXPECT_EQ(FieldText(a->comment->text), "of A");
                    EXPECT_EQ(b->comment, nullptr);
                    // The highest id in the file is F's 6, so B becomes 7 and nextId 8. F comes
                    // after B in the file, yet B's new id still clears it.
                    EXPECT_EQ(b->id, 7u);
                    EXPECT_EQ(cat.nextId, 8u);
                }},
        Damaged{"TwoCommentsForOneVolumeTheLastIsShown",
                Join({VolumeBytes("A", 1, 1), CommentBytes("first", 1), CommentBytes("second", 1)}),
                [](const Catalog& cat) { EXPECT_EQ(FieldText(cat.VolumeHead()->comment->text), "second"); }},
        Damaged{"UnknownKindIsAPlainFile",
                Join({VolumeBytes("V", 1, 1), FileBytes("ODD", 2, 0, 1, 9), FileBytes("IN", 3, 2, 1)}),
                [](const Catalog& cat) {
                    EXPECT_EQ(FileNamed(cat, "ODD")->kind, FileKind::File);
                    // IN names ODD's id 2 as its parent, but kind 9 was read as a plain file,
                    // which cannot hold children, so IN goes to the root.
                    EXPECT_EQ(FullPath(*FileNamed(cat, "IN")), "\\IN");
                }},
        Damaged{"TextFieldsWithoutTheirNul",
                [] {
                    // Each text is long enough to leave no room for a NUL in its field: 13
                    // characters for label and name, 3 for the drive, 31 for the comment.
                    Bytes volume = VolumeBytes("ABCDEFGHIJKLM", 1, 1, 0, 0, "xyz");
                    Bytes file = FileBytes("NAMEWITH13CH.", 2, 0, 1);
                    Bytes comment = CommentBytes(std::string(31, 'c'), 1);
                    return Join({volume, file, comment});
                }(),
                [](const Catalog& cat) {
                    // One character fewer than was written comes back in each field, because the
                    // last byte has to give way to the NUL.
                    EXPECT_EQ(FieldText(cat.VolumeHead()->label), "ABCDEFGHIJKL");
                    EXPECT_EQ(FieldText(cat.VolumeHead()->drive), "xy");
                    EXPECT_EQ(FieldText(cat.FileHead()->name), "NAMEWITH13CH");
                    EXPECT_EQ(FieldText(cat.VolumeHead()->comment->text), std::string(30, 'c'));
                }},
        // Files of a volume number that no volume bears are kept; they show in no disk window.
        Damaged{"FileOfNoVolume", Join({VolumeBytes("V", 1, 1), FileBytes("STRAY", 2, 0, 9)}),
                [](const Catalog& cat) {
                    EXPECT_NE(FileNamed(cat, "STRAY"), nullptr);
                    // Only V's number 1 counts towards the next number; had STRAY's 9 counted, it
                    // would be 10.
                    EXPECT_EQ(cat.nextVolumeNumber, 2);
                }},
        Damaged{"DeeperThanAPathCanShow",
                [] {
                    Bytes records = VolumeBytes("V", 1, 1);
                    // A chain of directories: the first has id 2 and no parent, the next id 3 and
                    // parent 2, the last id 301 and parent 300. Uncut, its path would be 300 times
                    // "\LEVEL", or 1800 characters.
                    for (uint32_t i = 0; i < 300; ++i)
                        Append(records, FileBytes("LEVEL", 2 + i, i == 0 ? 0 : 1 + i, 1, 0));
                    return records;
                }(),
                [](const Catalog& cat) {
                    // The tail is the blank record, so the last real one is the record before it.
                    const FileRecord* last = cat.FileTail()->prev;
                    EXPECT_EQ(FullPath(*last).size(), kMaxPathText);
                }},
        // Ids with the top bit set do not raise nextId (they compare as negative numbers).
        Damaged{"HugeIds",
                Join({VolumeBytes("V", 0xFFFFFFFFu, 1), FileBytes("D", 0x80000000u, 0, 1, 0),
                      FileBytes("F", 0x80000001u, 0x80000000u, 1), FileBytes("G", 10, 0, 1)}),
                [](const Catalog& cat) {
                    EXPECT_EQ(FullPath(*FileNamed(cat, "F")), "\\D\\F");
                    // G's 10 is the highest id that counts. If V's 0xFFFFFFFF counted, adding one
                    // would wrap to 0, the parent id that stands for the root.
                    EXPECT_EQ(cat.nextId, 11u);
                }}),
    [](const ::testing::TestParamInfo<Damaged>& info) { return std::string(info.param.name); });

// Ids of 65536 and more in merged catalogs: the id shift no longer keeps the catalogs apart, but
// parents are only ever found in the record's own file and repeated volume ids are replaced.
TEST(DamagedFile, MergedIdsThatCollideStayApart) {
    const fs::path first =
        WriteCatalogFile("first.cat", Join({VolumeBytes("FIRST", 70000, 1), FileBytes("D", 70001, 0, 1, 0),
                                            FileBytes("F", 70002, 70001, 1), CommentBytes("first", 70000)}));
    // After the shift by 65536 these ids are those of the first file.
    const fs::path second =
        WriteCatalogFile("second.cat", Join({VolumeBytes("SECOND", 4464, 1), FileBytes("E", 4465, 0, 1, 0),
                                             FileBytes("G", 4466, 4465, 1), CommentBytes("second", 4464)}));
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, first.string(), false, 0).Succeeded());
    // Loads into the same catalog, behind the first file's records. Shifted, 4464, 4465 and 4466
    // become 70000, 70001 and 70002.
    ASSERT_TRUE(LoadCatalog(cat, second.string(), true, 1).Succeeded());
    cat.merged = true;

    // D and E meet at id 70001 after the shift, yet F must stay below D and G below E.
    EXPECT_EQ(Paths(cat), (std::vector<std::string>{"\\D", "\\D\\F", "\\E", "\\E\\G"}));
    // The volumes are looked up by number, since their ids are what this test makes collide.
    const VolumeRecord* one = cat.FindVolume(1);
    const VolumeRecord* two = cat.FindVolume(2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->id, 70000u);
    // Only the difference matters here; the value of the replacement id is left open.
    EXPECT_NE(two->id, 70000u);
    EXPECT_EQ(FieldText(one->comment->text), "first");
    EXPECT_EQ(FieldText(two->comment->text), "second");
    // The comment must follow its volume to the new id. Left at 70000, it would name FIRST.
    EXPECT_EQ(two->comment->volumeId, two->id);
    EXPECT_EQ(ExerciseEveryOperation(cat), "");
}

} // namespace
} // namespace shelfmap
