// The file operation dialog on drives set up on temporary directories: its set-up (labels,
// buttons, captions, options), the drive and target lists with the settings they write, and the
// operations reached from the rows of a disk and a search window with the windows kept in line.
#include "fileops/gui/FileOperationDialog.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "common/MessageBox.h"
#include "common/Settings.h"
#include "frame/gui/MainFrame.h"
#include "platform/DosDrives.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramDirectory.h"
#include "search/gui/SearchWindow.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/DiskWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>
#include <fstream>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;
namespace fs = std::filesystem;

namespace {

// Drive a: holds the volume FLOPPY; c: is the program directory, where the copies go.
struct Disk {
    explicit Disk(FrameFixture& f) : root(f.home.File("floppy").toStdString()) {
        fs::create_directories(root / "DOCS");
        fs::create_directories(root / "My Folder");
        std::ofstream(root / "DOCS/NOTES.TXT") << "notes";
        std::ofstream(root / "DOCS/PKG.ZIP") << "zip";
        UseDriveTable(
            {Drive{'a', root, "FLOPPY", false}, Drive{'c', f.home.Path().toStdString(), "HOME", false}});
        // The associations and the program list are the test's own, not the desktop's.
        std::ofstream(WinIniPath()) << "[Extensions]\nTXT=*\nZIP=*\n[windows]\nPrograms=COM EXE BAT\n";
        Catalog& cat = f.frame->GetCatalog();
        f.AddVolume("FLOPPY");
        docs = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
        notes = AddFile(cat, 1, "NOTES.TXT", docs, FileKind::File, 5);
        zip = AddFile(cat, 1, "PKG.ZIP", docs, FileKind::ZipArchive, 3);
        member = AddFile(cat, 1, "readme.txt", zip);
        cat.modified = false;
    }
    fs::path root;
    FileRecord* docs;
    FileRecord* notes;
    FileRecord* zip;
    FileRecord* member;
};

bool Enabled(const FileOperationDialog& dialog, int id) {
    return dialog.Control(id)->isEnabled();
}
QString Text(const FileOperationDialog& dialog, int id) {
    return dialog.ControlAs<QAbstractButton>(id)->text();
}

QStringList Entries(const QListWidget& list) {
    QStringList entries;
    for (int row = 0; row < list.count(); ++row)
        entries << list.item(row)->text();
    return entries;
}

} // namespace

class FileOperationDialogTest : public QObject {
    Q_OBJECT
private slots:
    void setUpOfAnOrdinaryFileAndAMember() {
        FrameFixture f;
        Disk disk(f);
        Options().confirmDelete = false;
        Options().minimizeOnUse = true;
        FileOperationDialog dialog(f.frame->GetCatalog(), *disk.notes, nullptr);
        QCOMPARE(dialog.LabelText(101), QStringLiteral("DOCS/NOTES.TXT")); // Long Names on: a Linux path
        QCOMPARE(dialog.LabelText(105), QStringLiteral("    1"));
        QCOMPARE(dialog.LabelText(103), QStringLiteral("FLOPPY"));
        QCOMPARE(dialog.LabelText(102), QStringLiteral("a:"));
        QVERIFY(!dialog.ControlAs<QCheckBox>(107)->isChecked());
        QVERIFY(dialog.ControlAs<QCheckBox>(106)->isChecked());
        for (int id : {201, 202, 203, 204, 209, 210, 211, 216})
            QVERIFY(Enabled(dialog, id));
        for (int id : {205, 206, 207, 208})
            QVERIFY(!Enabled(dialog, id));
        for (int id : {212, 213, 214, 215})
            QVERIFY(dialog.Control(id)->isHidden());
        QCOMPARE(Text(dialog, 209), QStringLiteral("*"));

        FileOperationDialog memberDialog(f.frame->GetCatalog(), *disk.member, nullptr);
        QCOMPARE(memberDialog.LabelText(101), QStringLiteral("DOCS/PKG.ZIP/readme.txt"));
        for (int id : {201, 202, 203, 204, 205, 206, 208})
            QVERIFY(!Enabled(memberDialog, id));
        for (int id : {207, 216, 209})
            QVERIFY(Enabled(memberDialog, id));
        QCOMPARE(Text(memberDialog, 216), QStringLiteral("Xprin&t"));
        QCOMPARE(Text(memberDialog, 209), QStringLiteral("X*"));
        QVERIFY(memberDialog.Choice().extractFirst);
    }

    // An installed handler enables its button and is called by it; true closes the dialog.
    void externalOperationsWorkOnceInstalled() {
        FrameFixture f;
        Disk disk(f);
        // Without its handler a button is greyed: it would do nothing.
        FileOperationDialog::SetExternalOperation(216, nullptr);
        QVERIFY(!Enabled(FileOperationDialog(f.frame->GetCatalog(), *disk.notes, nullptr), 216));
        int calls = 0;
        FileOperationDialog::SetExternalOperation(216, [&](FileOperationDialog&) { return ++calls == 2; });
        FileOperationDialog dialog(f.frame->GetCatalog(), *disk.notes, nullptr);
        dialog.show();
        QVERIFY(Enabled(dialog, 216));
        dialog.ControlAs<QAbstractButton>(216)->click();
        QVERIFY(dialog.isVisible());
        dialog.ControlAs<QAbstractButton>(216)->click();
        FileOperationDialog::SetExternalOperation(216, nullptr);
        QCOMPARE(calls, 2);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void driveAndTargetLists() {
        FrameFixture f;
        Disk disk(f);
        Options().targetPath = "a:\\DOCS"; // without its "\": it gains one
        FileOperationDialog dialog(f.frame->GetCatalog(), *disk.notes, nullptr);
        QCOMPARE(Options().targetPath, std::string("a:\\DOCS\\"));
        QListWidget* drives = dialog.DriveList();
        const QString home = f.home.Path();
        QCOMPARE(Entries(*drives),
                 (QStringList{"[-a-] " + QString::fromStdString(disk.root.string()), "[-c-] " + home}));
        QCOMPARE(drives->currentRow(), 0);
        QCOMPARE(dialog.LabelText(104), QStringLiteral("a:\\DOCS"));
        QCOMPARE(
            Entries(*dialog.TargetList()),
            (QStringList{"[..]", "[-a-] " + QString::fromStdString(disk.root.string()), "[-c-] " + home}));
        dialog.ChooseTarget(QStringLiteral("[..]"));
        QCOMPARE(dialog.LabelText(104), QStringLiteral("a:\\"));
        QCOMPARE(Entries(*dialog.TargetList()).mid(0, 2), (QStringList{"[DOCS]", "[My Folder]"}));
        dialog.ChooseTarget(QStringLiteral("[My Folder]"));
        QCOMPARE(dialog.LabelText(104), QStringLiteral("a:\\My Folder"));
        // The choice is the setting at once, in the settings file too.
        QCOMPARE(Options().targetPath, std::string("a:\\My Folder"));
        QCOMPARE(GetPrivateProfileString("Shelfmap", "TargetPath", "", SettingsFilePath(), 127),
                 std::string("a:\\My Folder"));
        drives->setCurrentRow(1);
        QCOMPARE(dialog.LabelText(102), QStringLiteral("c:"));
        QCOMPARE(Options().catalogDrive, std::string("c:"));
    }

    // A target path that is gone: the list starts at the program directory.
    void targetListFallsBackToTheProgramDirectory() {
        FrameFixture f;
        Disk disk(f);
        Options().targetPath = "a:\\GONE\\";
        FileOperationDialog dialog(f.frame->GetCatalog(), *disk.notes, nullptr);
        QCOMPARE(dialog.LabelText(104), QStringLiteral("c:\\"));
    }

    // Enter on a disk window's row, Copy into the target: the dialog closes, the file is there, and
    // the current drive is where it was.
    void copyFromADiskWindow() {
        FrameFixture f;
        Disk disk(f);
        Options().targetPath = "c:\\";
        CatalogWindow& catalog = f.frame->GetCatalogWindow();
        catalog.List().SetSelected(0);
        catalog.setFocus();
        f.frame->SendCommand(c::VolumeContents);
        auto* window = qobject_cast<DiskWindow*>(f.frame->Children().back());
        QVERIFY(window != nullptr);
        window->List().SetSelected(window->List().FindItem(disk.notes));
        window->List().setFocus();
        QVERIFY(f.Enabled(c::ProcessFile));
        const char before = DosGetCurrentDrive();
        bool shown = false;
        WhenModal<FileOperationDialog>([&](FileOperationDialog* dialog) {
            shown = true;
            dialog->ControlAs<QAbstractButton>(203)->click();
        });
        QTest::keyClick(window->List().viewport(), Qt::Key_Return);
        QVERIFY(shown);
        QCOMPARE(ReadBytes(f.home.File("NOTES.TXT")), QByteArray("notes"));
        QCOMPARE(DosGetCurrentDrive(), before);
        QVERIFY(!f.frame->GetCatalog().modified);
    }

    // The volume says drive q:, which the table does not have; the catalog records the folder it
    // was read from, which is drive a:. With long names the dialog finds the file there; a folder
    // that is gone is named, and the drive it was catalogued from is offered as before.
    void theDriveIsFoundFromWhereTheVolumeWasRead() {
        FrameFixture f;
        Disk disk(f);
        Catalog& cat = f.frame->GetCatalog();
        VolumeRecord* volume = cat.FindVolume(1);
        SetField(volume->drive, "q:");
        QVERIFY(cat.Extensions().SetSource(*volume, {fs::canonical(disk.root).string(), "/"}));
        const bool wasOn = cat.longNames;
        cat.longNames = true;
        Options().targetPath = "c:\\";
        {
            FileOperationDialog dialog(cat, *disk.notes, nullptr);
            QCOMPARE(dialog.LabelText(102), QStringLiteral("a:"));
            dialog.ControlAs<QAbstractButton>(203)->click(); // Copy, after the wrong-disk check on a:
            QCOMPARE(ReadBytes(f.home.File("NOTES.TXT")), QByteArray("notes"));
        }
        QVERIFY(cat.Extensions().SetSource(*volume, {"/no/such/floppy", "/"}));
        f.messages.Answer(IDOK);
        {
            FileOperationDialog dialog(cat, *disk.notes, nullptr);
            QCOMPARE(dialog.LabelText(102), QStringLiteral("q:"));
        }
        QCOMPARE(f.messages.Boxes().size(), size_t(1));
        QCOMPARE(
            f.messages.Boxes()[0].text,
            std::string("The folder /no/such/floppy this volume was read from is not there: it was moved, "
                        "renamed or deleted, or its disk is not mounted."));
        // Without long names, the drive the volume was catalogued from, as always.
        cat.longNames = false;
        FileOperationDialog dialog(cat, *disk.notes, nullptr);
        QCOMPARE(dialog.LabelText(102), QStringLiteral("q:"));
        cat.longNames = wasOn;
    }

    // Delete from a search window: the archive's record and its members' leave the catalog and
    // every window; Rename: the row shows the new name in place. With Long Names off the typed name
    // becomes an 8.3 name in upper case; with it on it is taken as typed, the old name proposed,
    // and the dialog opened again on the file names it by its new name.
    void deleteAndRenameKeepTheWindowsInLine() {
        const struct {
            bool longNames;
            const char* typed;
            const char* shown;    // in the row, on the disk and in the header
            const char* proposed; // what the input field starts with
            int maxLength;
        } cases[] = {
            {false, "memo.txt", "MEMO.TXT", "", 12},
            {true, "Memo 2025 (draft).txt", "Memo 2025 (draft).txt", "NOTES.TXT", 255},
        };
        for (const auto& c : cases) {
            FrameFixture f;
            Disk disk(f);
            Options().longNames = c.longNames;
            f.frame->GetCatalog().longNames = c.longNames;
            SearchCriteria all;
            SetField(all.pattern, "*.*");
            all.longNames = c.longNames;
            auto* search = new SearchWindow(*f.frame, QStringLiteral("SIMPLE: *.*"), all);
            f.frame->AddChild(search);
            QCOMPARE(search->List().Count(), 3);
            Options().confirmDelete = false;
            search->List().SetSelected(search->List().FindItem(disk.zip));
            WhenModal<FileOperationDialog>(
                [](FileOperationDialog* dialog) { dialog->ControlAs<QAbstractButton>(201)->click(); });
            search->ProcessFile();
            QCOMPARE(search->List().Count(), 1);
            QVERIFY(!fs::exists(disk.root / "DOCS/PKG.ZIP"));
            QVERIFY(f.frame->GetCatalog().modified);

            search->List().SetSelected(0);
            f.dialogs.AnswerText(QString::fromUtf8(c.typed));
            f.messages.Answer(IDOK); // "File Renamed"
            WhenModal<FileOperationDialog>(
                [](FileOperationDialog* dialog) { dialog->ControlAs<QAbstractButton>(202)->click(); });
            search->ProcessFile();
            QCOMPARE(f.messages.Boxes().back().text, std::string("File Renamed"));
            QVERIFY2(search->RowText(0).contains(QString::fromUtf8(c.shown)), qPrintable(search->RowText(0)));
            QVERIFY(fs::exists(disk.root / "DOCS" / c.shown));
            QVERIFY(!fs::exists(disk.root / "DOCS/NOTES.TXT"));
            QCOMPARE(f.dialogs.InputRequests().back().prompt, QStringLiteral("Rename file as .."));
            QCOMPARE(f.dialogs.InputRequests().back().text, QString::fromUtf8(c.proposed));
            QCOMPARE(f.dialogs.InputRequests().back().maxLength, c.maxLength);
            FileOperationDialog again(f.frame->GetCatalog(), *disk.notes, nullptr);
            QCOMPARE(again.LabelText(101),
                     QString::fromUtf8(c.longNames ? "DOCS/" : "DOCS\\") + QString::fromUtf8(c.shown));
        }
    }

    // A target directory whose real path is longer than its label holds: with Long Names on the
    // copy still goes there, under the file's real name.
    void copyIntoALongTargetDirectory() {
        FrameFixture f;
        Disk disk(f);
        const std::string longDir = "Ablage " + std::string(140, 'd');
        fs::create_directories(disk.root / longDir);
        Catalog& cat = f.frame->GetCatalog();
        QVERIFY(cat.longNames);
        QVERIFY(cat.Extensions().SetRealName(*disk.notes, "meeting notes.txt"));
        fs::rename(disk.root / "DOCS/NOTES.TXT", disk.root / "DOCS/meeting notes.txt");
        Options().targetPath = "a:\\";
        FileOperationDialog dialog(cat, *disk.notes, nullptr);
        dialog.ChooseTarget(QString::fromStdString("[" + longDir + "]"));
        QCOMPARE(dialog.Context().targetDirectory, "a:\\" + longDir);
        dialog.ControlAs<QAbstractButton>(203)->click();
        QCOMPARE(ReadBytes(QString::fromStdString((disk.root / longDir / "meeting notes.txt").string())),
                 QByteArray("notes"));
    }

    // What the dialog and its questions name, with Long Names off and on: the DOS aliases before,
    // the real names now (header, the delete question, the rename proposal); the kind of file is
    // told by the real extension.
    void dialogTextsFollowLongNames() {
        const struct {
            bool longNames;
            const char* header;
            const char* confirm;
            const char* proposed;
            const char* typed;
            const char* renamed; // the header while "File Renamed" is up (as it was with Long Names off)
        } cases[] = {
            {false, "MYDOCS~1\\QUARTE~1.DOC", "QUARTE~1.DOC", "", "q1.doc", "MYDOCS~1\\QUARTE~1.DOC"},
            {true,
             "My Docs/Quarterly Report \xc3\x9c"
             "bersicht 2024.docx",
             "Quarterly Report \xc3\x9c"
             "bersicht 2024.docx",
             "Quarterly Report \xc3\x9c"
             "bersicht 2024.docx",
             "Q1 2025.docx", "My Docs/Q1 2025.docx"},
        };
        for (const auto& c : cases) {
            FrameFixture f;
            Disk disk(f);
            const std::string real = "Quarterly Report \xc3\x9c"
                                     "bersicht 2024.docx";
            fs::create_directories(disk.root / "My Docs");
            std::ofstream(disk.root / "My Docs" / real) << "report";
            Catalog& cat = f.frame->GetCatalog();
            FileRecord* folder = AddFile(cat, 1, "MYDOCS~1", nullptr, FileKind::Directory);
            FileRecord* report = AddFile(cat, 1, "QUARTE~1.DOC", folder);
            QVERIFY(cat.Extensions().SetRealName(*folder, "My Docs"));
            QVERIFY(cat.Extensions().SetRealName(*report, real));
            cat.longNames = c.longNames;
            std::ofstream(WinIniPath()) << "[Extensions]\nDOCX=writer ^.DOCX\nDOC=*\n";
            Options().confirmDelete = true;
            FileOperationDialog dialog(cat, *report, nullptr);
            QCOMPARE(dialog.LabelText(101), QString::fromUtf8(c.header));
            QCOMPARE(Enabled(dialog, 206), c.longNames); // Process: the association of .docx
            f.messages.Answer(IDCANCEL);
            dialog.ControlAs<QAbstractButton>(201)->click();
            QCOMPARE(f.messages.Boxes().back().caption, std::string("Confirm Delete"));
            QCOMPARE(f.messages.Boxes().back().text, std::string(c.confirm));
            f.dialogs.AnswerText(std::nullopt);
            dialog.ControlAs<QAbstractButton>(202)->click();
            QCOMPARE(f.dialogs.InputRequests().back().text, QString::fromUtf8(c.proposed));
            QVERIFY(fs::exists(disk.root / "My Docs" / real));

            // Renamed: with Long Names on the header names the file by its new name already while the
            // box says so.
            class HeaderAtBox final : public MessageService {
            public:
                explicit HeaderAtBox(FileOperationDialog& dialog) : dialog_(dialog) {}
                int ShowMessage(OwnerWindow, const std::string& text, const std::string&, unsigned) override {
                    seen = text + " | " + dialog_.LabelText(101).toStdString();
                    return IDOK;
                }
                void Beep() override {}
                std::string seen;

            private:
                FileOperationDialog& dialog_;
            } header(dialog);
            InstallMessages watching(header);
            f.dialogs.AnswerText(QString::fromUtf8(c.typed));
            dialog.ControlAs<QAbstractButton>(202)->click();
            QCOMPARE(header.seen, "File Renamed | " + std::string(c.renamed));
        }
    }
};

QTEST_MAIN(FileOperationDialogTest)
#include "FileOperationDialog_test.moc"
