// Which operations the dialog offers: one row per combination of the conditions, the first rule
// that applies deciding.
#include "fileops/OperationChoice.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"

#include <gtest/gtest.h>

namespace shelfmap {
namespace {

// Joins the names of the enabled operations in id order, not in the order the rules set them. An
// associated member therefore reads "Process Extract", because 206 comes before 207, and the
// tables must list the names the same way.
std::string EnabledText(const OperationChoice& choice) {
    // Indexed by id - 201, so the entries have to stay in id order, one for each id the loop below
    // visits.
    static const char* const kNames[] = {"Delete", "Rename",  "Copy",    "Move",
                                         "Run",    "Process", "Extract", "Explode"};
    std::string text;
    for (int id = 201; id <= 208; ++id)
        if (choice.Enabled(id)) text += std::string(text.empty() ? "" : " ") + kNames[id - 201];
    return text;
}

TEST(OperationChoice, FirstRuleThatAppliesDecides) {
    Catalog cat;
    test::AddVolume(cat, 1, "V");
    // Parent of every member row. It is added once, outside the loop, and must stay in the catalog
    // until the last row has run.
    FileRecord* zip = test::AddFile(cat, 1, "PKG.ZIP", nullptr, FileKind::ZipArchive);
    const struct {
        const char* what;
        const char* name;
        FileKind kind;
        // Puts the record under PKG.ZIP instead of the root. The expected extractFirst and the "X"
        // before the user button's text follow from this alone.
        bool member;
        const char* association;
        // Without a catalog the extension is looked for as a piece of this list: "OM" is found in
        // "COM EXE". The list's case does not matter ("com exe bat" matches GO.EXE), but the
        // extension's does.
        const char* programs;
        // The complete set of flags, not just the deciding one. DATA.ZIP carries three, yet only
        // the archive rule shows in its buttons: Explode, with neither Run nor Process.
        unsigned conditions;
        const char* enabled;
        // Gains its "X" only where a member can be run. SETUP.EXE in the archive gives "X&Run" and
        // leaves "&Process" alone, as that button stays disabled.
        const char* run;
        const char* process;
        const char* print;
    } cases[] = {
        {"plain file", "NOTES.DOC", FileKind::File, false, "*", "COM EXE BAT", kOrdinary,
         "Delete Rename Copy Move", "&Run", "&Process", "Prin&t"},
        {"no extension never runs", "MAKEFILE", FileKind::File, false, "*", "COM EXE BAT", kOrdinary,
         "Delete Rename Copy Move", "&Run", "&Process", "Prin&t"},
        {"associated", "NOTES.TXT", FileKind::File, false, "xdg-open ^.TXT", "COM EXE", kAssociated,
         "Delete Rename Copy Move Process", "&Run", "&Process", "Prin&t"},
        {"program", "GO.EXE", FileKind::File, false, "*", "com exe bat", kExecutable,
         "Delete Rename Copy Move Run", "&Run", "&Process", "Prin&t"},
        {"a piece of a program extension counts", "X.OM", FileKind::File, false, "*", "COM EXE", kExecutable,
         "Delete Rename Copy Move Run", "&Run", "&Process", "Prin&t"},
        {"associated program gets Process, not Run", "RUN.SH", FileKind::File, false, "xdg-open ^.SH", "SH",
         kAssociated | kExecutable, "Delete Rename Copy Move Process", "&Run", "&Process", "Prin&t"},
        {"archive", "DATA.ZIP", FileKind::ZipArchive, false, "xdg-open ^.ZIP", "ZIP",
         kArchiveFile | kAssociated | kExecutable, "Delete Rename Copy Move Explode", "&Run", "&Process",
         "Prin&t"},
        {"member", "readme.doc", FileKind::File, true, "*", "COM", kArchiveMember, "Extract", "&Run",
         "&Process", "Xprin&t"},
        {"associated member", "readme.txt", FileKind::File, true, "xdg-open ^.txt", "COM",
         kArchiveMember | kAssociated, "Process Extract", "&Run", "X&Process", "Xprin&t"},
        // The extension as stored (lower case) against the list in upper case: no match.
        {"member in lower case", "setup.exe", FileKind::File, true, "*", "EXE", kArchiveMember, "Extract",
         "&Run", "&Process", "Xprin&t"},
        {"program member", "SETUP.EXE", FileKind::File, true, "*", "EXE", kArchiveMember | kExecutable,
         "Run Extract", "X&Run", "&Process", "Xprin&t"},
    };
    for (const auto& c : cases) {
        FileRecord* record = test::AddFile(cat, 1, c.name, c.member ? zip : nullptr, c.kind);
        const OperationChoice choice = ChooseOperations(*record, c.association, c.programs);
        EXPECT_EQ(choice.conditions, c.conditions) << c.what;
        EXPECT_EQ(EnabledText(choice), c.enabled) << c.what;
        EXPECT_EQ(choice.runCaption, c.run) << c.what;
        EXPECT_EQ(choice.processCaption, c.process) << c.what;
        EXPECT_EQ(choice.printCaption, c.print) << c.what;
        EXPECT_EQ(choice.extractFirst, c.member) << c.what;
        EXPECT_EQ(UserButtonText("*", choice.extractFirst), c.member ? "X*" : "*") << c.what;
        // Keep the members right behind their archive for the next row.
        if (!c.member) cat.DeleteFileRecord(record);
    }
}

// The kind of a file with a real name: with Long Names on the real name's extension, a program's
// when it is a word of the list in any case; with it off the DOS name's, as above.
TEST(OperationChoice, LongNamesTellTheKindByTheRealName) {
    // Rows that differ only in longNames show the two matching rules side by side. For HELLO.C
    // with "COM EXE", off gives "C", a piece of "COM", so it counts as a program; on gives "c",
    // which is no whole word of the list, so it does not.
    const struct {
        const char* field;
        const char* real;
        bool member;
        const char* programs;
        bool longNames;
        // Expected in the case of the name it is taken from, without the dot. Only the last one
        // counts: backup.tar.gz gives "gz", so "TAR" in the list does not match. Makefile gives an
        // empty extension, which is never a program.
        const char* extension;
        bool executable;
    } cases[] = {
        {"QUARTE~1.DOC", "Quarterly Report Final Version.docx", false, "COM EXE", true, "docx", false},
        {"QUARTE~1.DOC", "Quarterly Report Final Version.docx", false, "COM EXE", false, "DOC", false},
        {"HELLO.C", "hello.c", false, "COM EXE", true, "c", false},
        {"HELLO.C", "hello.c", false, "COM EXE", false, "C", true},
        {"RUNME~1.SH", "run me.sh", false, "com exe sh", true, "sh", true},
        {"setup.exe", "setup.exe", true, "EXE", true, "exe", true},
        {"setup.exe", "setup.exe", true, "EXE", false, "exe", false},
        {"BACKUP~1.GZ", "backup.tar.gz", false, "TAR", true, "gz", false},
        {"MAKEFILE", "Makefile", false, "COM", true, "", false},
    };
    // Each row gets its own catalog, so no record, real name or longNames setting carries over to
    // the next.
    for (const auto& c : cases) {
        Catalog cat;
        test::AddVolume(cat, 1, "V");
        FileRecord* zip = test::AddFile(cat, 1, "PKG.ZIP", nullptr, FileKind::ZipArchive);
        FileRecord* record = test::AddFile(cat, 1, c.field, c.member ? zip : nullptr);
        cat.Extensions().SetRealName(*record, c.real);
        // Has to be set before the two calls below, which take the setting from the catalog. The
        // real name is stored in either case, so the setting alone decides which name is used.
        cat.longNames = c.longNames;
        EXPECT_EQ(OperationExtension(cat, *record), c.extension) << c.real << " " << c.longNames;
        const OperationChoice choice = ChooseOperations(cat, *record, "*", c.programs);
        // Tests the one bit because member rows carry kArchiveMember as well, which a comparison
        // of the whole value would have to include.
        EXPECT_EQ((choice.conditions & kExecutable) != 0, c.executable) << c.real << " " << c.longNames;
        EXPECT_EQ(choice.extractFirst, c.member) << c.real;
    }
}

} // namespace
} // namespace shelfmap
