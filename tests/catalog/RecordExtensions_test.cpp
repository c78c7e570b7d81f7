// Real sizes, names and labels kept beside the records: what they fall back on, what a set
// refuses or removes, and that every delete drops the data of the records it frees.
#include "catalog/Catalog.h"

#include "catalog/CatalogTestUtil.h"
#include "catalog/VolumeMaintenance.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace shelfmap {
namespace {

using namespace test;

// The fallback half of the contract: with nothing stored, each Real getter hands back the record's
// own field, and asking stores nothing, so Empty still holds at the end.
TEST(RecordExtensions, WithoutDataTheFieldsAnswer) {
    Catalog cat;
    VolumeRecord* volume = AddVolume(cat, 1, "DISK1");
    // A negative size is passed on as it stands. The getter must not take it for a missing value
    // or clamp it to 0.
    volume->diskSize = -1;
    FileRecord* file = AddFile(cat, 1, "README.TXT", nullptr, FileKind::File, 1234);
    const RecordExtensions& ext = cat.Extensions();
    EXPECT_EQ(ext.RealSize(*file), 1234);
    EXPECT_EQ(ext.RealName(*file), "README.TXT");
    EXPECT_EQ(ext.RealDiskSize(*volume), -1);
    // 1000 is the free space AddVolume gives a volume; this test never sets it.
    EXPECT_EQ(ext.RealFreeSpace(*volume), 1000);
    EXPECT_EQ(ext.RealLabel(*volume), "DISK1");
    EXPECT_TRUE(ext.Empty());
}

TEST(RecordExtensions, SetValuesAnswerInsteadOfTheFields) {
    Catalog cat;
    VolumeRecord* volume = AddVolume(cat, 1, "HOLIDAY2023");
    // 2147483647 is the largest signed 32-bit number, so the real size set below can't be told by
    // the field alone.
    FileRecord* file = AddFile(cat, 1, "BIGFIL~1.ISO", nullptr, FileKind::File, 2147483647);
    RecordExtensions& ext = cat.Extensions();
    // 5'000'000'000 is past 4294967295 too, so a store that kept only 32 bits, signed or not,
    // would fail here.
    ext.SetRealSize(*file, 5'000'000'000);
    ASSERT_TRUE(ext.SetRealName(*file, "big file of the holidays.iso"));
    ext.SetRealSpace(*volume, {64'000'000'000, 12'345'678'901});
    ASSERT_TRUE(ext.SetRealLabel(*volume, "/media/user/HOLIDAY2023-PHOTOS"));
    EXPECT_EQ(ext.RealSize(*file), 5'000'000'000);
    EXPECT_EQ(ext.RealName(*file), "big file of the holidays.iso");
    EXPECT_EQ(ext.RealDiskSize(*volume), 64'000'000'000);
    EXPECT_EQ(ext.RealFreeSpace(*volume), 12'345'678'901);
    EXPECT_EQ(ext.RealLabel(*volume), "/media/user/HOLIDAY2023-PHOTOS");
    // The fixed fields stay what they were.
    EXPECT_EQ(file->size, 2147483647);
    EXPECT_EQ(FieldText(file->name), "BIGFIL~1.ISO");
    EXPECT_EQ(FieldText(volume->label), "HOLIDAY2023");
    // RecordCount counts records, not values: four values were set, but on one file and one
    // volume.
    EXPECT_EQ(ext.RecordCount(), 2u);
}

// Values the fields already hold, and empty texts, leave nothing stored.
TEST(RecordExtensions, ValuesTheFieldsHoldRemoveTheStoredOnes) {
    Catalog cat;
    VolumeRecord* volume = AddVolume(cat, 1, "DISK1");
    FileRecord* file = AddFile(cat, 1, "A.TXT", nullptr, FileKind::File, 10);
    RecordExtensions& ext = cat.Extensions();
    ext.SetRealSize(*file, 1LL << 40);
    ASSERT_TRUE(ext.SetRealName(*file, "a long name.txt"));
    ext.SetRealSpace(*volume, {1LL << 40, 1LL << 39});
    ASSERT_TRUE(ext.SetRealLabel(*volume, "a long label"));
    ASSERT_EQ(ext.RecordCount(), 2u);

    // 10 is what the size field holds, so this removes the stored size. RealSize would answer 10
    // either way; only StoredSize tells a removed value from a stored copy.
    ext.SetRealSize(*file, 10);
    EXPECT_EQ(ext.StoredSize(*file), std::nullopt);
    EXPECT_EQ(ext.RecordCount(), 2u); // the name is still there
    ASSERT_TRUE(ext.SetRealName(*file, "A.TXT"));
    // These are the sizes AddVolume gave the volume, so the stored pair goes. The label is removed
    // by an empty text instead, and with its last value gone a record no longer counts.
    ext.SetRealSpace(*volume, {1457664, 1000});
    ASSERT_TRUE(ext.SetRealLabel(*volume, ""));
    EXPECT_TRUE(ext.Empty());
    EXPECT_EQ(ext.RealName(*file), "A.TXT");
    EXPECT_EQ(ext.RealLabel(*volume), "DISK1");
}

// One text a setter must refuse. The flag picks the setter: true for SetRealLabel, false for
// SetRealName. The text is a std::string because some cases carry a NUL inside.
struct Refused {
    const char* name;
    std::string text;
    bool label;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const Refused& value, std::ostream* out) {
    *out << value.name;
}

class RefusedText : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedText, LeavesTheStoredTextAsItWas) {
    Catalog cat;
    VolumeRecord* volume = AddVolume(cat, 1, "DISK1");
    FileRecord* file = AddFile(cat, 1, "A.TXT", nullptr);
    RecordExtensions& ext = cat.Extensions();
    // Both texts are stored first, so a refusal that cleared or half overwrote one would show. The
    // setter not called guards against a mix-up between names and labels.
    ASSERT_TRUE(ext.SetRealName(*file, "kept name"));
    ASSERT_TRUE(ext.SetRealLabel(*volume, "kept label"));
    const bool accepted = GetParam().label ? ext.SetRealLabel(*volume, GetParam().text)
                                           : ext.SetRealName(*file, GetParam().text);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(ext.RealName(*file), "kept name");
    EXPECT_EQ(ext.RealLabel(*volume), "kept label");
}

// The long texts are one byte over what LongestTextsAreTaken accepts. The texts with a NUL need
// their length spelled out: built from the bare literal, "a\0b" would end at the NUL and become
// the valid name "a". The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedText,
                         ::testing::Values(Refused{"NameOf256Bytes", std::string(256, 'n'), false},
                                           Refused{"NameWithNul", std::string("a\0b", 3), false},
                                           Refused{"LabelOf4096Bytes", std::string(4096, 'l'), true},
                                           Refused{"LabelWithNul", std::string("/media\0x", 8), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordExtensions, LongestTextsAreTaken) {
    Catalog cat;
    VolumeRecord* volume = AddVolume(cat, 1, "DISK1");
    FileRecord* file = AddFile(cat, 1, "A.TXT", nullptr);
    RecordExtensions& ext = cat.Extensions();
    // The limits themselves, 255 bytes for a name and 4095 for a label, still pass, and the texts
    // come back uncut.
    EXPECT_TRUE(ext.SetRealName(*file, std::string(255, 'n')));
    EXPECT_TRUE(ext.SetRealLabel(*volume, std::string(4095, 'l')));
    EXPECT_EQ(ext.RealName(*file), std::string(255, 'n'));
    EXPECT_EQ(ext.RealLabel(*volume), std::string(4095, 'l'));
}

// Texts replaced again and again leave holes in the shared store; however it is tidied up, every
// record keeps its own latest text.
TEST(RecordExtensions, ReplacedTextsKeepEveryRecordsLatest) {
    Catalog cat;
    AddVolume(cat, 1, "DISK1");
    std::vector<FileRecord*> files;
    for (int i = 0; i < 50; ++i)
        files.push_back(AddFile(cat, 1, "F" + std::to_string(i), nullptr));
    RecordExtensions& ext = cat.Extensions();
    // 40 rounds over 50 files store 2000 texts of 54 to 56 bytes, of which only the last 50 are
    // still in use. Going round by round mixes the dead texts of all files in the store, so
    // tidying up has to move texts of many records.
    for (int round = 0; round < 40; ++round)
        for (size_t i = 0; i < files.size(); ++i)
            ASSERT_TRUE(ext.SetRealName(*files[i], "name " + std::to_string(i) + " round " +
                                                       std::to_string(round) + std::string(40, '.')));
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(ext.RealName(*files[i]), "name " + std::to_string(i) + " round 39" + std::string(40, '.'));
    // A text handed over from the store itself is copied before the store moves.
    ASSERT_TRUE(ext.SetRealName(*files[0], ext.StoredName(*files[1])));
    EXPECT_EQ(ext.RealName(*files[0]), ext.RealName(*files[1]));
}

// A catalog of two volumes, every record with extension data: volume 1 holds DIR with IN.TXT
// below it and TOP.TXT at its root, volume 2 holds OTHER.TXT.
struct Extended {
    Catalog cat;
    // Plain pointers into the catalog, which owns the records. After a delete those to freed
    // records dangle, so the delete tests walk the catalog's lists instead of using these.
    VolumeRecord* one = nullptr;
    VolumeRecord* two = nullptr;
    FileRecord* dir = nullptr;
    FileRecord* in = nullptr;
    FileRecord* top = nullptr;
    FileRecord* other = nullptr;
    Extended() {
        one = AddVolume(cat, 1, "ONE");
        two = AddVolume(cat, 2, "TWO");
        dir = AddFile(cat, 1, "DIR", nullptr, FileKind::Directory);
        in = AddFile(cat, 1, "IN.TXT", dir);
        top = AddFile(cat, 1, "TOP.TXT", nullptr);
        other = AddFile(cat, 2, "OTHER.TXT", nullptr);
        // Stored texts are built from the record's own field, as "label of ONE" from ONE. A test
        // can then work out what any surviving record must answer without a table of expected
        // texts. With two volumes and four files, six records carry data.
        for (VolumeRecord* v : {one, two}) {
            cat.Extensions().SetRealSpace(*v, {1LL << 35, 1LL << 34});
            cat.Extensions().SetRealLabel(*v, "label of " + FieldText(v->label));
        }
        for (FileRecord* f : {dir, in, top, other}) {
            cat.Extensions().SetRealSize(*f, 1LL << 33);
            cat.Extensions().SetRealName(*f, "name of " + FieldText(f->name));
        }
    }
};

// One way of deleting, run on a fresh Extended, and how many of its six records must still have
// data.
struct Deletion {
    const char* name;
    std::function<void(Extended&)> run;
    size_t left; // records with extension data afterwards
};

void PrintTo(const Deletion& value, std::ostream* out) {
    *out << value.name;
}

class DeleteDropsExtensions : public ::testing::TestWithParam<Deletion> {};

// What a delete frees loses its data; records that stay keep theirs. A record allocated into a
// freed record's place starts without any.
TEST_P(DeleteDropsExtensions, AndTheFreedPlaceStartsClean) {
    Extended e;
    GetParam().run(e);
    EXPECT_EQ(e.cat.Extensions().RecordCount(), GetParam().left);
    // These loops see only the records that survived. When the whole catalog is cleared they run
    // zero times, and the count above is the whole check.
    for (const FileRecord& f : e.cat.Files())
        EXPECT_EQ(e.cat.Extensions().RealName(f), "name of " + FieldText(f.name));
    for (const VolumeRecord& v : e.cat.Volumes())
        EXPECT_EQ(e.cat.Extensions().RealLabel(v), "label of " + FieldText(v.label));

    // Number 3 is used by neither volume of Extended, so it marks the new records in the loops
    // below, whichever delete ran.
    AddVolume(e.cat, 3, "NEW");
    // Four is the most file records any of the deletes frees, so there are enough new ones to take
    // every freed place.
    for (int i = 0; i < 4; ++i)
        AddFile(e.cat, 3, "NEW" + std::to_string(i), nullptr);
    for (const FileRecord& f : e.cat.Files())
        if (f.volume == 3) {
            // The stored name is asked for, not the real one: an empty answer means nothing is
            // stored, while leftover data of the freed record would come back as "name of ...".
            EXPECT_EQ(e.cat.Extensions().StoredName(f), "");
        }
    for (const VolumeRecord& v : e.cat.Volumes())
        if (v.number == 3) {
            EXPECT_EQ(e.cat.Extensions().StoredSpace(v), std::nullopt);
        }
}

// Deleting TOP.TXT takes one record of six, leaving 5. DeleteChildren frees IN.TXT but keeps DIR
// itself, again 5. Deleting volume 1 takes the volume and its three files, leaving volume 2 and
// OTHER.TXT. Clearing leaves none.
INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteDropsExtensions,
    ::testing::Values(Deletion{"FileRecord", [](Extended& e) { e.cat.DeleteFileRecord(e.top); }, 5},
                      Deletion{"Children", [](Extended& e) { e.cat.DeleteChildren(e.dir); }, 5},
                      Deletion{"Volume", [](Extended& e) { DeleteCatalogVolume(e.cat, 1); }, 2},
                      Deletion{"Catalog", [](Extended& e) { e.cat.ClearCatalog(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Renumbering changes the number inside the records and doesn't replace them, so pointers taken
// before still lead to them, and their data must not depend on the volume number.
TEST(RecordExtensions, RenumberingAVolumeKeepsItsData) {
    Extended e;
    ASSERT_EQ(RenumberCatalogVolume(e.cat, 1, 9), RenumberResult::Renumbered);
    EXPECT_EQ(e.cat.Extensions().RecordCount(), 6u);
    EXPECT_EQ(e.cat.Extensions().RealLabel(*e.one), "label of ONE");
    EXPECT_EQ(e.cat.Extensions().RealName(*e.in), "name of IN.TXT");
    EXPECT_EQ(e.cat.Extensions().RealSize(*e.in), 1LL << 33);
}

} // namespace
} // namespace shelfmap
