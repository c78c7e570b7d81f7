/*
 * Checks the in-memory catalog: its linked lists of volumes, files and comments, and the texts
 * made from them. Each list ends in a blank record that is filled and then appended, so tests
 * reach the last real file through the tail's prev. Parents are resolved at append time, and
 * deletion has to mend links, counts and cached lookups and tell the observers. The rest covers
 * path length, volume numbering, merged catalogs and the fixed-width text fields.
 */
#include "catalog/Catalog.h"
#include "catalog/CatalogCheck.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace shelfmap {
namespace {
using test::AddComment;
using test::AddFile;
using test::AddVolume;

// Lists the names in list order; the blank tail is not among them.
std::vector<std::string> FileNames(const Catalog& cat) {
    std::vector<std::string> names;
    for (const FileRecord& f : cat.Files())
        names.push_back(FieldText(f.name));
    return names;
}

TEST(Catalog, EmptyCatalogHasBlankTailsOnly) {
    Catalog cat;
    EXPECT_EQ(cat.nextId, 1u);
    EXPECT_EQ(cat.nextVolumeNumber, 1);
    EXPECT_TRUE(cat.Volumes().empty());
    EXPECT_TRUE(cat.Files().empty());
    EXPECT_TRUE(cat.Comments().empty());
    // An empty list still has its blank record, which is head and tail at once, so neither pointer
    // is a sign that real records exist.
    EXPECT_EQ(cat.VolumeHead(), cat.VolumeTail());
    EXPECT_EQ(cat.FileHead(), cat.FileTail());
}

TEST(Catalog, AppendKeepsOrderCountsAndResolvesParents) {
    Catalog cat;
    AddVolume(cat, 1, "DISK1");
    FileRecord* dir = AddFile(cat, 1, "DIR", nullptr, FileKind::Directory);
    FileRecord* sub = AddFile(cat, 1, "SUB", dir, FileKind::Directory);
    FileRecord* a = AddFile(cat, 1, "A.TXT", sub);
    FileRecord* b = AddFile(cat, 1, "B.TXT", dir);
    FileRecord* root = AddFile(cat, 1, "ROOT.TXT", nullptr);
    // The volume and the blank tail are not counted, only the five files and directories.
    EXPECT_EQ(cat.fileCount, 5u);
    EXPECT_EQ(FileNames(cat), (std::vector<std::string>{"DIR", "SUB", "A.TXT", "B.TXT", "ROOT.TXT"}));
    EXPECT_EQ(sub->parent, dir);
    EXPECT_EQ(a->parent, sub);
    EXPECT_EQ(b->parent, dir);
    EXPECT_EQ(root->parent, nullptr);
    // The new blank tail has to point back at the record just appended.
    EXPECT_EQ(cat.FileTail()->prev, root);
}

TEST(Catalog, PathsOfDirectoriesArchivesAndRoot) {
    Catalog cat;
    AddVolume(cat, 1, "D");
    FileRecord* tools = AddFile(cat, 1, "TOOLS", nullptr, FileKind::Directory);
    FileRecord* pkg = AddFile(cat, 1, "PKG.ZIP", tools, FileKind::ZipArchive);
    FileRecord* member = AddFile(cat, 1, "README.TXT", pkg);
    FileRecord* top = AddFile(cat, 1, "TOP.TXT", nullptr);
    // An archive forms a level of the path just as a directory does.
    EXPECT_EQ(FullPath(*member), "\\TOOLS\\PKG.ZIP\\README.TXT");
    EXPECT_EQ(DirectoryPath(*member), "\\TOOLS\\PKG.ZIP");
    EXPECT_EQ(FullPath(*top), "\\TOP.TXT");
    // For a record at the root the directory is an empty string, not a lone backslash.
    EXPECT_EQ(DirectoryPath(*top), "");
}

TEST(Catalog, OrphanLandsAtRootOfItsVolume) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    AddVolume(cat, 2, "TWO");
    FileRecord* other = AddFile(cat, 1, "OTHER", nullptr, FileKind::Directory);
    // Parent id names a record of another volume, then one that does not exist at all.
    FileRecord* crossing = cat.FileTail();
    SetField(crossing->name, "X.TXT");
    crossing->volume = 2;
    crossing->id = cat.nextId++;
    // OTHER is a directory and so could hold children; the volume alone rules it out.
    crossing->parentId = other->id;
    cat.AppendFile();
    FileRecord* missing = cat.FileTail();
    SetField(missing->name, "Y.TXT");
    missing->volume = 2;
    missing->id = cat.nextId++;
    // The ids in this catalog run from 1 to 5, so 999 matches nothing.
    missing->parentId = 999;
    cat.AppendFile();
    for (FileRecord* f : {crossing, missing}) {
        EXPECT_EQ(f->parent, nullptr);
        EXPECT_EQ(f->parentId, 0u);
        EXPECT_EQ(FullPath(*f), "\\" + FieldText(f->name));
    }
    // Deleting the other volume leaves these records intact and their paths valid.
    cat.DeleteVolume(1);
    // OTHER went with volume 1. Had the append kept it as parent, this path would be built through
    // a deleted record.
    EXPECT_EQ(FullPath(*crossing), "\\X.TXT");
}

TEST(Catalog, FirstRecordNeverBecomesItsOwnParent) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    FileRecord* self = cat.FileTail();
    SetField(self->name, "SELF");
    self->volume = 1;
    // With no other file in the list, the record being appended is also the head, so a search for
    // id 5 could find only the record itself.
    self->id = 5;
    self->parentId = 5;
    cat.AppendFile();
    EXPECT_EQ(self->parent, nullptr);
    EXPECT_EQ(FullPath(*self), "\\SELF");
}

// Both ways of appending a file record take a parent by the same rule: a directory or archive
// of the record's own volume, never the record itself.
enum class Offered { Directory, Archive, PlainFile, OtherVolume, Nothing, Itself };

// One offered parent, and whether the append must take it or place the record at the root.
struct ParentCase {
    const char* name;
    Offered offered;
    bool taken;
};

void PrintTo(const ParentCase& value, std::ostream* out) {
    *out << value.name;
}

// Holds one candidate for each kind of offer. A test fills the tail, picks the offer, appends in
// its own way and leaves the verdict to ExpectPlaced. gtest builds a fresh fixture for each case,
// so no append affects another.
class ParentRuleTest : public ::testing::TestWithParam<ParentCase> {
protected:
    // Volume 2's directory comes first, so that a walk backwards from a record of volume 1 meets
    // every record of volume 1 before it stops.
    void SetUp() override {
        AddVolume(cat, 1, "ONE");
        AddVolume(cat, 2, "TWO");
        elsewhere = AddFile(cat, 2, "ELSEWHERE", nullptr, FileKind::Directory);
        dir = AddFile(cat, 1, "DIR", nullptr, FileKind::Directory);
        zip = AddFile(cat, 1, "PKG.ZIP", dir, FileKind::ZipArchive);
        plain = AddFile(cat, 1, "PLAIN.TXT", dir);
    }

    // The tail record, filled for volume 1, and the parent this case offers it.
    FileRecord* FillTail() {
        FileRecord* record = cat.FileTail();
        SetField(record->name, "NEW.TXT");
        record->volume = 1;
        record->id = cat.nextId++;
        return record;
    }
    // Takes the filled record because the Itself case offers that very record as its own parent.
    FileRecord* Offer(FileRecord* record) const {
        switch (GetParam().offered) {
        case Offered::Directory:
            return dir;
        case Offered::Archive:
            return zip;
        case Offered::PlainFile:
            return plain;
        case Offered::OtherVolume:
            return elsewhere;
        case Offered::Itself:
            return record;
        case Offered::Nothing:
            break;
        }
        // Reached by the Nothing case through its break: null offers no parent.
        return nullptr;
    }
    // A refused offer must leave no trace: pointer null and parent id 0. An accepted one must set
    // both to the same record.
    void ExpectPlaced(const FileRecord* record, const FileRecord* offered) {
        const FileRecord* parent = GetParam().taken ? offered : nullptr;
        EXPECT_EQ(record->parent, parent);
        EXPECT_EQ(record->parentId, parent != nullptr ? parent->id : 0u);
        // The record joins the list at its end whether or not its parent was taken.
        EXPECT_EQ(cat.FileTail()->prev, record);
        EXPECT_EQ(FindBrokenReference(cat), "");
    }

    Catalog cat;
    // A directory, so of the right kind, but on volume 2 while the new record is on volume 1.
    FileRecord* elsewhere = nullptr;
    FileRecord* dir = nullptr;
    FileRecord* zip = nullptr;
    // On the right volume, but a plain file.
    FileRecord* plain = nullptr;
};

TEST_P(ParentRuleTest, AppendUnderAKnownParent) {
    FileRecord* record = FillTail();
    FileRecord* offered = Offer(record);
    // The parent is handed over as a pointer. FillTail sets no parent id, so the id that
    // ExpectPlaced finds has to come from this call.
    cat.AppendFileUnder(offered);
    ExpectPlaced(record, offered);
}

TEST_P(ParentRuleTest, AppendBelowTheParentIdsRecord) {
    FileRecord* record = FillTail();
    FileRecord* offered = Offer(record);
    // Here the parent is given by id alone. For Itself this is the record's own id, which the
    // search must not accept.
    record->parentId = offered != nullptr ? offered->id : 0;
    cat.AppendFile();
    ExpectPlaced(record, offered);
}

// Each case runs through both append tests, so the six cases give twelve tests.
INSTANTIATE_TEST_SUITE_P(Cases, ParentRuleTest,
                         ::testing::Values(ParentCase{"Directory", Offered::Directory, true},
                                           ParentCase{"Archive", Offered::Archive, true},
                                           ParentCase{"PlainFile", Offered::PlainFile, false},
                                           ParentCase{"OtherVolume", Offered::OtherVolume, false},
                                           ParentCase{"Nothing", Offered::Nothing, false},
                                           ParentCase{"Itself", Offered::Itself, false}),
                         [](const ::testing::TestParamInfo<ParentCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Catalog, PathsStayBoundedOnLoopsAndDeepChains) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    FileRecord* a = AddFile(cat, 1, "A", nullptr, FileKind::Directory);
    FileRecord* b = AddFile(cat, 1, "B", a, FileKind::Directory);
    // A damaged list: a and b point at each other.
    a->parent = b;
    // The loop is written straight into the records, because appending cannot produce it: A was in
    // the list before B existed.
    a->parentId = b->id;
    // Following parents from B leads to A, back to B and so on without end, so the length limit
    // has to stop the walk.
    EXPECT_LE(FullPath(*b).size(), kMaxPathText);
    EXPECT_LE(DirectoryPath(*a).size(), kMaxPathText);

    Catalog deep;
    AddVolume(deep, 1, "DEEP");
    FileRecord* p = nullptr;
    // Each level adds 13 characters, backslash included, so the uncut path would have 2600.
    for (int i = 0; i < 200; ++i)
        p = AddFile(deep, 1, "LONGNAME.EXT", p, FileKind::Directory);
    const std::string path = FullPath(*p);
    EXPECT_EQ(path.size(), kMaxPathText);
    // The text begins with a whole level, so a name cut short can stand only at the end.
    EXPECT_EQ(path.substr(0, 13), "\\LONGNAME.EXT");
}

TEST(Catalog, DeleteVolumeRemovesItsFilesAndCommentOnly) {
    Catalog cat;
    VolumeRecord* v1 = AddVolume(cat, 1, "ONE");
    VolumeRecord* v2 = AddVolume(cat, 2, "TWO");
    FileRecord* d1 = AddFile(cat, 1, "D1", nullptr, FileKind::Directory);
    // The archive and its member put records two and three levels deep into the volume to be
    // deleted, beside the plain directory.
    FileRecord* z = AddFile(cat, 1, "Z.ZIP", d1, FileKind::ZipArchive);
    AddFile(cat, 1, "M.TXT", z);
    FileRecord* d2 = AddFile(cat, 2, "D2", nullptr, FileKind::Directory);
    FileRecord* f2 = AddFile(cat, 2, "F2.TXT", d2);
    AddComment(cat, v1, "first");
    AddComment(cat, v2, "second");

    cat.DeleteVolume(1);
    EXPECT_EQ(cat.VolumeHead(), v2); // deleting the first volume moves the head
    EXPECT_EQ(FileNames(cat), (std::vector<std::string>{"D2", "F2.TXT"}));
    EXPECT_EQ(cat.fileCount, 2u);
    EXPECT_EQ(cat.FileHead(), d2);
    // D2 was fourth in the list and is now first, so its back link must no longer lead to a
    // deleted record.
    EXPECT_EQ(d2->prev, nullptr);
    EXPECT_EQ(f2->parent, d2);
    // Needed before reading the head, which in an empty list would be the blank record.
    ASSERT_FALSE(cat.Comments().empty());
    EXPECT_EQ(FieldText(cat.CommentHead()->text), "second");
    // Exactly one comment is left: the blank tail follows it directly.
    EXPECT_EQ(cat.CommentHead()->next, cat.CommentTail());
    EXPECT_EQ(cat.FindVolume(1), nullptr);
}

TEST(Catalog, DeletingLastRealFileKeepsBlankTail) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    AddFile(cat, 1, "A", nullptr);
    // This record sits right before the blank tail, so deleting it has to mend the tail's back
    // link, not that of a real record.
    FileRecord* last = AddFile(cat, 1, "B", nullptr);
    FileRecord* tail = cat.FileTail();
    cat.DeleteFileRecord(last);
    EXPECT_EQ(cat.FileTail(), tail);
    EXPECT_EQ(FileNames(cat), std::vector<std::string>{"A"});
    EXPECT_EQ(tail->prev, cat.FileHead());
}

TEST(Catalog, DeleteChildrenRemovesDirectChildrenOnly) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    FileRecord* dir = AddFile(cat, 1, "DIR", nullptr, FileKind::Directory);
    AddFile(cat, 1, "A", dir);
    AddFile(cat, 1, "OUT", nullptr);
    AddFile(cat, 1, "B", dir);
    // OUT stands between the two children, so the deletion has to go on past a record that is not
    // a child. DIR itself stays.
    cat.DeleteChildren(dir);
    EXPECT_EQ(FileNames(cat), (std::vector<std::string>{"DIR", "OUT"}));
}

// Notes which records the catalog reports as removed. It keeps addresses and does not read through
// them, as the records are gone once the deletion is done.
class RecordingObserver : public FileListObserver {
public:
    void RemoveFileRecord(const FileRecord* record) override { removed.insert(record); }
    std::set<const FileRecord*> removed;
};

TEST(Catalog, DeleteTellsEveryFileListObserverFirst) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    FileRecord* a = AddFile(cat, 1, "A", nullptr);
    FileRecord* b = AddFile(cat, 1, "B", nullptr);
    RecordingObserver disk, search, gone;
    cat.AddFileListObserver(&disk);
    cat.AddFileListObserver(&search);
    cat.AddFileListObserver(&gone);
    // Taken off the list before any deletion, so this observer must hear nothing.
    cat.RemoveFileListObserver(&gone);
    cat.DeleteFileRecord(a);
    EXPECT_EQ(disk.removed, std::set<const FileRecord*>{a});
    EXPECT_EQ(search.removed, std::set<const FileRecord*>{a});
    EXPECT_TRUE(gone.removed.empty());
    cat.DeleteVolume(1);
    // Deleting a volume must report its files too. Only the address of b is compared here; the
    // record is no longer there to be read.
    EXPECT_TRUE(disk.removed.count(b));
}

TEST(Catalog, FindVolumeCachesHitsButNotMisses) {
    Catalog cat;
    AddVolume(cat, 3, "THREE");
    // Asks for 4 before it exists. If this miss were remembered, the same question after the
    // volume is added would still yield null.
    EXPECT_EQ(cat.FindVolume(4), nullptr);
    VolumeRecord* four = AddVolume(cat, 4, "FOUR");
    EXPECT_EQ(cat.FindVolume(4), four);
    EXPECT_EQ(cat.FindVolumeById(four->id), four);
    EXPECT_EQ(cat.FindVolumeById(777), nullptr);
    cat.DeleteVolume(4);
    // Volume 4 was found before and may be cached, so deleting it must also clear the cache;
    // otherwise this would return a deleted record.
    EXPECT_EQ(cat.FindVolume(4), nullptr);
}

TEST(Catalog, VolumeLabelPaddedToTwelve) {
    Catalog cat;
    AddVolume(cat, 1, "ABC");
    AddVolume(cat, 2, "CATALOGSD12");
    EXPECT_EQ(cat.VolumeLabelPadded(1), "ABC         ");
    EXPECT_EQ(cat.VolumeLabelPadded(2), "CATALOGSD12 ");
    // A number that no volume bears gives twelve blanks, the same width as a real label.
    EXPECT_EQ(cat.VolumeLabelPadded(9), std::string(12, ' '));
}

TEST(Catalog, RecomputeNextVolumeNumber) {
    Catalog cat;
    cat.RecomputeNextVolumeNumber();
    EXPECT_EQ(cat.nextVolumeNumber, 1);
    AddVolume(cat, 7, "A");
    AddVolume(cat, 65000, "B");
    AddVolume(cat, 3, "C");
    cat.RecomputeNextVolumeNumber();
    // The next number is the highest plus one. Volume 3 was added last, so the position in the
    // list does not matter.
    EXPECT_EQ(cat.nextVolumeNumber, 65001);
    cat.DeleteVolume(65000);
    cat.RecomputeNextVolumeNumber();
    // Numbers are not held back after a deletion: with 65000 gone, 7 is the highest and 8 comes
    // next.
    EXPECT_EQ(cat.nextVolumeNumber, 8);
    cat.DeleteVolume(7);
    cat.RecomputeNextVolumeNumber();
    EXPECT_EQ(cat.nextVolumeNumber, 4);
}

// Past 65535 the count cannot go on: the lowest free number is next, and none when all are taken.
TEST(Catalog, NextVolumeNumberAfterTheLastNumberIsTheLowestFree) {
    struct Case {
        std::vector<uint16_t> numbers;
        uint16_t want;
    } cases[] = {
        {{65535}, 1},
        {{1, 2, 65535}, 3},
        {{65535, 5, 1, 2, 3, 4}, 6},
        {{65534}, 65535},
    };
    // With 65535 taken, the search starts from 1: for 65535, 5, 1, 2, 3, 4 the numbers 1 to 5 are
    // in use, so 6 is next, whatever their order. 65534 alone still counts on to 65535.
    for (const Case& c : cases) {
        Catalog cat;
        for (uint16_t n : c.numbers)
            AddVolume(cat, n, "V" + std::to_string(n));
        cat.RecomputeNextVolumeNumber();
        EXPECT_EQ(cat.nextVolumeNumber, c.want) << c.numbers.size() << " volumes";
    }
    Catalog full;
    // The counter is wider than a volume number: a 16-bit one would wrap from 65535 to 0 and the
    // loop would not end.
    for (uint32_t n = 1; n <= 65535; ++n)
        AddVolume(full, uint16_t(n), "V");
    full.RecomputeNextVolumeNumber();
    // 0 says that no number is free.
    EXPECT_EQ(full.nextVolumeNumber, 0);
}

TEST(Catalog, ClearCatalogResetsEverything) {
    Catalog cat;
    AddVolume(cat, 1, "ONE");
    AddFile(cat, 1, "A", nullptr);
    cat.modified = true;
    cat.merged = true;
    cat.mergeCount = 2;
    cat.fileName = "x.cat";
    RecordingObserver window;
    cat.AddFileListObserver(&window);
    cat.ClearCatalog();
    EXPECT_TRUE(cat.Volumes().empty());
    EXPECT_TRUE(cat.Files().empty());
    // Clearing reports its one file to the observer, as a deletion does.
    EXPECT_EQ(window.removed.size(), 1u);
    EXPECT_EQ(cat.fileCount, 0u);
    EXPECT_EQ(cat.nextId, 1u);
    EXPECT_EQ(cat.nextVolumeNumber, 1);
    EXPECT_FALSE(cat.modified);
    EXPECT_FALSE(cat.merged);
    EXPECT_EQ(cat.mergeCount, 0);
    EXPECT_TRUE(cat.fileName.empty());
    // The catalog is usable again after clearing.
    AddVolume(cat, 1, "AGAIN");
    FileRecord* d = AddFile(cat, 1, "D", nullptr, FileKind::Directory);
    FileRecord* f = AddFile(cat, 1, "F", d);
    // Parents are resolved anew after clearing, with ids that start from 1 again.
    EXPECT_EQ(f->parent, d);
}

struct NumberCase {
    bool merged;
    std::vector<uint16_t> bases; // entries 1..mergeCount+1
    uint16_t number;
    const char* text;
};

class VolumeNumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(VolumeNumberTextTest, Formats) {
    const NumberCase& c = GetParam();
    Catalog cat;
    cat.merged = c.merged;
    // Three entries mean two merges, hence three catalogs: 40, 55 and 32767 give mergeCount 2.
    // Without entries the count is 0.
    cat.mergeCount = static_cast<uint16_t>(c.bases.empty() ? 0 : c.bases.size() - 1);
    // The first entry goes to index 1; index 0 belongs to the first catalog, whose base is 0.
    for (size_t i = 0; i < c.bases.size(); ++i)
        cat.mergeBases[i + 1] = c.bases[i];
    EXPECT_EQ(cat.VolumeNumberText(c.number), c.text);
}

// A number belongs to the last catalog whose base lies below it, and the base is subtracted: 41 is
// above 40 but not 55, so it reads B1, while 40 itself is still A40. Texts are set right in five
// columns, and A12345 shows that a longer one is not cut. 40000 lies past the final 32767 and
// stays with B: 40000 - 40 = 39960.
INSTANTIATE_TEST_SUITE_P(Cases, VolumeNumberTextTest,
                         ::testing::Values(NumberCase{false, {}, 12, "   12"},
                                           NumberCase{false, {}, 65535, "65535"},
                                           NumberCase{false, {}, 0, "    0"},
                                           // three catalogs with bases 0, 40 and 55
                                           NumberCase{true, {40, 55, 32767}, 41, "   B1"},
                                           NumberCase{true, {40, 55, 32767}, 56, "   C1"},
                                           NumberCase{true, {40, 55, 32767}, 40, "  A40"},
                                           NumberCase{true, {40, 55, 32767}, 1, "   A1"},
                                           NumberCase{true, {20000, 32767}, 12345, "A12345"},
                                           // beyond the bound table: the last catalog's letter
                                           NumberCase{true, {40, 32767}, 40000, "B39960"}));

TEST(Catalog, VolumeTitleJoinsNumberAndLabel) {
    Catalog cat;
    VolumeRecord* v = AddVolume(cat, 12, "WORK");
    // The number keeps its five columns, then come one blank and the label without padding.
    EXPECT_EQ(cat.VolumeTitle(*v), "   12 WORK");
}

// A label kept as typed names the window with long names; the record's DOS form without them.
TEST(Catalog, VolumeTitleShowsTheLabelAsShown) {
    Catalog cat;
    VolumeRecord* v = test::AddVolume(cat, 12, "DOKU _");
    // The typed label is kept apart from the record, whose own field still holds "DOKU _" for the
    // second half of the test.
    cat.Extensions().SetRealLabel(*v, "Doku \u00dc");
    cat.longNames = true;
    EXPECT_EQ(cat.VolumeTitle(*v), "   12 Doku \u00dc");
    cat.longNames = false;
    EXPECT_EQ(cat.VolumeTitle(*v), "   12 DOKU _");
}

TEST(Catalog, SetFieldCutsAndTerminates) {
    char label[13];
    // The field has 13 bytes, so 12 characters stay and the last byte holds the NUL.
    SetField(label, "THIS LABEL IS FAR TOO LONG");
    EXPECT_EQ(FieldText(label), "THIS LABEL I");
    // Four characters fill the array completely, so there is no NUL to stop at.
    char full[4] = {'A', 'B', 'C', 'D'};
    EXPECT_EQ(FieldText(full), "ABCD"); // a field without NUL ends at its width
}

} // namespace
} // namespace shelfmap
