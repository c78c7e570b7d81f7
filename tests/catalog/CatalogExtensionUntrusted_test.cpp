// Extension records from outside: whatever they hold, the base records load as without them,
// an extension reaches only the record it follows and names, and a broken one is dropped.
#include "catalog/CatalogFile.h"

#include "catalog/CatalogFileTestUtil.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Splits into 32 bytes, ending with the space after "of", and the remaining 20, "thirty-two
// bytes.txt".
const std::string kName = "a name longer than one piece of thirty-two bytes.txt"; // 52 bytes

// Volume 1 (id 1) with a comment, a directory D (id 2), a file F (id 3) in it.
Bytes Base(const Bytes& afterVolume, const Bytes& afterDirectory, const Bytes& afterFile) {
    // The comment record comes last, so afterFile has F directly before it, while records joined
    // on behind Base() have the comment before them instead.
    return Join({HeaderRecord(), VolumeBytes("V", 1, 1), afterVolume, FileBytes("D", 2, 0, 1, 0),
                 afterDirectory, FileBytes("F", 3, 2, 1, 1, 100), afterFile, CommentBytes("c", 1)});
}

// A dropped extension shows as the base values: fName is then "F" and fSize the 100 that Base()
// writes into F's own record.
struct Broken {
    const char* name;
    Bytes bytes;
    std::string fName; // F's real name after the load ("F": none)
    int64_t fSize;     // F's real size after the load
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would dump the raw bytes of the struct.
void PrintTo(const Broken& value, std::ostream* out) {
    *out << value.name;
}

// The parameterized cases run as Files/BrokenExtension, so the filter BrokenExtension.* picks only
// the two plain tests at the end.
class BrokenExtension : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenExtension, LoadsTheBaseRecordsAndAttachesOnlyWhatFits) {
    const fs::path path = TempHome::MakeDir("cats") / "broken.cat";
    WriteBytes(path, GetParam().bytes);
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    ASSERT_EQ(cat.fileCount, 2u);
    // The count of 2 checked above makes these two steps valid: records are linked in file order,
    // D first and then F.
    const FileRecord& d = *cat.FileHead();
    const FileRecord& f = *d.next;
    EXPECT_EQ(FullPath(f), "\\D\\F");
    EXPECT_EQ(f.size, 100);
    EXPECT_EQ(cat.Extensions().RealName(f), GetParam().fName);
    EXPECT_EQ(cat.Extensions().RealSize(f), GetParam().fSize);
    // Nothing reached the directory or the volume.
    EXPECT_EQ(cat.Extensions().RealName(d), "D");
    EXPECT_EQ(cat.Extensions().RealSize(d), 0);
    EXPECT_EQ(cat.Extensions().RealLabel(*cat.VolumeHead()), "V");
    EXPECT_EQ(ExerciseEveryOperation(cat), "");
}

// 2^40 bytes cannot be mistaken for the 100 in F's record. The id 3 in these four constants is
// F's, and they must stay below kName, since objects at namespace scope are initialized in the
// order they are written.
const Bytes kSize = FileSizeBytes(3, 1LL << 40);
const Bytes kPieces = TextBytes(17, 3, kName);
const Bytes kPiece0 = PieceBytes(17, 3, 52, 0, kName.substr(0, 32));
const Bytes kPiece1 = PieceBytes(17, 3, 52, 1, kName.substr(32));

// Each case breaks one condition and keeps the others: the volume kinds behind F carry F's id 3,
// and the records behind D name F, so only the kind or the position is wrong. In PiecesOutOfOrder,
// piece 1 finds no name begun and is dropped, then piece 0 stays incomplete.
// FirstPieceAgainStartsOver reads 0, 0, 1: the second 0 discards the first, and 32 + 20 bytes make
// the 52 announced. LengthsDisagree announces 52 and then 53. A size and a name are judged apart,
// as the last case shows.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenExtension,
    ::testing::Values(
        Broken{"Sound", Base({}, {}, Join({kSize, kPieces})), kName, 1LL << 40},
        Broken{"IdOfAMissingRecord", Base({}, {}, Join({FileSizeBytes(99, 5), TextBytes(17, 99, kName)})),
               "F", 100},
        Broken{"IdOfAnotherRecord", Base({}, Join({FileSizeBytes(3, 5), TextBytes(17, 3, kName)}), {}), "F",
               100},
        Broken{"AfterTheComment", Join({Base({}, {}, {}), kSize, kPieces}), "F", 100},
        Broken{"BeforeAnyRecord",
               Join({HeaderRecord(), kSize, kPieces, VolumeBytes("V", 1, 1), FileBytes("D", 2, 0, 1, 0),
                     FileBytes("F", 3, 2, 1, 1, 100)}),
               "F", 100},
        Broken{"VolumeKindAfterAFile",
               Base({}, {}, Join({VolumeSpaceBytes(3, 5, 5), TextBytes(19, 3, kName)})), "F", 100},
        Broken{"FileKindAfterAVolume", Base(Join({FileSizeBytes(1, 5), TextBytes(17, 1, kName)}), {}, {}),
               "F", 100},
        Broken{"UnknownRecordBetween", Base({}, {}, Join({Bytes{9}, Zeros(40), kSize})), "F", 100},
        Broken{"PiecesOutOfOrder", Base({}, {}, Join({kPiece1, kPiece0})), "F", 100},
        Broken{"LastPieceMissing", Base({}, {}, kPiece0), "F", 100},
        Broken{"FirstPieceAgainStartsOver", Base({}, {}, Join({kPiece0, kPiece0, kPiece1})), kName, 100},
        Broken{"LengthsDisagree", Base({}, {}, Join({kPiece0, PieceBytes(17, 3, 53, 1, kName.substr(32))})),
               "F", 100},
        Broken{"LengthZero", Base({}, {}, PieceBytes(17, 3, 0, 0, "")), "F", 100},
        Broken{"LengthAbove255", Base({}, {}, TextBytes(17, 3, std::string(256, 'n'))), "F", 100},
        Broken{"NulInTheName", Base({}, {}, TextBytes(17, 3, std::string("a\0b", 3))), "F", 100},
        Broken{"SecondNameCounts", Base({}, {}, Join({TextBytes(17, 3, "first name"), kPieces})), kName, 100},
        Broken{"BrokenNameKeepsTheSize", Base({}, {}, Join({kSize, kPiece1})), "F", 1LL << 40}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a damaged file repeats an id, an extension reaches the record it follows and no other.
TEST(BrokenExtension, RepeatedIdsReachOnlyTheRecordBefore) {
    const fs::path path = TempHome::MakeDir("cats") / "repeated.cat";
    // All three files have id 5, so the id in the name record fits each of them and only its place
    // behind B decides.
    WriteBytes(path, Join({HeaderRecord(), VolumeBytes("V", 1, 1), FileBytes("A", 5, 0, 1),
                           FileBytes("B", 5, 0, 1), TextBytes(17, 5, kName), FileBytes("C", 5, 0, 1)}));
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    std::vector<std::string> names;
    for (const FileRecord& f : cat.Files())
        names.push_back(cat.Extensions().RealName(f));
    EXPECT_EQ(names, (std::vector<std::string>{"A", kName, "C"}));
}

// A volume whose repeated id is replaced on loading keeps its extension, and writes it under
// its new id.
TEST(BrokenExtension, VolumeGivenANewIdKeepsItsLabel) {
    const fs::path path = TempHome::MakeDir("cats") / "volumes.cat";
    // The label names id 7, the id B has in the file, so it has to be matched before or despite
    // the new id B gets.
    WriteBytes(path, Join({HeaderRecord(), VolumeBytes("A", 7, 1), VolumeBytes("B", 7, 2),
                           TextBytes(19, 7, "/media/the second one")}));
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    const VolumeRecord* b = cat.FindVolume(2);
    ASSERT_NE(b, nullptr);
    // Makes sure the id really was replaced; otherwise the rest would prove nothing about
    // renumbering.
    ASSERT_NE(b->id, 7u);
    EXPECT_EQ(cat.Extensions().RealLabel(*b), "/media/the second one");
    EXPECT_EQ(cat.Extensions().RealLabel(*cat.FindVolume(1)), "A");

    // The second round shows which id was written: a label saved under the old 7 would not name
    // the record before it and would be dropped on reloading.
    const fs::path again = path.parent_path() / "again.cat";
    ASSERT_TRUE(SaveCatalog(cat, again.string()).Succeeded());
    Catalog reloaded;
    ASSERT_TRUE(LoadCatalog(reloaded, again.string(), false, 0).Succeeded());
    EXPECT_EQ(reloaded.Extensions().RealLabel(*reloaded.FindVolume(2)), "/media/the second one");
}

} // namespace
} // namespace shelfmap
