/*
 * Checks which icon a file record gets and whether a record counts as a member of an archive. The
 * icon depends on the record's own name and kind, so those cases use loose records without a
 * catalog. Membership depends on the parent, so that test builds a small linked catalog and then
 * changes the parent's kind in place.
 */
#include "views/FileIcon.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace shelfmap {
namespace {

// Fills in just the two fields the classification is tested on; the record belongs to no catalog.
FileRecord Record(const std::string& name, FileKind kind) {
    FileRecord r;
    SetField(r.name, name);
    r.kind = kind;
    return r;
}

TEST(ClassifyFile, FollowsTheExtensionAndTheKindWithLaterRulesWinning) {
    struct Case {
        const char* name;
        FileKind kind;
        FileIcon icon;
    };
    // The rules overlap, and the table fixes their order: an archive kind beats a program
    // extension, and a picture extension beats both. The archive icon comes from the kind alone,
    // so a ZIP name on a plain file gives Other. A directory's name is judged like a file's, which
    // makes GAMES.EXE a Program.
    const Case cases[] = {
        {"GAME.EXE", FileKind::File, FileIcon::Program},
        {"COMMAND.COM", FileKind::File, FileIcon::Program},
        {"AUTOEXEC.BAT", FileKind::File, FileIcon::Program},
        {"PHOTO.GIF", FileKind::File, FileIcon::Picture},
        {"A.PCX", FileKind::File, FileIcon::Picture},
        {"A.BMP", FileKind::File, FileIcon::Picture},
        {"A.TIF", FileKind::File, FileIcon::Picture},
        {"A.PIC", FileKind::File, FileIcon::Picture},
        {"A.RLE", FileKind::File, FileIcon::Picture},
        {"DATA.ZIP", FileKind::ZipArchive, FileIcon::Archive},
        {"DATA.ARC", FileKind::ArcArchive, FileIcon::Archive},
        {"DATA.ARJ", FileKind::ArjArchive, FileIcon::Archive},
        {"DATA.LZH", FileKind::LzhArchive, FileIcon::Archive},
        {"DATA.PAK", FileKind::PakArchive, FileIcon::Archive},
        {"DATA.ZIP", FileKind::File, FileIcon::Other},          // not analysed, or no member found
        {"SETUP.EXE", FileKind::ZipArchive, FileIcon::Archive}, // a self-extracting archive
        {"ODD.GIF", FileKind::ZipArchive, FileIcon::Picture},   // the picture rule comes last
        {"setup.exe", FileKind::File, FileIcon::Other},         // exact comparison: a member's case stays
        {"PHOTO.Gif", FileKind::File, FileIcon::Other},
        {"README", FileKind::File, FileIcon::Other},
        {"EXE", FileKind::File, FileIcon::Other},     // a name part, not an extension
        {"A.B.EXE", FileKind::File, FileIcon::Other}, // the extension is all after the first dot
        {"A.EXE.", FileKind::File, FileIcon::Other},
        {"GAMES.EXE", FileKind::Directory, FileIcon::Program},
        {"DOCS", FileKind::Directory, FileIcon::Other},
        {"", FileKind::File, FileIcon::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyFile(Record(c.name, c.kind)), c.icon)
            << c.name << " kind " << static_cast<int>(c.kind);
    }
}

TEST(IsArchiveMember, IsTrueExactlyBelowARecordOfAnArchiveKind) {
    Catalog catalog;
    // Fills the catalog's tail record and then appends it. A parent must be appended before its
    // children, since they take its id; 0 stands for no parent. The returned pointers are used
    // after later appends, so records must not move.
    auto append = [&](const char* name, FileKind kind, uint32_t parentId) {
        FileRecord* r = catalog.FileTail();
        SetField(r->name, name);
        r->kind = kind;
        r->id = catalog.nextId++;
        r->parentId = parentId;
        r->volume = 1;
        catalog.AppendFile();
        return r;
    };
    FileRecord* dir = append("DOCS", FileKind::Directory, 0);
    FileRecord* zip = append("A.ZIP", FileKind::ZipArchive, dir->id);
    FileRecord* member = append("a.txt", FileKind::File, zip->id);
    FileRecord* plain = append("B.ZIP", FileKind::File, dir->id);
    FileRecord* top = append("TOP.TXT", FileKind::File, 0);
    struct Case {
        const FileRecord* record;
        bool member;
    };
    // The archive itself is no member, because its own parent is a directory.
    for (const Case& c :
         {Case{dir, false}, Case{zip, false}, Case{member, true}, Case{plain, false}, Case{top, false}}) {
        EXPECT_EQ(IsArchiveMember(*c.record), c.member) << FieldText(c.record->name);
    }
    // Every archive kind of the parent counts; a directory or plain file does not.
    const std::pair<FileKind, bool> parents[] = {
        {FileKind::ZipArchive, true}, {FileKind::ArjArchive, true}, {FileKind::LzhArchive, true},
        {FileKind::ArcArchive, true}, {FileKind::PakArchive, true}, {FileKind::Directory, false},
        {FileKind::File, false},
    };
    for (const auto& [kind, expected] : parents) {
        // The member is not appended again, so its answer has to follow the parent's present kind,
        // not one noted when it was added.
        zip->kind = kind;
        EXPECT_EQ(IsArchiveMember(*member), expected) << static_cast<int>(kind);
    }
}

} // namespace
} // namespace shelfmap
