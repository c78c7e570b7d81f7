// The File-menu commands on the frame: New, Open, Save, Save As, Merge, the save question on New,
// Open and Exit, Merge File Correlation, and the enabling of the commands in each state.
#include "catalog/CatalogFile.h"
#include "catalog/MergeCorrelation.h"
#include "catalog/gui/CatalogCommands.h"
#include "common/CommandIds.h"
#include "common/MessageBox.h"
#include "common/Texts.h"
#include "common/gui/TemplateDialog.h"
#include "frame/gui/MainFrame.h"
#include "support/ScriptedProgress.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

// The box text is compared as a whole in saveQuestion, so rewording the prompt in the program
// means changing this string as well.
const std::string kSaveQuestion = "Save data before proceeding?";

// A catalog file holding volumes with these labels, written by a frame of its own.
QString MakeCatalogFile(const GuiTestHome& home, const QString& name,
                        const std::vector<std::string>& labels) {
    // The records go straight into a local Catalog, so the file appears on disk without touching
    // the title, the modified flag or the recorded boxes of the frame under test.
    Catalog catalog;
    for (const std::string& label : labels) {
        // The tail record is filled in place and only then made part of the list by AppendVolume
        // at the end of the pass. The next pass asks for the tail again, so every field has to be
        // set before that call.
        VolumeRecord* volume = catalog.VolumeTail();
        SetField(volume->label, label);
        SetField(volume->drive, "a:");
        // Number and id come from the catalog's own counters, which move on with each label, so
        // two equal labels would still make two distinct volumes.
        volume->number = catalog.nextVolumeNumber++;
        volume->id = catalog.nextId++;
        catalog.AppendVolume();
    }
    const QString path = home.File(name);
    // QVERIFY leaves the function with a bare return, which does not fit one that returns a
    // QString. A fixture file that cannot be written therefore ends the whole run through qFatal.
    if (!SaveCatalog(catalog, path.toStdString()).Succeeded()) qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The labels come out in list order, and comparing two QStringLists depends on order, so a check
// against this result also pins the sequence of the volumes.
QStringList Labels(const Catalog& catalog) {
    QStringList labels;
    for (const VolumeRecord& volume : catalog.Volumes())
        labels << QString::fromLatin1(volume.label);
    return labels;
}

} // namespace

// Each private slot is a test run by Qt Test, and a slot ending in _data supplies the rows for its
// namesake. The tests build their own FrameFixture, so no catalog, title or queued answer passes
// from one to the next. The pattern throughout is to queue the answers for file dialogs and
// message boxes first, then send the command, then look at the catalog, the title, the files on
// disk and the recorded boxes.
class CatalogCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void saveAsNamesTheCatalogAndSaveWritesToThatName() {
        FrameFixture f;
        f.AddVolume("ONE");
        // A catalog that was never saved has no file name to write to, so only Save As is offered
        // although there are changes.
        QVERIFY(!f.Enabled(c::SaveCatalog));
        QVERIFY(f.Enabled(c::SaveCatalogAs));
        QVERIFY(!f.Enabled(c::MergeCatalog)); // modified
        const QString name = f.home.File("first.cat");
        f.dialogs.AnswerSaveAs(name);
        QVERIFY(f.frame->SendCommand(c::SaveCatalogAs));
        QCOMPARE(f.Title(), name);
        QCOMPARE(QString::fromStdString(f.frame->GetCatalog().fileName), name);
        QVERIFY(!f.frame->GetCatalog().modified);
        QVERIFY(f.Enabled(c::SaveCatalog));
        // Merge was disabled above while the catalog was modified. The save cleared that flag, and
        // the command is available again.
        QVERIFY(f.Enabled(c::MergeCatalog));
        QCOMPARE(f.dialogs.FileRequests().at(0).specification, QStringLiteral("*.cat"));

        // The file holds the catalog: opening it in another frame shows the same volume.
        FrameFixture g;
        g.dialogs.AnswerOpen(name);
        QVERIFY(g.frame->SendCommand(c::OpenCatalog));
        QCOMPARE(Labels(g.frame->GetCatalog()), QStringList{"ONE"});
        QCOMPARE(g.Title(), name);
        QCOMPARE(g.frame->GetCatalogWindow().List().Count(), 1);
    }

    void saveAsOntoAnExistingFileAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Cancel keeps the old name and file") << IDCANCEL;
        QTest::newRow("OK overwrites and renames") << IDOK;
    }
    void saveAsOntoAnExistingFileAsksFirst() {
        QFETCH(int, answer);
        FrameFixture f;
        const QString other = MakeCatalogFile(f.home, "other.cat", {"THEIRS"});
        // The bytes are kept from before the command, so that Cancel can be shown to leave the
        // file identical and OK to have really replaced it.
        const QByteArray otherBefore = ReadBytes(other);
        f.AddVolume("MINE");
        const QString mine = f.home.File("mine.cat");
        f.dialogs.AnswerSaveAs(mine);
        f.frame->SendCommand(c::SaveCatalogAs);
        // The save just cleared the modified flag, so a second volume sets it again. Without it
        // the Cancel branch could not tell a flag that was kept from one that was never set, and
        // the later Save would have nothing new to write into mine.cat.
        f.AddVolume("MORE"); // changed again

        f.dialogs.AnswerSaveAs(other);
        f.messages.Answer(answer);
        f.frame->SendCommand(c::SaveCatalogAs);
        const RecordedBox& box = f.messages.Boxes().back();
        QCOMPARE(QString::fromStdString(box.text), "Overwrite existing " + other);
        QCOMPARE(box.caption, std::string("File already exists"));
        // The style holds the button set and the icon in separate bit groups. Masking checks each
        // on its own and leaves other bits, such as the default button, open.
        QCOMPARE(box.style & MB_TYPEMASK, MB_OKCANCEL);
        QCOMPARE(box.style & MB_ICONMASK, MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            QCOMPARE(ReadBytes(other), otherBefore);
            QCOMPARE(f.Title(), mine);
            QVERIFY(f.frame->GetCatalog().modified);
            // A later Save writes to the old name.
            const QByteArray mineBefore = ReadBytes(mine);
            QVERIFY(f.frame->SendCommand(c::SaveCatalog));
            QVERIFY(ReadBytes(mine) != mineBefore);
            QCOMPARE(ReadBytes(other), otherBefore);
        } else {
            QVERIFY(ReadBytes(other) != otherBefore);
            QCOMPARE(f.Title(), other);
            QVERIFY(!f.frame->GetCatalog().modified);
        }
    }

    // Another program saved over the open catalog: Save asks before it overwrites those changes,
    // No keeps them, Yes writes; a file the program wrote itself is not asked about again.
    void saveAsksBeforeOverwritingAnotherProgramsChanges() {
        FrameFixture f;
        const QString mine = MakeCatalogFile(f.home, "mine.cat", {"ONE"});
        f.dialogs.AnswerOpen(mine);
        f.frame->SendCommand(c::OpenCatalog);
        f.AddVolume("TWO");
        // The other program's save: a new file under the same name.
        MakeCatalogFile(f.home, "theirs.cat", {"THEIRS", "MORE"});
        // QFile::rename does not replace an existing file, so the old one has to go before the
        // other catalog can take its name.
        QVERIFY(QFile::remove(mine));
        QVERIFY(QFile::rename(f.home.File("theirs.cat"), mine));
        const QByteArray theirs = ReadBytes(mine);

        f.messages.Answer(IDNO);
        QVERIFY(f.frame->SendCommand(c::SaveCatalog));
        QCOMPARE(f.messages.Boxes().size(), size_t(1));
        QCOMPARE(QString::fromStdString(f.messages.Boxes().back().text),
                 mine + " has been changed by another program since it was read. Save over those changes?");
        QCOMPARE(f.messages.Boxes().back().caption, std::string("Catalog file changed"));
        QCOMPARE(f.messages.Boxes().back().style & MB_TYPEMASK, MB_YESNO);
        // After No the file still holds the other program's bytes, and the catalog stays modified,
        // so the user's own changes are not taken for saved.
        QCOMPARE(ReadBytes(mine), theirs);
        QVERIFY(f.frame->GetCatalog().modified);

        // No settles nothing for good: the file still differs from what was read, so the same Save
        // asks a second time. The box count runs over the whole fixture, which is why it reaches 2
        // below.
        f.messages.Answer(IDYES);
        QVERIFY(f.frame->SendCommand(c::SaveCatalog));
        QVERIFY(ReadBytes(mine) != theirs);
        QVERIFY(!f.frame->GetCatalog().modified);
        QCOMPARE(f.messages.Boxes().size(), size_t(2));

        // A new volume gives the next Save something to write. The count staying at 2 shows that
        // the file state left by the confirmed save is the one now compared against.
        f.AddVolume("THREE");
        QVERIFY(f.frame->SendCommand(c::SaveCatalog)); // its own file: no question
        QCOMPARE(f.messages.Boxes().size(), size_t(2));
    }

    // A name typed without an extension is saved with the catalog's; one with its own keeps it.
    void saveAsAddsTheCatalogSuffixToANameWithoutOne_data() {
        // Both columns are relative to the test home. The first is what the file dialog returns,
        // the second the name expected in the title and on disk.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "plain"
                                      << "plain.cat";
        QTest::newRow("own extension") << "notes.bak"
                                       << "notes.bak";
        // A leading dot marks a hidden name and does not start an extension, so ".shelf" counts as
        // having none and becomes ".shelf.cat".
        QTest::newRow("hidden name") << ".shelf"
                                     << ".shelf.cat";
        // Only the last part of the path may decide. A search for a dot in the whole path would
        // find the one in "my.dir" and leave "plain" without its suffix.
        QTest::newRow("dotted folder") << "my.dir/plain"
                                       << "my.dir/plain.cat";
    }
    void saveAsAddsTheCatalogSuffixToANameWithoutOne() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        FrameFixture f;
        // The folder is made for every row, though only the dotted one saves into it; without it
        // that save would fail for a reason the test is not about.
        QVERIFY(QDir(f.home.Path()).mkpath(QStringLiteral("my.dir")));
        f.AddVolume("ONE");
        f.dialogs.AnswerSaveAs(f.home.File(typed));
        QVERIFY(f.frame->SendCommand(c::SaveCatalogAs));
        QCOMPARE(f.Title(), f.home.File(saved));
        QVERIFY(QFile::exists(f.home.File(saved)));
        QVERIFY(!f.frame->GetCatalog().modified);
    }

    void openWithCancelInTheFileDialogLeavesAnEmptyUnnamedCatalog() {
        FrameFixture f;
        const QString file = MakeCatalogFile(f.home, "a.cat", {"X"});
        f.dialogs.AnswerOpen(file);
        f.frame->SendCommand(c::OpenCatalog);
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 1);
        // An empty optional stands for Cancel. The catalog is unmodified, so no save question
        // comes first, and the result is the state New leaves and not the catalog that was open
        // before.
        f.dialogs.AnswerOpen(std::nullopt);
        f.frame->SendCommand(c::OpenCatalog);
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 0);
        QCOMPARE(f.Title(), CatalogCommands::NewCatalogTitle());
        QVERIFY(f.frame->GetCatalog().fileName.empty());
        QVERIFY(!f.Enabled(c::SaveCatalog));
    }

    // A file that is no catalog is refused before the open catalog is given up: the message names
    // the file and the cause, and the catalog, its title and its unsaved changes stay.
    void openingSomethingThatIsNotACatalogKeepsTheCatalog() {
        FrameFixture f;
        const QString a = MakeCatalogFile(f.home, "a.cat", {"A1", "A2"});
        f.dialogs.AnswerOpen(a);
        f.frame->SendCommand(c::OpenCatalog);
        // The flag is set by hand instead of adding a volume, so the list keeps exactly the two
        // volumes of a.cat and the count below shows that none was lost.
        f.frame->GetCatalog().modified = true;
        const QString junk = f.home.File("junk.cat");
        QFile out(junk);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(100, 'x'));
        out.close();
        const QString missing = f.home.File("missing.cat");
        // The three cases fail at different points: a readable file with the wrong content, a path
        // with nothing there, and the home folder itself, which an empty file name yields.
        const struct {
            QString file;
            std::string cause;
        } cases[] = {{junk, "Not a valid catalog file!"},
                     {missing, "No such file or directory"},
                     {f.home.File(""), "Is a directory"}};
        // The loop variable hides the namespace alias of the same name, but a name in front of ::
        // is looked up only among namespaces and types, so c::OpenCatalog below still means the
        // command.
        for (const auto& c : cases) {
            f.dialogs.AnswerOpen(c.file);
            f.messages.Answer({IDNO, IDOK}); // not saved; then the refusal
            f.frame->SendCommand(c::OpenCatalog);
            QCOMPARE(f.messages.Boxes().back().text, c.file.toStdString() + ": " + c.cause);
            QCOMPARE(f.Title(), a);
            QCOMPARE(QString::fromStdString(f.frame->GetCatalog().fileName), a);
            QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 2);
            // Answering No must not clear the flag when the open then fails. The next case depends
            // on this too, since it again queues an answer for the save question.
            QVERIFY(f.frame->GetCatalog().modified);
        }
    }

    // A catalog read from a damaged file: the load says so, the catalog shows what could be read,
    // and the first save over that file asks; No keeps the file, Yes writes it whole again.
    void aDamagedCatalogIsSavedOverItsFileOnlyWhenConfirmed() {
        FrameFixture f;
        const QString a = MakeCatalogFile(f.home, "a.cat", {"A1", "A2", "A3"});
        QFile file(a);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        file.close();
        // Records are 41 bytes long, so 41 * 3 = 123 bytes keep the header, A1 and A2 and cut A3
        // off cleanly at a record boundary. The header is not counted in the message, which gives
        // the 2 records expected below.
        const QByteArray cut = whole.left(41 * 3);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(cut);
        file.close();
        // The load shows this sentence alone, and the save question repeats it as its first line,
        // so it is built once for both checks.
        const std::string damaged = a.toStdString() + " is damaged or incomplete: 2 records could be read";
        f.dialogs.AnswerOpen(a);
        f.messages.Answer(IDOK);
        f.frame->SendCommand(c::OpenCatalog);
        QCOMPARE(f.messages.Boxes().back().text, damaged);
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 2);
        f.frame->GetCatalog().modified = true;

        f.messages.Answer(IDNO);
        f.frame->SendCommand(c::SaveCatalog);
        QCOMPARE(f.messages.Boxes().back().text,
                 damaged + "\nIt was opened as far as it could be read. Write the catalog over it?");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), cut);
        file.close();
        QVERIFY(f.frame->GetCatalog().modified);

        f.messages.Answer(IDYES);
        f.frame->SendCommand(c::SaveCatalog);
        QVERIFY(!f.frame->GetCatalog().modified);
        // Writing the catalog whole ends the damaged state. The flag is set again so that the
        // second Save really runs, and an unchanged box count shows it did not ask.
        const size_t boxes = f.messages.Boxes().size();
        f.frame->GetCatalog().modified = true;
        f.frame->SendCommand(c::SaveCatalog); // asked once only
        QCOMPARE(f.messages.Boxes().size(), boxes);
        // Reading the file into a fresh Catalog shows the damage is gone from the file itself and
        // not just forgotten by the frame.
        Catalog again;
        QVERIFY(LoadCatalog(again, a.toStdString(), false, 0).Succeeded());
        QVERIFY(again.loadDamage.empty());
    }

    // The load and the save answer what they have to say; the commands show it in the box it
    // always had, caption "Error": a refused merge and a damaged file with the exclamation mark,
    // a failed save with the stop sign. Nothing else changes hands.
    void theAnswersOfLoadAndSaveAreShownInTheirBoxes() {
        FrameFixture f;
        const QString a = MakeCatalogFile(f.home, "a.cat", {"A1", "A2", "A3"});
        f.dialogs.AnswerOpen(a);
        f.frame->SendCommand(c::OpenCatalog);
        // An undamaged file opens without a box, so the counts 1, 2 and 3 below belong to the
        // refused merge, the damaged file and the failed save in turn.
        QVERIFY(f.messages.Boxes().empty());

        const QString junk = f.home.File("junk.cat");
        QFile out(junk);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("not a catalog at all, not a catalog at all, not at all");
        out.close();
        f.dialogs.AnswerOpen(junk);
        f.messages.Answer(IDOK);
        f.frame->SendCommand(c::MergeCatalog);
        QCOMPARE(f.messages.Boxes().size(), size_t(1));
        QCOMPARE(f.messages.Boxes().back().text, junk.toStdString() + ": Not a valid catalog file!");
        QCOMPARE(f.messages.Boxes().back().caption, std::string("Error"));
        // Here the style is compared whole, without a mask, so an added default button or another
        // icon would be noticed.
        QCOMPARE(f.messages.Boxes().back().style, MB_OK | MB_ICONEXCLAMATION);

        QFile file(a);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 41 * 2 + 9 = 91 bytes hold the header, all of A1 and the first 9 bytes of A2. The
        // partial record is not counted, so the message says 1 and the list shows one volume.
        const QByteArray cut = file.readAll().left(41 * 2 + 9);
        file.close();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(cut);
        file.close();
        f.dialogs.AnswerOpen(a);
        f.messages.Answer(IDOK);
        f.frame->SendCommand(c::OpenCatalog);
        QCOMPARE(f.messages.Boxes().size(), size_t(2));
        QCOMPARE(f.messages.Boxes().back().text,
                 a.toStdString() + " is damaged or incomplete: 1 records could be read");
        QCOMPARE(f.messages.Boxes().back().caption, std::string("Error"));
        QCOMPARE(f.messages.Boxes().back().style, MB_OK | MB_ICONEXCLAMATION);
        QCOMPARE(f.Title(), a);
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 1);

        // A file where the folder should be: the save cannot even make its temporary file.
        QFile plain(f.home.File("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // The path runs through "plain", which is a file and not a folder. The temporary file is
        // placed beside the target, so creating it fails first, and the message names both paths
        // and then the system's cause.
        const QString target = f.home.File("plain/b.cat");
        f.dialogs.AnswerSaveAs(target);
        f.messages.Answer(IDOK);
        f.frame->SendCommand(c::SaveCatalogAs);
        QCOMPARE(f.messages.Boxes().size(), size_t(3));
        QCOMPARE(f.messages.Boxes().back().text,
                 target.toStdString() + ": Save Failed: " + f.home.File("plain/SHELFMAP.TF~").toStdString() +
                     ": Not a directory");
        QCOMPARE(f.messages.Boxes().back().caption, std::string("Error"));
        QCOMPARE(f.messages.Boxes().back().style, MB_OK | MB_ICONSTOP);
        // Save As takes over the new name only when the write has succeeded. After the failure the
        // title and the file name are still those of a.cat.
        QCOMPARE(f.Title(), a);
        QCOMPARE(QString::fromStdString(f.frame->GetCatalog().fileName), a);
        QCOMPARE(f.messages.Beeps(), 0);
    }

    // The save question on New, Open and Exit, with each answer.
    void saveQuestion_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("named");
        // Three commands with four rows each make 12 runs. The named column says whether the
        // catalog was saved once beforehand, which matters only for Yes, so Cancel and No run with
        // a named catalog alone.
        for (int command : {c::NewCatalog, c::OpenCatalog, c::Exit}) {
            const char* name = command == c::NewCatalog ? "New" : command == c::OpenCatalog ? "Open" : "Exit";
            QTest::addRow("%s, Cancel", name) << command << IDCANCEL << true;
            QTest::addRow("%s, No", name) << command << IDNO << true;
            QTest::addRow("%s, Yes, named", name) << command << IDYES << true;
            QTest::addRow("%s, Yes, unnamed", name) << command << IDYES << false;
        }
    }
    void saveQuestion() {
        QFETCH(int, command);
        QFETCH(int, answer);
        QFETCH(bool, named);
        FrameFixture f;
        f.AddVolume("ONE");
        const QString file = f.home.File("one.cat");
        // This first save happens before TWO is added, so one.cat holds only ONE. Finding both
        // volumes in it at the end then proves that Yes saved again.
        if (named) {
            f.dialogs.AnswerSaveAs(file);
            f.frame->SendCommand(c::SaveCatalogAs);
        }
        f.AddVolume("TWO");
        f.messages.Answer(answer);
        // Yes on an unnamed catalog goes through the Save As dialog and needs a file name ready
        // there. With a name it writes directly, and no answer is queued.
        if (answer == IDYES && !named) f.dialogs.AnswerSaveAs(file);
        // Once past the question, Open shows its own file dialog. Cancelling it leaves an empty
        // catalog, so Open can share the expected count of 0 with New.
        if (answer != IDCANCEL && command == c::OpenCatalog) f.dialogs.AnswerOpen(std::nullopt);
        f.frame->SendCommand(command);

        const RecordedBox& box = f.messages.Boxes().at(0);
        QCOMPARE(box.text, kSaveQuestion);
        QCOMPARE(box.caption, std::string("Catalog has been modified!"));
        QCOMPARE(box.style & MB_TYPEMASK, MB_YESNOCANCEL);
        QCOMPARE(box.style & MB_ICONMASK, MB_ICONSTOP);
        const bool proceeded = answer != IDCANCEL;
        // Exit is judged by the frame's end code, 0 when it ended and -1 when it did not. New and
        // Open are judged by the list, which still shows ONE and TWO after Cancel.
        if (command == c::Exit)
            QCOMPARE(f.endedWith, proceeded ? 0 : -1);
        else
            QCOMPARE(f.frame->GetCatalogWindow().List().Count(), proceeded ? 0 : 2);
        if (answer == IDYES) {
            // Saved first: the file holds both volumes.
            FrameFixture g;
            g.dialogs.AnswerOpen(file);
            g.frame->SendCommand(c::OpenCatalog);
            QCOMPARE(Labels(g.frame->GetCatalog()), (QStringList{"ONE", "TWO"}));
        }
    }

    // Yes on an unnamed catalog asks for a name; Cancel there means nothing was saved, so New
    // does not go on.
    void yesWithoutANameAndCancelInSaveAsStops() {
        FrameFixture f;
        f.AddVolume("ONE");
        f.messages.Answer(IDYES);
        // The first answer agrees to save, the second backs out of naming the file. The volume,
        // the modified flag and the untitled title must all survive that.
        f.dialogs.AnswerSaveAs(std::nullopt);
        f.frame->SendCommand(c::NewCatalog);
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 1);
        QVERIFY(f.frame->GetCatalog().modified);
        QCOMPARE(f.Title(), CatalogCommands::NewCatalogTitle());
    }

    void unmodifiedCatalogIsReplacedWithoutAQuestion() {
        FrameFixture f;
        const QString file = MakeCatalogFile(f.home, "a.cat", {"X"});
        f.dialogs.AnswerOpen(file);
        f.frame->SendCommand(c::OpenCatalog);
        f.frame->SendCommand(c::NewCatalog); // no box: ScriptedMessages fails on one
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 0);
        QCOMPARE(f.Title(), CatalogCommands::NewCatalogTitle());
    }

    void mergingTwoFilesMakesAReadOnlyMergedView() {
        FrameFixture f;
        const QString a = MakeCatalogFile(f.home, "a.cat", {"A1", "A2"});
        const QString b = MakeCatalogFile(f.home, "b.cat", {"B1"});
        const QString cFile = MakeCatalogFile(f.home, "c.cat", {"C1"});
        f.dialogs.AnswerOpen(a);
        f.frame->SendCommand(c::OpenCatalog);
        QVERIFY(!f.Enabled(c::MergeFileCorrelation));
        f.dialogs.AnswerOpen(b);
        QVERIFY(f.frame->SendCommand(c::MergeCatalog));
        f.dialogs.AnswerOpen(cFile);
        f.frame->SendCommand(c::MergeCatalog);

        const Catalog& catalog = f.frame->GetCatalog();
        QCOMPARE(f.Title(), CatalogCommands::MergedCatalogTitle());
        QVERIFY(catalog.merged);
        // The view drops the name a.cat, so it is tied to no single one of its sources and no
        // later write can land on the first of them.
        QVERIFY(catalog.fileName.empty());
        QVERIFY(!catalog.modified);
        // Two volumes from a.cat and one each from b.cat and c.cat make 4.
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 4);
        QStringList numbers;
        for (const VolumeRecord& volume : catalog.Volumes())
            numbers << QString::fromStdString(catalog.VolumeNumberText(volume.number)).trimmed();
        // The number text of a merged volume starts with the letter of its file, B for the first
        // one merged in and C for the second. Each of those files holds one volume, so one match
        // is expected for each letter.
        QVERIFY2(numbers.filter(QRegularExpression("^B")).size() == 1, qPrintable(numbers.join(',')));
        QVERIFY2(numbers.filter(QRegularExpression("^C")).size() == 1, qPrintable(numbers.join(',')));
        // These commands save or change a catalog, and all of them are off for a merged view.
        // Merging a further file stays possible, as checked below.
        for (int command : {c::SaveCatalog, c::SaveCatalogAs, c::AddDisk, c::DeleteDisk, c::UpdateDisk,
                            c::RenumberDisk, c::ModifyComment})
            QVERIFY2(!f.Enabled(command), qPrintable(QString::number(command)));
        QVERIFY(f.Enabled(c::MergeFileCorrelation));
        QVERIFY(f.Enabled(c::MergeCatalog));

        QStringList lines;
        // The handler has to be in place before the command is sent, because a modal dialog holds
        // the command until it is closed. It collects the lines and then accepts the dialog, which
        // lets SendCommand return.
        WhenModal<TemplateDialog>([&lines](TemplateDialog* dialog) {
            const auto* list = dialog->ControlAs<QListWidget>(101);
            for (int i = 0; list != nullptr && i < list->count(); ++i)
                lines << list->item(i)->text();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Merged File Corellation"));
            dialog->accept();
        });
        f.frame->SendCommand(c::MergeFileCorrelation);
        // The letters are the same ones that prefix the volume numbers, given out in the order the
        // files were opened and merged.
        QCOMPARE(lines, (QStringList{"A: " + a, "B: " + b, "C: " + cFile}));

        // The merged view is discarded without a question.
        f.frame->SendCommand(c::NewCatalog);
        QCOMPARE(f.Title(), CatalogCommands::NewCatalogTitle());
        QVERIFY(!f.frame->GetCatalog().merged);
    }

    // Entry A of a view that started from a catalog saved under a new name is that name; one that
    // never came from a file says so.
    void correlationEntryA() {
        FrameFixture f;
        const QString b = MakeCatalogFile(f.home, "b.cat", {"B1"});
        // The volume is saved before the merge for two reasons: Merge is disabled while the
        // catalog is modified, and the save gives entry A its name without any file having been
        // opened.
        f.AddVolume("ONE");
        const QString saved = f.home.File("saved.cat");
        f.dialogs.AnswerSaveAs(saved);
        f.frame->SendCommand(c::SaveCatalogAs);
        f.dialogs.AnswerOpen(b);
        f.frame->SendCommand(c::MergeCatalog);
        // The name is asked of the commands object because the merged catalog itself has an empty
        // file name.
        QCOMPARE(QString::fromStdString(f.commands->FirstMergedFile()), saved);

        Catalog unnamed;
        QCOMPARE(MergeCorrelationLines(unnamed, "").at(0),
                 std::string("A: ") + LoadText(TextId::NoFirstFile));
    }

    // The refusal comes before anything is merged in, so the catalog keeps its title and file name
    // and does not turn into a merged view.
    void notACatalogLeavesTheCatalogAsItWas() {
        FrameFixture f;
        const QString a = MakeCatalogFile(f.home, "a.cat", {"A1"});
        f.dialogs.AnswerOpen(a);
        f.frame->SendCommand(c::OpenCatalog);
        const QString junk = f.home.File("junk.cat");
        QFile out(junk);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("not a catalog at all, not a catalog at all, not at all");
        out.close();
        f.dialogs.AnswerOpen(junk);
        f.messages.Answer(IDOK);
        f.frame->SendCommand(c::MergeCatalog);
        QCOMPARE(f.messages.Boxes().back().text, junk.toStdString() + ": Not a valid catalog file!");
        QCOMPARE(f.Title(), a);
        QCOMPARE(QString::fromStdString(f.frame->GetCatalog().fileName), a);
        QVERIFY(!f.frame->GetCatalog().merged);
    }

    void cancelInTheMiddleOfAMergeEmptiesTheCatalog() {
        FrameFixture f;
        const QString a = MakeCatalogFile(f.home, "a.cat", {"A1", "A2"});
        const QString b = MakeCatalogFile(f.home, "b.cat", {"B1", "B2", "B3"});
        f.dialogs.AnswerOpen(a);
        f.frame->SendCommand(c::OpenCatalog);
        // The progress object is created after a.cat has been opened, so that load is over before
        // the count to the second pump begins and the cancel falls into the merge.
        ScriptedProgress progress;
        progress.CancelAtPump(2);
        f.dialogs.AnswerOpen(b);
        f.frame->SendCommand(c::MergeCatalog);
        // The expected count is 0 and not the 2 volumes of a.cat: a merge stopped halfway is not
        // rolled back, the whole catalog is given up and the frame returns to the state of New. A
        // file refused at the start, in contrast, leaves the open catalog alone.
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 0);
        QCOMPARE(f.Title(), CatalogCommands::NewCatalogTitle());
        QVERIFY(!f.frame->GetCatalog().merged);
        QVERIFY(f.frame->GetCatalog().fileName.empty());
    }
};

// The macro supplies main with the application object that the widgets need. The .moc file is
// included after it because the Q_OBJECT class is defined in this source and not in a header;
// without it the class would lack its meta-object code and the program would not link.
QTEST_MAIN(CatalogCommandsTest)
#include "CatalogCommands_test.moc"
