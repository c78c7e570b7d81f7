// Extension records in the catalog file: real sizes and names saved and read back, a catalog
// without them saved as ever, a reader that skips them seeing the plain catalog, merged views,
// and deletes that leave none behind.
#include "catalog/CatalogFile.h"
#include "catalog/CatalogRecords.h"

#include "catalog/CatalogFileTestUtil.h"
#include "catalog/CatalogTestUtil.h"
#include "catalog/VolumeMaintenance.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

using namespace test;
namespace fs = std::filesystem;

const std::string kLongName = "A rather long name for a file, longer than one piece.txt";
const std::string kUtf8Name = "\xC3\x9C"
                              "berraschung \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC.txt";
const std::string kInvalidUtf8Name = "bad \xFF\xFE bytes \xC3";
const std::string k255Name = std::string(200, 'x') + std::string(55, 'y');
const std::string kMountPath = "/media/someone/Holiday photos of 2023";
// 26 characters in 31 bytes: more than a comment record holds.
const std::string kLongComment = "\xC3\x89t\xC3\xA9 2023 \xE2\x80\x93 Provence \xC3\xA0 pied";
constexpr int64_t kFiveGb = 5'000'000'000;

// Volume 1 "HOLIDAY" with its real space and mount path; four files with real names, the first
// also with a real size above 4 GB (its record holds 2147483647); a plain file without any.
void FillExtendedCatalog(Catalog& cat) {
    VolumeRecord* volume = AddVolume(cat, 1, "HOLIDAY");
    volume->diskSize = 2147483647;
    volume->freeSpace = 2147483647;
    AddVolume(cat, 2, "PLAIN");
    RecordExtensions& ext = cat.Extensions();
    ext.SetRealSpace(*volume, {64'000'000'000, 6'000'000'000});
    ext.SetRealLabel(*volume, kMountPath);
    FileRecord* big = AddFile(cat, 1, "ARATHE~1.TXT", nullptr, FileKind::File, 2147483647);
    ext.SetRealSize(*big, kFiveGb);
    ext.SetRealName(*big, kLongName);
    ext.SetRealName(*AddFile(cat, 1, "BERRAS~1.TXT", nullptr), kUtf8Name);
    ext.SetRealName(*AddFile(cat, 1, "BADBYT~1", nullptr), kInvalidUtf8Name);
    ext.SetRealName(*AddFile(cat, 1, "XXXXXX~1", nullptr), k255Name);
    AddFile(cat, 2, "PLAIN.TXT", nullptr, FileKind::File, 77);
    SetVolumeComment(cat, *volume, kLongComment);
}

fs::path SaveTo(const Catalog& cat, const std::string& name) {
    const fs::path path = TempHome::MakeDir("cats") / name;
    WriteBytes(path, SavedBytes(cat));
    return path;
}

const FileRecord* FileNamed(const Catalog& cat, const std::string& name) {
    for (const FileRecord& f : cat.Files())
        if (FieldText(f.name) == name) return &f;
    return nullptr;
}

TEST(ExtensionFile, RoundTripKeepsRealSizesNamesAndLabels) {
    Catalog original;
    FillExtendedCatalog(original);
    Catalog cat;
    ASSERT_TRUE(LoadCatalog(cat, SaveTo(original, "ext.cat").string(), false, 0).Succeeded());
    const RecordExtensions& ext = cat.Extensions();

    const VolumeRecord* volume = cat.FindVolume(1);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(FieldText(volume->label), "HOLIDAY");
    EXPECT_EQ(volume->diskSize, 2147483647);
    EXPECT_EQ(ext.RealDiskSize(*volume), 64'000'000'000);
    EXPECT_EQ(ext.RealFreeSpace(*volume), 6'000'000'000);
    EXPECT_EQ(ext.RealLabel(*volume), kMountPath);
    EXPECT_EQ(ext.RealComment(*volume), kLongComment);
    ASSERT_NE(volume->comment, nullptr);
    EXPECT_EQ(FieldText(volume->comment->text),
              "\xC3\x89t\xC3\xA9 2023 \xE2\x80\x93 Provence \xC3\xA0 pie"); // 30 bytes

    const struct {
        const char* shortName;
        std::string realName;
        int64_t realSize;
    } expected[] = {{"ARATHE~1.TXT", kLongName, kFiveGb},
                    {"BERRAS~1.TXT", kUtf8Name, 0},
                    {"BADBYT~1", kInvalidUtf8Name, 0},
                    {"XXXXXX~1", k255Name, 0},
                    {"PLAIN.TXT", "PLAIN.TXT", 77}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.shortName);
        const FileRecord* file = FileNamed(cat, e.shortName);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(ext.RealName(*file), e.realName);
        EXPECT_EQ(ext.RealSize(*file), e.realSize);
    }
    EXPECT_EQ(FileNamed(cat, "ARATHE~1.TXT")->size, 2147483647);
    EXPECT_EQ(ext.RecordCount(), 5u); // the plain volume and file have none
    EXPECT_EQ(FindBrokenReference(cat), "");
    EXPECT_EQ(SavedBytes(cat), SavedBytes(original));
}

// The records as the format lays them out, behind the record they extend.
TEST(ExtensionFile, RecordsFollowTheRecordTheyExtend) {
    Catalog cat;
    VolumeRecord* volume = AddVolume(cat, 1, "V");
    cat.Extensions().SetRealSpace(*volume, {kFiveGb, -1});
    FileRecord* file = AddFile(cat, 1, "LONGNA~1.TXT", nullptr, FileKind::File, 2147483647);
    cat.Extensions().SetRealSize(*file, kFiveGb);
    cat.Extensions().SetRealName(*file, kLongName);

    const Bytes expected =
        Closed(Join({HeaderRecord(), VolumeBytes("V", 1, 1), VolumeSpaceBytes(1, kFiveGb, -1),
                     FileBytes("LONGNA~1.TXT", 2, 0, 1, 1, 2147483647), FileSizeBytes(2, kFiveGb),
                     PieceBytes(17, 2, uint16_t(kLongName.size()), 0, kLongName.substr(0, 32)),
                     PieceBytes(17, 2, uint16_t(kLongName.size()), 1, kLongName.substr(32))}));
    EXPECT_EQ(SavedBytes(cat), expected);
}

// Values set and then taken back leave a catalog that saves exactly as one that never had any.
TEST(ExtensionFile, CatalogWithoutExtensionDataSavesAsEver) {
    Catalog plain;
    AddFile(plain, 1, "F.TXT", nullptr, FileKind::File, 5);
    Catalog undone;
    FileRecord* file = AddFile(undone, 1, "F.TXT", nullptr, FileKind::File, 5);
    undone.Extensions().SetRealSize(*file, kFiveGb);
    undone.Extensions().SetRealName(*file, kLongName);
    ASSERT_NE(SavedBytes(undone), SavedBytes(plain));
    undone.Extensions().SetRealSize(*file, 5);
    undone.Extensions().SetRealName(*file, "");
    EXPECT_EQ(SavedBytes(undone), SavedBytes(plain));
}

// A comment that fits its record leaves no extension record; one that does not comes last of its
// volume's, as tag 21, before the comment record.
TEST(ExtensionFile, ACommentLongerThanItsRecordIsKeptBesideIt) {
    Catalog plain;
    VolumeRecord* plainVolume = AddVolume(plain, 1, "V");
    SetVolumeComment(plain, *plainVolume, "short");
    Catalog changed;
    VolumeRecord* volume = AddVolume(changed, 1, "V");
    SetVolumeComment(changed, *volume, kLongComment);
    const Bytes longer = SavedBytes(changed);
    ASSERT_NE(longer, SavedBytes(plain));
    // Behind the header and the volume record: the comment's one piece, then its comment record.
    const Bytes piece = PieceBytes(21, 1, uint16_t(kLongComment.size()), 0, kLongComment);
    ASSERT_GE(longer.size(), 4 * catfile::kRecordSize);
    EXPECT_EQ(Bytes(longer.begin() + 2 * catfile::kRecordSize, longer.begin() + 3 * catfile::kRecordSize),
              piece);
    EXPECT_EQ(longer[3 * catfile::kRecordSize], 3); // the comment record
    SetVolumeComment(changed, *volume, "short");
    EXPECT_EQ(SavedBytes(changed), SavedBytes(plain));
}

void ExpectSameVolumes(const Catalog& a, const Catalog& b) {
    auto ia = a.Volumes().begin();
    auto ib = b.Volumes().begin();
    for (; ia != a.Volumes().end() && ib != b.Volumes().end(); ++ia, ++ib) {
        EXPECT_EQ(FieldText(ia->label), FieldText(ib->label));
        EXPECT_EQ(ia->diskSize, ib->diskSize);
        EXPECT_EQ(ia->freeSpace, ib->freeSpace);
        EXPECT_EQ(FieldText(ia->drive), FieldText(ib->drive));
        EXPECT_EQ(ia->catalogued, ib->catalogued);
        EXPECT_EQ(ia->id, ib->id);
        EXPECT_EQ(ia->number, ib->number);
        EXPECT_EQ(ia->reserved, ib->reserved);
        ASSERT_EQ(ia->comment == nullptr, ib->comment == nullptr);
        if (ia->comment != nullptr) {
            EXPECT_EQ(FieldText(ia->comment->text), FieldText(ib->comment->text));
        }
    }
    EXPECT_TRUE(ia == a.Volumes().end() && ib == b.Volumes().end());
}

void ExpectSameFiles(const Catalog& a, const Catalog& b) {
    auto ia = a.Files().begin();
    auto ib = b.Files().begin();
    for (; ia != a.Files().end() && ib != b.Files().end(); ++ia, ++ib) {
        EXPECT_EQ(FieldText(ia->name), FieldText(ib->name));
        EXPECT_EQ(ia->size, ib->size);
        EXPECT_EQ(ia->stamp, ib->stamp);
        EXPECT_EQ(ia->id, ib->id);
        EXPECT_EQ(ia->parentId, ib->parentId);
        EXPECT_EQ(ia->volume, ib->volume);
        EXPECT_EQ(ia->kind, ib->kind);
        EXPECT_EQ(ia->reserved, ib->reserved);
        EXPECT_EQ(FullPath(*ia), FullPath(*ib));
    }
    EXPECT_TRUE(ia == a.Files().end() && ib == b.Files().end());
}

// A reader that skips the extension records (as any reader knowing only the base records does)
// gets exactly the catalog the base records hold.
TEST(ExtensionFile, ReaderSkippingThemGetsTheBaseRecords) {
    Catalog original;
    FillExtendedCatalog(original);
    const fs::path path = SaveTo(original, "ext.cat");
    Catalog skipping;
    ASSERT_TRUE(
        LoadCatalog(skipping, path.string(), false, 0, nullptr, {.readExtensions = false}).Succeeded());
    Catalog reading;
    ASSERT_TRUE(LoadCatalog(reading, path.string(), false, 0).Succeeded());

    EXPECT_TRUE(skipping.Extensions().Empty());
    EXPECT_FALSE(reading.Extensions().Empty());
    ExpectSameVolumes(skipping, reading);
    ExpectSameFiles(skipping, reading);
    EXPECT_EQ(skipping.fileCount, reading.fileCount);
    EXPECT_EQ(skipping.nextId, reading.nextId);
    EXPECT_EQ(skipping.nextVolumeNumber, reading.nextVolumeNumber);
    EXPECT_EQ(FindBrokenReference(skipping), "");
}

// A merged view of an extended and a plain catalog, in either order: each record keeps what its
// own file gave it, though the merge shifts its id.
TEST(ExtensionFile, MergedViewKeepsEachRecordsExtension) {
    Catalog extended;
    FillExtendedCatalog(extended);
    const fs::path extendedPath = SaveTo(extended, "ext.cat");
    Catalog plain;
    AddVolume(plain, 1, "OTHER");
    AddFile(plain, 1, "ARATHE~1.TXT", nullptr, FileKind::File, 2147483647);
    const fs::path plainPath = SaveTo(plain, "plain.cat");

    for (bool extendedFirst : {true, false}) {
        SCOPED_TRACE(extendedFirst ? "extended first" : "plain first");
        Catalog cat;
        ASSERT_TRUE(
            LoadCatalog(cat, (extendedFirst ? extendedPath : plainPath).string(), false, 0).Succeeded());
        const uint16_t base = uint16_t(cat.nextVolumeNumber - 1);
        ASSERT_TRUE(
            LoadCatalog(cat, (extendedFirst ? plainPath : extendedPath).string(), true, base).Succeeded());
        const uint16_t extendedBase = extendedFirst ? 0 : base;
        const uint16_t plainNumber = extendedFirst ? uint16_t(base + 1) : 1;

        const RecordExtensions& ext = cat.Extensions();
        EXPECT_EQ(ext.RecordCount(), 5u);
        const VolumeRecord* holiday = cat.FindVolume(uint16_t(extendedBase + 1));
        ASSERT_NE(holiday, nullptr);
        EXPECT_EQ(ext.RealLabel(*holiday), kMountPath);
        EXPECT_EQ(ext.RealDiskSize(*holiday), 64'000'000'000);
        EXPECT_EQ(ext.RealLabel(*cat.FindVolume(plainNumber)), "OTHER");
        for (const FileRecord& f : cat.Files()) {
            if (FieldText(f.name) != "ARATHE~1.TXT") continue;
            const bool fromExtended = f.volume == extendedBase + 1;
            EXPECT_EQ(ext.RealName(f), fromExtended ? kLongName : "ARATHE~1.TXT");
            EXPECT_EQ(ext.RealSize(f), fromExtended ? kFiveGb : 2147483647);
        }
        EXPECT_EQ(FindBrokenReference(cat), "");
    }
}

bool HasExtensionRecord(const Bytes& bytes) {
    for (size_t at = 0; at + 41 <= bytes.size(); at += 41)
        if (bytes[at] >= 16 && bytes[at] <= 19) return true;
    return false;
}

TEST(ExtensionFile, DeletedVolumeTakesItsExtensionsAlong) {
    Catalog cat;
    FillExtendedCatalog(cat);
    ASSERT_TRUE(HasExtensionRecord(SavedBytes(cat)));
    ASSERT_TRUE(DeleteCatalogVolume(cat, 1));
    EXPECT_TRUE(cat.Extensions().Empty());
    const Bytes saved = SavedBytes(cat);
    EXPECT_FALSE(HasExtensionRecord(saved));
    EXPECT_EQ(saved.size(), 41u * 4u); // header, volume 2, its file, the trailer, nothing else

    Catalog loaded;
    ASSERT_TRUE(LoadCatalog(loaded, SaveTo(cat, "after.cat").string(), false, 0).Succeeded());
    EXPECT_TRUE(loaded.Extensions().Empty());
}

} // namespace
} // namespace shelfmap
