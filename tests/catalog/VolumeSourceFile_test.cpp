// The volume source record (tag 20) in the catalog file: saved behind the volume's other
// extension records and read back, absent from a catalog that has no source, skipped by a reader
// that does not know it without losing the label before it, and dropped when damaged.
#include "catalog/CatalogFile.h"

#include "catalog/CatalogFileTestUtil.h"
#include "catalog/CatalogTestUtil.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace shelfmap {
namespace {

using namespace test;
namespace fs = std::filesystem;

constexpr uint8_t kSourceTag = 20;
constexpr uint8_t kLabelTag = 19;
const std::string kLongLabel = "Holiday photos of the year 2023, all of them";
// Longer than one piece, with UTF-8, so that the text is put together from pieces.
const std::string kFolder = "/home/me/Bilder/\xC3\x9C"
                            "berraschungen/aus dem Urlaub 2023";

Catalog& Loaded(Catalog& cat, const Bytes& bytes, const std::string& name = "source.cat") {
    const fs::path path = TempHome::MakeDir("cats") / name;
    WriteBytes(path, bytes);
    EXPECT_TRUE(LoadCatalog(cat, path.string(), false, 0).Succeeded());
    return cat;
}

// Volume 1 a folder of /home with a long label, volume 2 a whole file system, volume 3 none.
void FillSources(Catalog& cat) {
    VolumeRecord* folder = AddVolume(cat, 1, "HOLIDAY");
    cat.Extensions().SetRealLabel(*folder, kLongLabel);
    ASSERT_TRUE(cat.Extensions().SetSource(*folder, {kFolder, "/home"}));
    VolumeRecord* whole = AddVolume(cat, 2, "STICK");
    ASSERT_TRUE(cat.Extensions().SetSource(*whole, {"/media/me/STICK", ""}));
    AddVolume(cat, 3, "FLOPPY");
    AddFile(cat, 1, "A.TXT", nullptr);
}

TEST(VolumeSourceFile, RoundTripKeepsPathAndKind) {
    Catalog original;
    FillSources(original);
    const Bytes saved = SavedBytes(original);
    Catalog cat;
    Loaded(cat, saved);
    const VolumeSource folder = cat.Extensions().Source(*cat.FindVolume(1));
    EXPECT_EQ(folder.path, kFolder);
    EXPECT_EQ(folder.fileSystem, "/home");
    EXPECT_TRUE(folder.IsFolder());
    const VolumeSource whole = cat.Extensions().Source(*cat.FindVolume(2));
    EXPECT_EQ(whole.path, "/media/me/STICK");
    EXPECT_FALSE(whole.IsFolder());
    EXPECT_TRUE(whole.Known());
    EXPECT_FALSE(cat.Extensions().Source(*cat.FindVolume(3)).Known());
    EXPECT_EQ(cat.Extensions().RealLabel(*cat.FindVolume(1)), kLongLabel);
    // Saved again, the same bytes.
    EXPECT_EQ(SavedBytes(cat), saved);
}

TEST(VolumeSourceFile, TheSourceComesLastBehindItsVolume) {
    Catalog original;
    FillSources(original);
    const Bytes saved = SavedBytes(original);
    // Header, volume 1, its label pieces (2), its source pieces (2), volume 2, its source, ...
    const size_t labelPieces = (kLongLabel.size() + 31) / 32;
    const size_t sourcePieces = (kFolder.size() + 1 + 5 + 31) / 32;
    size_t at = 2;
    for (size_t k = 0; k < labelPieces; ++k)
        EXPECT_EQ(saved[41 * at++], kLabelTag);
    for (size_t k = 0; k < sourcePieces; ++k)
        EXPECT_EQ(saved[41 * at++], kSourceTag);
    EXPECT_EQ(saved[41 * at++], 0); // volume 2
    EXPECT_EQ(saved[41 * at++], kSourceTag);
    EXPECT_EQ(saved[41 * at++], 0); // volume 3, with nothing behind it
    EXPECT_EQ(saved[41 * at], 1);
}

// A catalog without sources saves exactly as before: no record of tag 20, and the same bytes as
// the catalog it was loaded from, extension records of other tags included.
TEST(VolumeSourceFile, ACatalogWithoutSourcesSavesAsItWas) {
    Catalog original;
    VolumeRecord* v = AddVolume(original, 1, "HOLIDAY");
    original.Extensions().SetRealLabel(*v, kLongLabel);
    original.Extensions().SetRealSpace(*v, {64'000'000'000, 6'000'000'000});
    AddVolume(original, 2, "PLAIN");
    const Bytes saved = SavedBytes(original);
    for (size_t at = 0; at < saved.size(); at += 41)
        EXPECT_NE(saved[at], kSourceTag) << at / 41;
    Catalog cat;
    EXPECT_EQ(SavedBytes(Loaded(cat, saved)), saved);
    // Setting and removing a source leaves nothing behind.
    ASSERT_TRUE(cat.Extensions().SetSource(*cat.FindVolume(2), {"/mnt/x", ""}));
    ASSERT_TRUE(cat.Extensions().SetSource(*cat.FindVolume(2), {}));
    EXPECT_EQ(SavedBytes(cat), saved);
}

// A reader that does not know tag 20 ends the volume's extension records there: the label and
// the space before it are read all the same. Tag 99 stands in for a tag such a reader skips.
TEST(VolumeSourceFile, AReaderThatSkipsTheSourceKeepsTheLabel) {
    Catalog original;
    FillSources(original);
    Bytes bytes = SavedBytes(original);
    for (size_t at = 0; at < bytes.size(); at += 41)
        if (bytes[at] == kSourceTag) bytes[at] = 99;
    Catalog cat;
    Loaded(cat, bytes);
    EXPECT_EQ(cat.Extensions().RealLabel(*cat.FindVolume(1)), kLongLabel);
    EXPECT_FALSE(cat.Extensions().Source(*cat.FindVolume(1)).Known());
    // And a reader that skips every extension record sees the plain catalog.
    Catalog plain;
    const fs::path path = TempHome::MakeDir("cats") / "plain.cat";
    WriteBytes(path, SavedBytes(original));
    CatalogLoadOptions options;
    options.readExtensions = false;
    ASSERT_TRUE(LoadCatalog(plain, path.string(), false, 0, nullptr, options).Succeeded());
    EXPECT_EQ(plain.Extensions().RecordCount(), 0u);
    EXPECT_EQ(FieldText(plain.FindVolume(1)->label), "HOLIDAY");
}

struct DamagedSource {
    const char* name;
    Bytes records;    // behind volume 1 (id 1)
    std::string path; // the source after the load, "" for none
    std::string fileSystem;
};

void PrintTo(const DamagedSource& value, std::ostream* out) {
    *out << value.name;
}

class DamagedSourceRecord : public ::testing::TestWithParam<DamagedSource> {};

TEST_P(DamagedSourceRecord, LoadsTheVolumeAndKeepsOnlyAWholeSource) {
    const Bytes bytes = Join({HeaderRecord(), VolumeBytes("V", 1, 1), GetParam().records,
                              FileBytes("F", 2, 0, 1, 1, 100), CommentBytes("c", 1)});
    Catalog cat;
    Loaded(cat, bytes, "damaged.cat");
    ASSERT_NE(cat.FindVolume(1), nullptr);
    EXPECT_EQ(FieldText(cat.FindVolume(1)->label), "V");
    EXPECT_EQ(cat.fileCount, 1u);
    const VolumeSource source = cat.Extensions().Source(*cat.FindVolume(1));
    EXPECT_EQ(source.path, GetParam().path);
    EXPECT_EQ(source.fileSystem, GetParam().fileSystem);
    EXPECT_EQ(ExerciseEveryOperation(cat), "");
}

const std::string kNul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    VolumeSourceFile, DamagedSourceRecord,
    ::testing::Values(
        DamagedSource{"whole", TextBytes(kSourceTag, 1, "/srv/disk"), "/srv/disk", "/srv/disk"},
        DamagedSource{"folder", TextBytes(kSourceTag, 1, "/srv/disk/a" + kNul + "/srv"), "/srv/disk/a",
                      "/srv"},
        DamagedSource{"after the label",
                      Join({TextBytes(kLabelTag, 1, "a label"), TextBytes(kSourceTag, 1, "/x")}), "/x", "/x"},
        DamagedSource{"a relative path", TextBytes(kSourceTag, 1, "home/me"), "", ""},
        DamagedSource{"a relative mount point", TextBytes(kSourceTag, 1, "/home/me" + kNul + "home"), "", ""},
        DamagedSource{"an empty mount point", TextBytes(kSourceTag, 1, "/home/me" + kNul), "", ""},
        DamagedSource{"two NULs", TextBytes(kSourceTag, 1, "/a" + kNul + "/b" + kNul + "/c"), "", ""},
        DamagedSource{"a path too long", TextBytes(kSourceTag, 1, "/" + std::string(4095, 'p')), "", ""},
        DamagedSource{"another volume's id", TextBytes(kSourceTag, 7, "/srv/disk"), "", ""},
        DamagedSource{"length 0", PieceBytes(kSourceTag, 1, 0, 0, "/srv"), "", ""},
        DamagedSource{"a length above the maximum", PieceBytes(kSourceTag, 1, 8192, 0, "/srv"), "", ""},
        DamagedSource{"the second piece missing",
                      PieceBytes(kSourceTag, 1, 40, 0, "/" + std::string(31, 'x')), "", ""},
        DamagedSource{"pieces out of order",
                      Join({PieceBytes(kSourceTag, 1, 40, 1, "yyyyyyyy"),
                            PieceBytes(kSourceTag, 1, 40, 0, "/" + std::string(31, 'x'))}),
                      "", ""},
        DamagedSource{"a second source counts",
                      Join({TextBytes(kSourceTag, 1, "/a"), TextBytes(kSourceTag, 1, "/b")}), "/b", "/b"}),
    [](const ::testing::TestParamInfo<DamagedSource>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(VolumeSourceFile, SetSourceTakesOnlyAbsolutePaths) {
    Catalog cat;
    VolumeRecord* v = AddVolume(cat, 1, "V");
    ASSERT_TRUE(cat.Extensions().SetSource(*v, {"/kept", "/"}));
    const struct {
        VolumeSource source;
        bool taken;
    } cases[] = {
        {{"relative", ""}, false},
        {{"/a", "relative"}, false},
        {{std::string("/a\0b", 4), ""}, false},
        {{"/" + std::string(4095, 'x'), ""}, false},
        {{"/" + std::string(4094, 'x'), ""}, true},
        {{"/srv/a", "/srv"}, true},
    };
    for (const auto& c : cases) {
        const VolumeSource before = cat.Extensions().Source(*v);
        EXPECT_EQ(cat.Extensions().SetSource(*v, c.source), c.taken) << c.source.path.substr(0, 20);
        if (c.taken) {
            EXPECT_EQ(cat.Extensions().Source(*v).path, c.source.path);
            ASSERT_TRUE(cat.Extensions().SetSource(*v, {"/kept", "/"}));
        } else {
            EXPECT_EQ(cat.Extensions().Source(*v), before);
        }
    }
    // The source goes with its volume.
    cat.DeleteVolume(1);
    EXPECT_TRUE(cat.Extensions().Empty());
}

// The disk window's title names the source with long names, control characters shown as "?".
TEST(VolumeSourceFile, TheTitleNamesTheSourceWithLongNames) {
    Catalog cat;
    VolumeRecord* v = AddVolume(cat, 12, "WORK");
    ASSERT_TRUE(cat.Extensions().SetSource(*v, {"/home/me/odd\nname", "/home"}));
    cat.longNames = true;
    EXPECT_EQ(cat.VolumeTitle(*v), "   12 WORK - /home/me/odd?name");
    cat.longNames = false;
    EXPECT_EQ(cat.VolumeTitle(*v), "   12 WORK");
}

// A source after a file record extends nothing.
TEST(VolumeSourceFile, ASourceBehindAFileIsDropped) {
    const Bytes bytes = Join({HeaderRecord(), VolumeBytes("V", 1, 1), FileBytes("F", 1, 0, 1, 1, 100),
                              TextBytes(kSourceTag, 1, "/srv/disk")});
    Catalog cat;
    Loaded(cat, bytes, "behind-file.cat");
    EXPECT_FALSE(cat.Extensions().Source(*cat.FindVolume(1)).Known());
    EXPECT_EQ(cat.Extensions().RealName(*cat.FileHead()), "F");
}

} // namespace
} // namespace shelfmap
