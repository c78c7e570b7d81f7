// Delete, Rename, Copy and Move from the wrong-disk check to the catalog: the questions, what is
// left on disk, the records removed or renamed (an archive's members with it) and the catalog
// marked changed; a record whose names could leave its place touches nothing.
#include "fileops/FileOperations.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "platform/DriveFixture.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedProgress.h"

#include <filesystem>

namespace shelfmap {
namespace {

namespace fs = std::filesystem;

class FileOperationsTest : public test::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        UseDriveTable({Drive{'a', Root(), "FLOPPY", false}});
        test::AddVolume(cat, 1, "FLOPPY");
        docs = test::AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
        notes = test::AddFile(cat, 1, "NOTES.TXT", docs);
        zip = test::AddFile(cat, 1, "PKG.ZIP", docs, FileKind::ZipArchive);
        test::AddFile(cat, 1, "one.txt", zip);
        test::AddFile(cat, 1, "two.txt", zip);
        File("DOCS/NOTES.TXT", "notes");
        File("DOCS/PKG.ZIP", "zip");
        Dir("OUT");
        cat.modified = false;
    }
    OperationContext Context(FileRecord* record) {
        return OperationContext{nullptr, &cat, record, "a:", "FLOPPY", "a:\\OUT"};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const FileRecord& r : cat.Files()) names.push_back(FieldText(r.name));
        return names;
    }
    Catalog cat;
    FileRecord* docs = nullptr;
    FileRecord* notes = nullptr;
    FileRecord* zip = nullptr;
    test::ScriptedMessages messages;
    test::InstallMessages installed{messages};
    test::ScriptedProgress progress;
};

TEST_F(FileOperationsTest, DeleteAsksWhenConfirmIsOn) {
    messages.Answer(IDCANCEL);
    EXPECT_FALSE(DeleteOperation(Context(notes), true));
    EXPECT_EQ(messages.Boxes().back().text, "NOTES.TXT");
    EXPECT_EQ(messages.Boxes().back().caption, "Confirm Delete");
    EXPECT_EQ(messages.Boxes().back().style, MB_OKCANCEL | MB_ICONHAND);
    EXPECT_TRUE(fs::exists(Root() / "DOCS/NOTES.TXT"));
    EXPECT_FALSE(cat.modified);
    messages.Answer(IDOK);
    EXPECT_TRUE(DeleteOperation(Context(notes), true));
    EXPECT_FALSE(fs::exists(Root() / "DOCS/NOTES.TXT"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"DOCS", "PKG.ZIP", "one.txt", "two.txt"}));
    EXPECT_TRUE(cat.modified);
}

// Without confirmation no question is asked; an archive takes its members' records with it.
TEST_F(FileOperationsTest, DeleteAnArchiveWithoutConfirmation) {
    EXPECT_TRUE(DeleteOperation(Context(zip), false));
    EXPECT_TRUE(messages.Boxes().empty());
    EXPECT_FALSE(fs::exists(Root() / "DOCS/PKG.ZIP"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"DOCS", "NOTES.TXT"}));
}

TEST_F(FileOperationsTest, Rename) {
    const struct {
        const char* typed;
        bool renamed;
        const char* message;
    } cases[] = {
        {"ABCDEFGHI.TXT", false, "Invalid New Filename :- ABCDEFGHI.TXT"},
        {"SUB\\X.TXT", false, "Invalid New Filename :- SUB\\X.TXT"},
        {"NOTES.TXT", false, "Unable to complete operation"}, // the same name: the disk refuses it
        {"memo.txt", true, "File Renamed"},
    };
    // A real name kept from the scan stays until the file is renamed, then goes with the old name.
    ASSERT_TRUE(cat.Extensions().SetRealName(*notes, "meeting notes.txt"));
    for (const auto& c : cases) {
        messages.Answer(IDOK);
        const bool done = RenameOperation(Context(notes), [&] { return std::optional<std::string>(c.typed); });
        EXPECT_EQ(done, c.renamed) << c.typed;
        EXPECT_EQ(messages.Boxes().back().text, c.message) << c.typed;
        EXPECT_EQ(cat.Extensions().RealName(*notes), c.renamed ? "MEMO.TXT" : "meeting notes.txt") << c.typed;
    }
    EXPECT_EQ(FieldText(notes->name), "MEMO.TXT");
    EXPECT_EQ(Read("DOCS/MEMO.TXT"), "notes");
    EXPECT_FALSE(fs::exists(Root() / "DOCS/NOTES.TXT"));
    EXPECT_TRUE(cat.modified);
    // Cancel in the input dialog: nothing.
    const size_t boxes = messages.Boxes().size();
    EXPECT_FALSE(RenameOperation(Context(notes), [] { return std::optional<std::string>(); }));
    EXPECT_EQ(messages.Boxes().size(), boxes);
}

TEST_F(FileOperationsTest, CopyKeepsTheRecordMoveForgetsIt) {
    EXPECT_TRUE(CopyOperation(Context(notes)));
    EXPECT_EQ(Read("OUT/NOTES.TXT"), "notes");
    EXPECT_FALSE(cat.modified);
    messages.Answer(IDYES); // OUT\NOTES.TXT is there now
    EXPECT_TRUE(MoveOperation(Context(notes)));
    EXPECT_FALSE(fs::exists(Root() / "DOCS/NOTES.TXT"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"DOCS", "PKG.ZIP", "one.txt", "two.txt"}));
    EXPECT_TRUE(cat.modified);
}

// The wrong disk, Cancel: nothing happens to the file or the catalog.
TEST_F(FileOperationsTest, WrongDiskDoesNothing) {
    UseDriveTable({Drive{'a', Root(), "OTHER", false}});
    messages.Answer(IDCANCEL);
    EXPECT_FALSE(DeleteOperation(Context(notes), false));
    EXPECT_TRUE(fs::exists(Root() / "DOCS/NOTES.TXT"));
    EXPECT_EQ(Names().size(), 5u);
}

// A hand-made catalog naming a directory ".." must not reach the file beside the drive.
TEST_F(FileOperationsTest, HostileRecordNameTouchesNothing) {
    const fs::path outside = Root().parent_path() / "VICTIM.TXT";
    std::ofstream(outside) << "precious";
    FileRecord* up = test::AddFile(cat, 1, "..", nullptr, FileKind::Directory);
    FileRecord* victim = test::AddFile(cat, 1, "VICTIM.TXT", up);
    for (int round = 0; round < 2; ++round) {
        messages.Answer(IDOK);
        EXPECT_FALSE(round == 0 ? DeleteOperation(Context(victim), false) : MoveOperation(Context(victim)));
        EXPECT_EQ(messages.Boxes().back().caption, "Error");
        EXPECT_NE(messages.Boxes().back().text.find("name no file can bear"), std::string::npos);
    }
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(Names().size(), 7u);
}

} // namespace
} // namespace shelfmap
