// A real tree set up as a drive and catalogued whole: every entry recorded once and found again
// through the drive layer, in pre-order with archives followed by their members.

#include "platform/DosDateTime.h"
#include "scan/ScanFixture.h"
#include "scan/VolumeLabel.h"
#include "views/FileIcon.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <fstream>
#include <map>
#include <set>

namespace shelfmap::test {
namespace {

namespace fs = std::filesystem;

// What a test expects of one archive member; the size has the signed 32-bit range of a record's
// size.
struct Member {
    std::string name;
    int32_t size;
};

const std::vector<Member> kZipMembers{
    {"a.txt", 12}, {"b.txt", 8893}, {"readme.txt", 7}, {"averylon.txt", 10}}; // DOCS/ is a folder, no member
const std::vector<Member> kLzhMembers{{"a.txt", 12}, {"b.txt", 8893}, {"lha.exe", 8}};
// Member names keep the case they have in the archive, "A.TXT" here but "a.txt" in the two lists
// above; they are not turned into DOS names as files of the drive are.
const std::vector<Member> kArcMembers{{"A.TXT", 12}, {"B.TXT", 8893}, {"C.TXT", 8500}};

// The limit is applied while the value is still 64 bits wide; casting first could turn a large
// size negative. 3 GiB, 3221225472, becomes 2147483647.
int32_t Clamped(uint64_t value) {
    return static_cast<int32_t>(std::min<uint64_t>(value, INT32_MAX));
}

class RealVolume : public ScanTest {
protected:
    // Builds the tree that all tests of this class share: plain and long names, hidden entries,
    // archives at several depths, links that form cycles, and an empty directory. A new entry
    // needs no change in the tests that walk the whole tree, but those that list names or members
    // may need one.
    void SetUp() override {
        ScanTest::SetUp();
        File("readme.txt", "read me\n");
        File("My Notes.backup.txt", "long name with blanks");
        File("MixedCase.Txt", "mixed case");
        File(".hidden", "a hidden file");
        CopyFixture("members.zip", "members.zip");
        // The temporary stream closes at the end of this statement, so the file exists with its
        // one byte when it is resized.
        std::ofstream(Root() / "big.dat").put('x');
        fs::resize_file(Root() / "big.dat", uint64_t{3} << 30); // sparse: 3 GiB that take no room
        CopyFixture("members.zip", "Docs/Data.Zip");
        CopyFixture("level1.lzh", "Docs/level1.lzh");
        CopyFixture("members.arj", "Docs/Deep/Deeper/members.arj"); // its analysis is switched off
        CopyFixture("members.arc", "Docs/Deep/Deeper/Old.pak");     // an ARC is a PAK without PAK's extras
        File("Docs/.config/settings.ini", "[x]\n");
        // The target counts from Docs, so this link leads back to the drive's root; a walk that
        // followed it would catalogue the tree again without end.
        fs::create_directory_symlink("..", Root() / "Docs/up");
        CopyFixture("members.arc", "Long Directory Name/members.arc");
        fs::create_directory_symlink(".", Root() / "Long Directory Name/loop");
        fs::create_symlink("b", Root() / "Long Directory Name/a"); // a -> b -> a
        fs::create_symlink("a", Root() / "Long Directory Name/b");
        fs::create_symlink("../members.zip", Root() / "Long Directory Name/link.zip");
        // The content begins like a ZIP file, so only the missing extension keeps it from being
        // analysed.
        File("Long Directory Name/README", std::string(1, 'P') + "K\3\4 not an archive: no extension");
        Dir("Empty");
        options.analyseArj = false;
        UseLabel("BackupDisk1"); // eleven characters: DOS gives it as BACKUPDI.SK1
    }

    // What Add Disk does once the drive's root is current.
    void Catalogue() {
        // Taken before and after the scan and packed like the record's own time, so the coarser
        // DOS time cannot push a correct stamp out of the bounds.
        before_ = PackDosDateTime(std::time(nullptr));
        const VolumeLabelResult label = ReadVolumeLabel();
        ASSERT_EQ(label.state, VolumeLabelResult::State::Labelled);
        VolumeScan scan = Scan();
        EXPECT_EQ(CatalogVolume(scan, label.label, 0), 1);
        after_ = PackDosDateTime(std::time(nullptr));
    }

    // Searches all records by full DOS path. A miss is reported here and gives null, so callers
    // must check the pointer before using it but need not report it again.
    const FileRecord* Named(const std::string& fullPath) {
        for (FileRecord* r : Files()) {
            if (FullPath(*r) == fullPath) return r;
        }
        ADD_FAILURE() << "no record " << fullPath;
        return nullptr;
    }

    // Finds direct children by parent pointer, not by name, and keeps the order of the list, which
    // the member test relies on.
    std::vector<const FileRecord*> MembersOf(const FileRecord* archive) {
        std::vector<const FileRecord*> members;
        for (FileRecord* r : Files()) {
            if (r->parent == archive) members.push_back(r);
        }
        return members;
    }

    uint32_t before_ = 0;
    uint32_t after_ = 0;
};

TEST_F(RealVolume, VolumeRecordHoldsLabelSizesDriveNumberAndTime) {
    Catalogue();
    ASSERT_EQ(volumeList.added.size(), 1u);
    const VolumeRecord& volume = *volumeList.added[0];
    // Addresses are compared: the volume list must have been given the catalogue's own record and
    // not a copy.
    EXPECT_EQ(&volume, &*catalog.Volumes().begin());
    // The catalogue holds the label's eleven characters without the dot that DOS puts after the
    // eighth.
    EXPECT_EQ(FieldText(volume.label), "BACKUPDISK1");
    EXPECT_EQ(FieldText(volume.drive), "a:");
    EXPECT_EQ(volume.number, 1);
    EXPECT_EQ(volume.id, 1u);
    EXPECT_EQ(volume.comment, nullptr);
    EXPECT_GE(volume.catalogued, before_);
    EXPECT_LE(volume.catalogued, after_);
    struct statvfs fs {};
    ASSERT_EQ(statvfs(Root().c_str(), &fs), 0);
    EXPECT_EQ(volume.diskSize, Clamped(uint64_t{fs.f_blocks} * fs.f_frsize));
    // Free space moves while other programs write; compare at the precision that matters.
    const int32_t free = Clamped(uint64_t{fs.f_bavail} * fs.f_frsize);
    // With 2 GiB or more free both values are clamped to INT32_MAX and must match exactly; below
    // that they may differ by 64 MiB.
    EXPECT_NEAR(volume.freeSpace, free, free == INT32_MAX ? 0 : 64 << 20);
    EXPECT_EQ(catalog.nextVolumeNumber, 2);
}

TEST_F(RealVolume, EveryRealEntryHasExactlyOneRecordThatLeadsBackToIt) {
    Catalogue();
    std::set<fs::path> real;
    // The iterator lists links to directories but does not enter them, just as the scan should, so
    // the cyclic links appear once each and the loop ends.
    for (auto it = fs::recursive_directory_iterator(Root()); it != fs::recursive_directory_iterator(); ++it) {
        real.insert(it->path());
    }
    std::set<fs::path> recorded;
    for (const FileRecord* r : Files()) {
        // Members exist only inside their archive and have no path of their own on the real file
        // system.
        if (IsArchiveMember(*r)) continue;
        const fs::path path = RealPathOf(*r);
        EXPECT_TRUE(recorded.insert(path).second) << "recorded twice: " << path;
        struct stat status {};
        // lstat looks at a link itself and not at its target, so a link to a directory must be
        // recorded as a file of size 0 with the link's own time.
        ASSERT_EQ(lstat(path.c_str(), &status), 0) << path;
        EXPECT_EQ(r->kind == FileKind::Directory, S_ISDIR(status.st_mode)) << path;
        EXPECT_EQ(r->size, S_ISREG(status.st_mode) ? Clamped(static_cast<uint64_t>(status.st_size)) : 0)
            << path;
        EXPECT_EQ(r->stamp, PackDosDateTime(status.st_mtime)) << path;
        EXPECT_EQ(r->volume, 1);
    }
    // Comparing the sets finds errors both ways, real entries without a record and records without
    // a real entry.
    EXPECT_EQ(recorded, real);
}

TEST_F(RealVolume, RecordsComeInPreOrderWithArchivesFollowedByTheirMembers) {
    Catalogue();
    // Pre-order: each record's parent is the previous record or one of its ancestors, so every
    // directory's and every archive's contents come right behind it, before its later siblings.
    std::vector<const FileRecord*> open; // the previous record and its ancestors
    // The volume takes its id from the same sequence, so the first file's id must already be
    // higher than the volume's.
    uint32_t lastId = catalog.VolumeHead()->id;
    for (const FileRecord* r : Files()) {
        EXPECT_GT(r->id, lastId);
        lastId = r->id;
        // Drops what has been left behind until the parent is on top. After the last member of
        // DATA.ZIP, a record whose parent is DOCS removes the member and the archive; a record at
        // the root has a null parent and empties the list.
        while (!open.empty() && open.back() != r->parent)
            open.pop_back();
        if (r->parentId == 0) {
            EXPECT_EQ(r->parent, nullptr);
        } else {
            // An empty list here means that the parent was closed earlier, so its contents are not
            // in one piece.
            ASSERT_FALSE(open.empty()) << FullPath(*r) << " is not inside what was just recorded";
            EXPECT_EQ(r->parentId, r->parent->id);
            // Directories and analysed archives can hold records, a plain file cannot.
            EXPECT_NE(r->parent->kind, FileKind::File) << FullPath(*r);
        }
        open.push_back(r);
    }
    // The last file used the newest id, so nothing else drew one after it.
    EXPECT_EQ(lastId + 1, catalog.nextId);
}

TEST_F(RealVolume, ParentChainsFollowTheRealDirectories) {
    Catalogue();
    for (const FileRecord* r : Files()) {
        if (r->parentId == 0) {
            EXPECT_EQ(RealPathOf(*r).parent_path(), Root()) << FullPath(*r);
            continue;
        }
        // A member's parent is an archive and not a directory, so the checks below do not apply to
        // it.
        if (IsArchiveMember(*r)) continue;
        EXPECT_EQ(r->parent->kind, FileKind::Directory);
        EXPECT_EQ(RealPathOf(*r).parent_path(), RealPathOf(*r->parent)) << FullPath(*r);
    }
    // A chain of three directories down to an archive.
    const FileRecord* pak = Named("\\DOCS\\DEEP\\DEEPER\\OLD.PAK");
    ASSERT_NE(pak, nullptr);
    EXPECT_EQ(FieldText(pak->parent->name), "DEEPER");
    EXPECT_EQ(FieldText(pak->parent->parent->name), "DEEP");
    EXPECT_EQ(FieldText(pak->parent->parent->parent->name), "DOCS");
    // Parent id 0 marks an entry of the root, which has no record itself.
    EXPECT_EQ(pak->parent->parent->parent->parentId, 0u);
}

TEST_F(RealVolume, NamesAreTheDosNamesWithAliasesForLongAndMixedCaseNames) {
    Catalogue();
    // A choice of names, not the whole tree. In "My Notes.backup.txt" the blank is dropped, six
    // characters are kept before "~1", and the extension is what follows the last dot:
    // MYNOTE~1.TXT.
    const std::map<std::string, FileKind> expected{
        {"\\README.TXT", FileKind::File},
        {"\\MYNOTE~1.TXT", FileKind::File}, // My Notes.backup.txt
        {"\\MIXEDC~1.TXT", FileKind::File}, // MixedCase.Txt
        {"\\HIDDEN~1", FileKind::File},     // .hidden
        {"\\BIG.DAT", FileKind::File},
        {"\\EMPTY", FileKind::Directory},
        {"\\DOCS\\CONFIG~1", FileKind::Directory}, // .config, a hidden directory, walked too
        {"\\DOCS\\CONFIG~1\\SETTINGS.INI", FileKind::File},
        {"\\LONGDI~1", FileKind::Directory},  // Long Directory Name
        {"\\LONGDI~1\\LOOP", FileKind::File}, // symbolic links: never followed
        {"\\LONGDI~1\\A", FileKind::File},
        {"\\LONGDI~1\\B", FileKind::File},
        {"\\DOCS\\UP", FileKind::File},
        {"\\LONGDI~1\\README", FileKind::File}, // no extension: never handed to a reader
    };
    for (const auto& [path, kind] : expected) {
        const FileRecord* r = Named(path);
        // Named has already reported a missing record; the check lets the loop go on to the other
        // names.
        if (r != nullptr) {
            EXPECT_EQ(r->kind, kind) << path;
        }
    }
    const FileRecord* big = Named("\\BIG.DAT");
    const FileRecord* loop = Named("\\LONGDI~1\\LOOP");
    ASSERT_TRUE(big != nullptr && loop != nullptr);
    EXPECT_EQ(big->size, INT32_MAX); // 3 GiB
    EXPECT_EQ(loop->size, 0);
}

TEST_F(RealVolume, ArchivesOfEnabledKindsGetTheirMembers) {
    Catalogue();
    struct Case {
        std::string path;
        FileKind kind;
        std::vector<Member> members;
    };
    const std::vector<Case> cases{
        {"\\MEMBERS.ZIP", FileKind::ZipArchive, kZipMembers},
        {"\\DOCS\\DATA.ZIP", FileKind::ZipArchive, kZipMembers}, // Data.Zip: the DOS name's extension counts
        {"\\DOCS\\LEVEL1.LZH", FileKind::LzhArchive, kLzhMembers},
        {"\\DOCS\\DEEP\\DEEPER\\OLD.PAK", FileKind::PakArchive, kArcMembers},
        {"\\LONGDI~1\\MEMBERS.ARC", FileKind::ArcArchive, kArcMembers},
        {"\\DOCS\\DEEP\\DEEPER\\MEMBERS.ARJ", FileKind::File, {}}, // AnalyseARJ off
        {"\\LONGDI~1\\LINK.ZIP", FileKind::File, {}},              // a link to an archive is not followed
        {"\\LONGDI~1\\README", FileKind::File, {}},
    };
    // An empty member list stands for a file that was not analysed: it must keep the kind File and
    // the icon Other, and own no records.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileRecord* archive = Named(c.path);
        ASSERT_NE(archive, nullptr);
        EXPECT_EQ(archive->kind, c.kind);
        EXPECT_EQ(ClassifyFile(*archive), c.members.empty() ? FileIcon::Other : FileIcon::Archive);
        const std::vector<const FileRecord*> members = MembersOf(archive);
        // ASSERT, because the loop below indexes c.members by the number of members found.
        ASSERT_EQ(members.size(), c.members.size());
        const FileRecord* previous = archive;
        for (size_t i = 0; i < members.size(); ++i) {
            // The first member must come right after the archive and each later one right after
            // the member before it, so nothing may be recorded in between.
            EXPECT_EQ(members[i]->prev, previous) << "members follow the archive directly";
            EXPECT_EQ(FieldText(members[i]->name), c.members[i].name);
            EXPECT_EQ(members[i]->size, c.members[i].size);
            EXPECT_EQ(members[i]->kind, FileKind::File);
            EXPECT_TRUE(IsArchiveMember(*members[i]));
            previous = members[i];
        }
    }
}

TEST_F(RealVolume, TheCurrentDirectoryMovesDownAndUpAndEndsAtTheRoot) {
    std::map<std::string, std::string> whereShown;
    // Must be set before the scan. It notes the current directory at the moment each status text
    // is shown; a text that never appears reads back as an empty string and fails its comparison.
    status.onShow = [&](const std::string& text) { whereShown[text] = CurrentDirectory(); };
    Catalogue();
    EXPECT_EQ(whereShown["Analyzing ZIP - DATA.ZIP"], "a:\\DOCS");
    EXPECT_EQ(whereShown["Analyzing PAK - OLD.PAK"], "a:\\DOCS\\DEEP\\DEEPER");
    EXPECT_EQ(whereShown["SETTINGS.INI"], "a:\\DOCS\\CONFIG~1");
    EXPECT_EQ(whereShown["Analyzing ARC - MEMBERS.ARC"], "a:\\LONGDI~1");
    // MEMBERS.ZIP lies in the root, so its directory must be the root itself, whatever
    // subdirectories the scan enters before or after it.
    EXPECT_EQ(whereShown["Analyzing ZIP - MEMBERS.ZIP"], "a:\\");
    // The walk went down as far as DEEPER and must have climbed back, since the current directory
    // belongs to the drive and outlasts the scan.
    EXPECT_EQ(CurrentDirectory(), "a:\\");
    EXPECT_EQ(DosGetCurrentDrive(), 'a');
}

} // namespace
} // namespace shelfmap::test
