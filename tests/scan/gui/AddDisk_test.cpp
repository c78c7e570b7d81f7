// Add Disk on drives set up on temporary trees: labelled and unlabelled disks (Permit, Query with
// Yes running the sample SHELFDOS.BAT, No, Cancel), illegal labels, the same disk twice, a read
// error, the reporting modes, and the command itself from the frame.
#include "catalog/Catalog.h"
#include "common/CommandIds.h"
#include "common/MessageBox.h"
#include "common/Settings.h"
#include "frame/gui/MainFrame.h"
#include "platform/DosDrives.h"
#include "scan/gui/AddDiskDialog.h"
#include "scan/gui/LabelDialogs.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

// Both drives live in the test home, so a scan reads real files through the drive table in
// SHELFMAP.INI. Tests pick a row with Select and call CatalogueDisk directly; it returns the new
// volume's number, or 0 when nothing was added. Labels and FileCount then read the frame's
// catalog.
struct AddDiskFixture : FrameFixture {
    // Drives a: and c: on two trees; labels as given (empty: unlabelled).
    explicit AddDiskFixture(const QString& labelA = "FLOPPY", const QString& labelC = "HARDDISK") {
        for (const char* tree : {"a", "c"}) {
            // The folders must exist before the files are written, because opening a QFile for
            // writing creates no directories. Each tree holds three files and two folders.
            QDir(home.Path()).mkpath(QString("%1/DOCS/SUB").arg(tree));
            WriteFile(QString("%1/README.TXT").arg(tree), "hello");
            WriteFile(QString("%1/DOCS/NOTES.TXT").arg(tree), "notes");
            WriteFile(QString("%1/DOCS/SUB/DEEP.DAT").arg(tree), "deep");
        }
        QFile::copy(QStringLiteral(SHELFMAP_SOURCE_DIR "/examples/SHELFDOS.BAT"), home.File("SHELFDOS.BAT"));
        // setPermissions replaces the whole set, so reading and writing are named beside the
        // owner's execute right.
        QFile(home.File("SHELFDOS.BAT"))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetDrives(labelA, labelC);
    }
    // The parent folder must exist already. A failed open aborts the run through qFatal; a QVERIFY
    // here would only return from this helper and let the test go on with an incomplete tree.
    void WriteFile(const QString& relative, const QByteArray& bytes) {
        QFile file(home.File(relative));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(relative));
        file.write(bytes);
    }
    // Rewrites SHELFMAP.INI as a whole, so entries from an earlier call or from a batch run are
    // gone. An empty label leaves its key out: "FLOPPY" and "" give the lines a=, c= and
    // aLabel=FLOPPY, with no cLabel.
    void SetDrives(const QString& labelA, const QString& labelC) {
        QFile ini(home.File("SHELFMAP.INI"));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write SHELFMAP.INI");
        QByteArray text = "[Drives]\na=" + home.File("a").toUtf8() + "\nc=" + home.File("c").toUtf8() + "\n";
        if (!labelA.isEmpty()) text += "aLabel=" + labelA.toUtf8() + "\n";
        if (!labelC.isEmpty()) text += "cLabel=" + labelC.toUtf8() + "\n";
        ini.write(text);
        // QFile buffers what it writes; the file is closed first so that ReloadDrives finds the
        // complete text.
        ini.close();
        ReloadDrives();
    }
    // A dialog (not run modally) with the drive of that letter selected.
    std::unique_ptr<AddDiskDialog> Dialog(char letter) {
        auto dialog = std::make_unique<AddDiskDialog>(*frame);
        Select(*dialog, letter);
        return dialog;
    }
    // Finds the row by its text prefix, for example "[-c-]", not by position. With no matching row
    // the selection stays as it was.
    static void Select(AddDiskDialog& dialog, char letter) {
        auto* drives = dialog.ControlAs<QListWidget>(4);
        for (int row = 0; row < drives->count(); ++row)
            if (drives->item(row)->text().startsWith(QString("[-%1-]").arg(letter)))
                drives->setCurrentRow(row);
    }
    QStringList Labels() const {
        QStringList labels;
        for (const VolumeRecord& volume : frame->GetCatalog().Volumes())
            labels << QString::fromLatin1(volume.label);
        return labels;
    }
    // Counts every record of the volume, folders included, by adding the comparison as 0 or 1.
    int FileCount(uint16_t volume) const {
        int count = 0;
        for (const FileRecord& file : frame->GetCatalog().Files())
            count += file.volume == volume;
        return count;
    }
};

// Answers the LabelDialog: checks the proposal, types text and presses a button (6, 7 or 2).
void AnswerLabelDialog(const QString& proposed, const QString& text, int button) {
    // The arguments are captured by value because the handler runs after this function has
    // returned.
    WhenModal<LabelDialog>([=](LabelDialog* dialog) {
        auto* edit = dialog->ControlAs<QLineEdit>(101);
        QCOMPARE(edit->text(), proposed);
        // The whole proposal is selected, so typing replaces it. Eleven characters is the length
        // of a DOS volume label.
        QCOMPARE(edit->selectedText(), proposed);
        QCOMPARE(edit->maxLength(), 11);
        if (!text.isNull()) edit->setText(text);
        dialog->ControlAs<QPushButton>(button)->click();
    });
}

} // namespace

class AddDiskTest : public QObject {
    Q_OBJECT
private slots:
    // One dialog catalogues both drives in turn, so the numbers must run on from 1 to 2 and the
    // status line must follow. The int casts give both sides of QCOMPARE the same type, which it
    // requires.
    void twoLabelledDisks() {
        AddDiskFixture f;
        auto dialog = f.Dialog('a');
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Disk"));
        QCOMPARE(dialog->ControlAs<QListWidget>(4)->count(), 3); // a:, c: and "Add Folder as Drive..."
        QCOMPARE(int(dialog->CatalogueDisk()), 1);
        QCOMPARE(dialog->StatusText(), QStringLiteral("Disk 1 cataloged"));
        AddDiskFixture::Select(*dialog, 'c');
        QCOMPARE(int(dialog->CatalogueDisk()), 2);
        QCOMPARE(dialog->StatusText(), QStringLiteral("Disk 2 cataloged"));
        QCOMPARE(f.Labels(), (QStringList{"FLOPPY", "HARDDISK"}));
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 2);
        QVERIFY(f.frame->GetCatalog().modified);
        QCOMPARE(f.FileCount(1), 5); // README.TXT, DOCS, NOTES.TXT, SUB, DEEP.DAT
        QCOMPARE(QString::fromLatin1(f.frame->GetCatalog().FindVolume(2)->drive), QStringLiteral("c:"));
    }

    // Both volumes carry the same placeholder label, yet this must not count as a duplicate. No
    // handler is set up, since neither the label question nor the duplicate dialog may appear.
    void unlabelledWithPermitTwiceWithoutDuplicateWarning() {
        AddDiskFixture f("", "");
        Options().allowUnlabelled = true;
        auto dialog = f.Dialog('a');
        QCOMPARE(int(dialog->CatalogueDisk()), 1);
        QCOMPARE(int(dialog->CatalogueDisk()), 2); // a DuplicateLabelDialog would fail the test
        QCOMPARE(f.Labels(), (QStringList{"[UnLabelled]", "[UnLabelled]"}));
    }

    // The typed label reaches the catalog by a detour: Yes runs the batch, the batch writes aLabel
    // into SHELFMAP.INI, and the scan takes the label read back from the drive.
    void queryYesRunsTheSampleBatchAndReadsTheLabelAgain() {
        AddDiskFixture f("", "");
        Options().allowUnlabelled = false;
        auto dialog = f.Dialog('a');
        AnswerLabelDialog("DISK1", "MY DISK", 6);
        QCOMPARE(int(dialog->CatalogueDisk()), 1);
        QCOMPARE(f.Labels(), QStringList{"MY DISK"});
        // The batch wrote the drive table's label entry.
        QVERIFY(ReadBytes(f.home.File("SHELFMAP.INI")).contains("aLabel=MY DISK"));
    }

    void queryNoAndCancel() {
        AddDiskFixture f("", "");
        Options().allowUnlabelled = false;
        auto dialog = f.Dialog('a');
        AnswerLabelDialog("DISK1", QString(), 2);
        QCOMPARE(int(dialog->CatalogueDisk()), 0);
        QVERIFY(f.Labels().isEmpty());
        QVERIFY(!f.frame->GetCatalog().modified);
        // The cancelled run used up no number: DISK1 is proposed again and this run returns 1.
        // Unlike Cancel, No goes on and catalogues the disk under the placeholder label.
        AnswerLabelDialog("DISK1", QString(), 7);
        QCOMPARE(int(dialog->CatalogueDisk()), 1);
        QCOMPARE(f.Labels(), QStringList{"[UnLabelled]"});
    }

    void illegalLabelIsRefusedAndTheDialogStaysOpen() {
        AddDiskFixture f("", "");
        Options().allowUnlabelled = false;
        auto dialog = f.Dialog('a');
        // One answer is queued for each message box expected, here and again below: the first for
        // "MY.DISK", the second for the empty label. Both must be in place before CatalogueDisk
        // runs.
        f.messages.Answer(IDOK);
        WhenModal<LabelDialog>([](LabelDialog* label) {
            label->ControlAs<QLineEdit>(101)->setText("MY.DISK");
            label->ControlAs<QPushButton>(6)->click(); // refused: still open
            QVERIFY(label->isVisible());
            label->ControlAs<QLineEdit>(101)->setText("");
            label->ControlAs<QPushButton>(6)->click();
            QVERIFY(label->isVisible());
            // No gets out of the dialog without a legal label; the disk is then added unlabelled,
            // which is why the call returns 1.
            label->ControlAs<QPushButton>(7)->click();
        });
        f.messages.Answer(IDOK);
        QCOMPARE(int(dialog->CatalogueDisk()), 1);
        QCOMPARE(f.messages.Boxes().size(), size_t(2));
        QCOMPARE(f.messages.Boxes()[0].text, std::string("Illegal Volume Name"));
        QCOMPARE(f.messages.Boxes()[0].caption, std::string("Error"));
        QCOMPARE(f.messages.Boxes()[0].style & MB_ICONMASK, MB_ICONSTOP);
    }

    // A label typed with a control character is refused with words of its own: the field may
    // show nothing where the character sits.
    void labelWithAControlCharacterIsRefused_data() {
        QTest::addColumn<QString>("label");
        QTest::newRow("line feed") << QStringLiteral("EV\nIL");
        // The literal is split because a hex escape takes in every hex digit that follows: "\x1Bc"
        // would be the single character 0x1BC instead of an escape and a "c".
        QTest::newRow("escape") << QStringLiteral("EV\x1B"
                                                  "c");
        QTest::newRow("DEL") << QStringLiteral("EV\x7F");
        // Built from a QChar for a similar reason: in "\x9B2J" the 2 would join the escape and
        // give 0x9B2.
        QTest::newRow("C1") << QString(QChar(0x9B)) + QStringLiteral("2J");
    }
    void labelWithAControlCharacterIsRefused() {
        QFETCH(QString, label);
        AddDiskFixture f("", "");
        Options().allowUnlabelled = false;
        auto dialog = f.Dialog('a');
        f.messages.Answer(IDOK);
        WhenModal<LabelDialog>([label](LabelDialog* dialog) {
            dialog->ControlAs<QLineEdit>(101)->setText(label);
            dialog->ControlAs<QPushButton>(6)->click();
            QVERIFY(dialog->isVisible());
            dialog->ControlAs<QPushButton>(7)->click();
        });
        QCOMPARE(int(dialog->CatalogueDisk()), 1);
        QCOMPARE(f.messages.Boxes().size(), size_t(1));
        QCOMPARE(
            f.messages.Boxes()[0].text,
            std::string("A volume label cannot hold control characters (a line break, a tab, an escape or "
                        "another character that is not shown)."));
        QCOMPARE(f.messages.Boxes()[0].style & MB_ICONMASK, MB_ICONSTOP);
        // The disk is still added through No, so a volume exists at index 0; it must not carry the
        // refused text.
        QVERIFY(f.Labels().at(0) != label);
    }

    void sameDiskTwiceShowsTheDuplicateDialog_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("Abort") << 3;
        QTest::newRow("OK") << 1;
    }
    // The first run adds FLOPPY as disk 1 without a question; the second meets the same label. OK
    // adds it again and returns 2. Abort returns 0, leaves one volume, and the status line still
    // shows the text of the first run.
    void sameDiskTwiceShowsTheDuplicateDialog() {
        QFETCH(int, button);
        AddDiskFixture f;
        auto dialog = f.Dialog('a');
        QCOMPARE(int(dialog->CatalogueDisk()), 1);
        // Taken after the first run, so that only beeps of the second one are compared.
        const int beepsBefore = f.messages.Beeps();
        QString shownLabel;
        // Capturing by reference works here because the handler runs inside the CatalogueDisk call
        // below, while these locals are still alive.
        WhenModal<DuplicateLabelDialog>([&](DuplicateLabelDialog* duplicate) {
            shownLabel = duplicate->ControlAs<QLabel>(301)->text();
            QCOMPARE(duplicate->windowTitle(), QStringLiteral("Add Volume"));
            duplicate->ControlAs<QPushButton>(button)->click();
        });
        QCOMPARE(int(dialog->CatalogueDisk()), button == 1 ? 2 : 0);
        QCOMPARE(shownLabel, QStringLiteral("FLOPPY"));
        QCOMPARE(f.messages.Beeps(), beepsBefore + 1);
        QCOMPARE(int(f.Labels().size()), button == 1 ? 2 : 1);
        QCOMPARE(dialog->StatusText(),
                 button == 1 ? QStringLiteral("Disk 2 cataloged") : QStringLiteral("Disk 1 cataloged"));
    }

    void readErrorOffersRetryAndCancel() {
        AddDiskFixture f("", "");
        Options().allowUnlabelled = true;
        // The folder goes after the fixture has loaded the drives, so a: is still in the table but
        // cannot be read. Unlabelled disks are permitted above so that no label question comes
        // before the error.
        QDir(f.home.File("a")).removeRecursively();
        auto dialog = f.Dialog('a');
        f.messages.Answer(IDCANCEL);
        QCOMPARE(int(dialog->CatalogueDisk()), 0);
        QCOMPARE(f.messages.Boxes().size(), size_t(1));
        QCOMPARE(f.messages.Boxes()[0].text, std::string("Error Reading Disk"));
        QCOMPARE(f.messages.Boxes()[0].style & MB_TYPEMASK, MB_RETRYCANCEL);
        QVERIFY(f.messages.Beeps() >= 1);
        QVERIFY(f.Labels().isEmpty());
        QVERIFY(!f.frame->GetCatalog().modified);
    }

    // Auto: a: reports every name, c: only the first and the last line.
    void autoReportsNamesOnAAndBOnly() {
        AddDiskFixture f;
        Options().reportAuto = true;
        // The other two modes are cleared so that only Auto is in force. Each drive gets its own
        // dialog below, so each status line counts its own texts from zero.
        Options().reportVerbose = Options().reportQuiet = false;
        auto onA = f.Dialog('a');
        onA->CatalogueDisk();
        QVERIFY2(onA->Status().Shown() > 2, qPrintable(QString::number(onA->Status().Shown())));
        auto onC = f.Dialog('c');
        onC->CatalogueDisk();
        QCOMPARE(onC->Status().Shown(), 2L); // "Volume Scan Beginning..." and "Disk 2 cataloged"
    }

    // The options read back into the settings before each scan.
    void optionsAreReadBackIntoTheSettings() {
        AddDiskFixture f;
        // Both settings start as the opposite of what the dialog is given, so the final values can
        // only come from its controls. The count of two texts shows that Quiet already applied to
        // this same scan.
        Options().analyseZip = true;
        Options().reportQuiet = false;
        auto dialog = f.Dialog('a');
        dialog->ControlAs<QAbstractButton>(101)->setChecked(false);
        dialog->ControlAs<QAbstractButton>(111)->click(); // Quiet
        dialog->CatalogueDisk();
        QVERIFY(!Options().analyseZip);
        QVERIFY(Options().reportQuiet);
        QCOMPARE(dialog->Status().Shown(), 2L);
    }

    // Command 141: the dialog from the frame; a double-click on a drive catalogues; afterwards
    // the current directory is back and the next number recomputed.
    void addDiskCommandFromTheFrame() {
        AddDiskFixture f;
        // The scan moves to a:, so starting in a folder of another drive shows that drive and
        // directory are both restored.
        DosChangeDriveAndDirectory("c:\\DOCS");
        WhenModal<AddDiskDialog>([&](AddDiskDialog* dialog) {
            auto* drives = dialog->ControlAs<QListWidget>(4);
            QCOMPARE(drives->currentRow(), 0);
            QVERIFY(drives->currentItem()->text().startsWith("[-a-] "));
            // The signal is emitted directly in place of a mouse double-click. The scan is
            // finished when emit returns, so the status text can be checked on the next line.
            emit drives->itemDoubleClicked(drives->currentItem());
            QCOMPARE(dialog->StatusText(), QStringLiteral("Disk 1 cataloged"));
            // Ends the modal dialog, without which RunAccelerator below would not return.
            dialog->reject();
        });
        QVERIFY(f.frame->RunAccelerator(c::AddDisk));
        QCOMPARE(f.Labels(), QStringList{"FLOPPY"});
        QCOMPARE(int(f.frame->GetCatalog().nextVolumeNumber), 2);
        std::string directory;
        QCOMPARE(DosGetCurrentDrive(), 'c');
        DosGetCurrentDirectory('c', directory);
        QCOMPARE(QString::fromStdString(directory), QStringLiteral("c:\\DOCS"));
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its full definition to come first.
QTEST_MAIN(AddDiskTest)
#include "AddDisk_test.moc"
