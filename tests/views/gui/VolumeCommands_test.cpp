// Delete Disk, Renumber Disk and Modify Comment from the catalog window: the questions, the
// windows of the volume closed, the catalog changed and marked modified, and the digits-only
// field of the renumber question.
#include "views/gui/VolumeCommands.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "common/MessageBox.h"
#include "common/gui/DisplayText.h"
#include "common/gui/FileDialogs.h"
#include "frame/gui/MainFrame.h"
#include "search/gui/SearchWindow.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTest>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

// Volumes 1 ONE (with a directory, an archive and a member) and 2 TWO (a file, an archive and a
// member); volume 1 selected.
void Fill(FrameFixture& f, const QStringList& labels = {"ONE", "TWO"}) {
    Catalog& cat = f.frame->GetCatalog();
    f.AddVolume(labels[0].toLatin1().toStdString());
    f.AddVolume(labels[1].toLatin1().toStdString());
    FileRecord* dir = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    FileRecord* zip = AddFile(cat, 1, "PKG.ZIP", dir, FileKind::ZipArchive);
    AddFile(cat, 1, "a.txt", zip);
    AddFile(cat, 2, "B.TXT", nullptr);
    FileRecord* kit = AddFile(cat, 2, "KIT.ZIP", nullptr, FileKind::ZipArchive);
    AddFile(cat, 2, "b.txt", kit);
    cat.modified = false;
    f.frame->GetCatalogWindow().List().SetSelected(0);
}

// Selects the catalog window's row of the volume numbered number and gives it the focus.
void SelectVolume(FrameFixture& f, uint16_t number) {
    CatalogWindow& catalog = f.frame->GetCatalogWindow();
    f.frame->Area().setActiveSubWindow(catalog.SubWindow());
    for (int row = 0; row < catalog.List().Count(); ++row) {
        catalog.List().SetSelected(row);
        if (catalog.SelectedVolume()->number == number) break;
    }
    catalog.setFocus();
}

const FileRecord& FileNamed(const Catalog& cat, const char* name) {
    for (const FileRecord& r : cat.Files())
        if (FieldText(r.name) == name) return r;
    qFatal("no file %s", name);
}

// One window of each kind for each volume: the disk windows (Volume Contents), the archive
// windows of PKG.ZIP and KIT.ZIP, and a search window of the whole catalog.
struct VolumeWindows {
    QPointer<ChildWindow> disk1, disk2, archive1, archive2, search;

    // Which are still open, by name.
    QStringList Open() const {
        QStringList open;
        for (const auto& [name, window] : {std::pair{"disk 1", disk1},
                                           {"disk 2", disk2},
                                           {"archive 1", archive1},
                                           {"archive 2", archive2},
                                           {"search", search}})
            if (!window.isNull()) open << QString::fromLatin1(name);
        return open;
    }
};

ChildWindow* NewestChild(const MainFrame& frame) {
    return frame.Children().back();
}

VolumeWindows OpenVolumeWindows(FrameFixture& f) {
    VolumeWindows windows;
    SelectVolume(f, 1);
    f.frame->SendCommand(c::VolumeContents);
    windows.disk1 = NewestChild(*f.frame);
    SelectVolume(f, 2);
    f.frame->SendCommand(c::VolumeContents);
    windows.disk2 = NewestChild(*f.frame);
    const Catalog& cat = f.frame->GetCatalog();
    f.frame->OpenArchiveWindow(FileNamed(cat, "PKG.ZIP"));
    windows.archive1 = NewestChild(*f.frame);
    f.frame->OpenArchiveWindow(FileNamed(cat, "KIT.ZIP"));
    windows.archive2 = NewestChild(*f.frame);
    SearchCriteria criteria;
    SetField(criteria.pattern, "*.TXT");
    windows.search = new SearchWindow(*f.frame, QStringLiteral("SIMPLE: *.TXT"), criteria);
    f.frame->AddChild(windows.search);
    SelectVolume(f, 1);
    return windows;
}

QStringList Titles(const MainFrame& frame) {
    QStringList titles;
    for (ChildWindow* child : frame.Children())
        if (child->Kind() != WindowKind::Catalog) titles << child->Title();
    return titles;
}

void OpenWindows(FrameFixture& f) {
    CatalogWindow& catalog = f.frame->GetCatalogWindow();
    for (int row : {0, 1}) {
        f.frame->Area().setActiveSubWindow(catalog.SubWindow());
        catalog.List().SetSelected(row);
        catalog.setFocus();
        f.frame->SendCommand(c::VolumeContents);
    }
    f.frame->Area().setActiveSubWindow(catalog.SubWindow());
    catalog.List().SetSelected(0);
    catalog.setFocus();
}

std::vector<uint16_t> FileVolumes(const Catalog& cat) {
    std::vector<uint16_t> volumes;
    for (const FileRecord& r : cat.Files())
        volumes.push_back(r.volume);
    return volumes;
}

} // namespace

class VolumeCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void deleteDisk() {
        FrameFixture f;
        Fill(f);
        OpenWindows(f);
        QCOMPARE(Titles(*f.frame), (QStringList{"    1 ONE", "    2 TWO"}));
        QVERIFY(f.Enabled(c::DeleteDisk));
        f.messages.Answer(IDCANCEL);
        f.frame->SendCommand(c::DeleteDisk);
        QCOMPARE(f.messages.Boxes().back().text, std::string("1     \r\nONE"));
        QCOMPARE(f.messages.Boxes().back().caption, std::string("Confirm Uncatalog"));
        QCOMPARE(f.messages.Boxes().back().style, MB_OKCANCEL | MB_ICONSTOP);
        QVERIFY(!f.frame->GetCatalog().modified);
        f.messages.Answer(IDOK);
        f.frame->SendCommand(c::DeleteDisk);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Titles(*f.frame), QStringList{"    2 TWO"}); // the other disk window stays
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 1);
        QCOMPARE(FileVolumes(f.frame->GetCatalog()), (std::vector<uint16_t>{2, 2, 2}));
        QVERIFY(f.frame->GetCatalog().modified);
        QCOMPARE(f.frame->GetCatalog().nextVolumeNumber, uint16_t(3));
    }

    // The windows that go with a deleted volume are found by its number, whatever the titles
    // say: labels alike, labels whose bytes the display converts, a title older than the volume's.
    void deleteDiskClosesTheVolumesWindows_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("staleTitle");
        QTest::newRow("different labels") << QStringList{"ONE", "TWO"} << false;
        QTest::newRow("labels alike") << QStringList{"SAME", "SAME"} << false;
        QTest::newRow("labels the display converts")
            << QStringList{"\u00c9T\u00c9", "\u00c9T\u00c9"} << false;
        QTest::newRow("title older than the volume") << QStringList{"ONE", "TWO"} << true;
    }
    void deleteDiskClosesTheVolumesWindows() {
        QFETCH(QStringList, labels);
        QFETCH(bool, staleTitle);
        for (uint16_t deleted : {1, 2}) {
            FrameFixture f;
            Fill(f, labels);
            Catalog& cat = f.frame->GetCatalog();
            cat.longNames = true;
            VolumeWindows windows = OpenVolumeWindows(f);
            QCOMPARE(windows.Open(), (QStringList{"disk 1", "disk 2", "archive 1", "archive 2", "search"}));
            if (staleTitle) {
                // Where the volume was read from becomes known after its window opened: the
                // window's title no longer is the title the volume has now.
                const QString before = windows.disk1->Title();
                QVERIFY(cat.Extensions().SetSource(*cat.FindVolume(1), {"/home/me/one", "/home"}));
                QVERIFY(DisplayText(cat.VolumeTitle(*cat.FindVolume(1))) != before);
            }
            // Volume Contents brings the open window forward rather than opening another.
            const size_t open = f.frame->Children().size();
            SelectVolume(f, deleted);
            f.frame->SendCommand(c::VolumeContents);
            QCOMPARE(f.frame->Children().size(), open);
            QCOMPARE(f.frame->FocusedChild(), deleted == 1 ? windows.disk1.data() : windows.disk2.data());
            SelectVolume(f, deleted);
            f.messages.Answer(IDOK);
            f.frame->SendCommand(c::DeleteDisk);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(cat.FindVolume(deleted) == nullptr);
            // The search window answers for the whole catalog and closes with any volume.
            const QStringList left =
                deleted == 1 ? QStringList{"disk 2", "archive 2"} : QStringList{"disk 1", "archive 1"};
            QCOMPARE(windows.Open(), left);
        }
    }

    // Each row: the numbers typed in turn (nothing: Cancel), the messages, the final number.
    // Each row also names the labels of volumes 1 and 2.
    void renumberDisk_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("labels");
        const QStringList labels{"ONE", "TWO"};
        QTest::newRow("to 12") << QStringList{"12"} << QStringList{"Renumber complete"} << 12 << labels;
        QTest::newRow("own number, then cancel")
            << QStringList{"1", ""} << QStringList{"Selected new disk number already exists"} << 1 << labels;
        QTest::newRow("another's number, then 7")
            << QStringList{"2", "7"}
            << QStringList{"Selected new disk number already exists", "Renumber complete"} << 7 << labels;
        QTest::newRow("nothing typed, then cancel")
            << QStringList{"0", ""} << QStringList{"Disk numbers run from 1 to 9999"} << 1 << labels;
        QTest::newRow("labels alike, to 3")
            << QStringList{"3"} << QStringList{"Renumber complete"} << 3 << QStringList{"SAME", "SAME"};
    }
    void renumberDisk() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, messages);
        QFETCH(int, number);
        QFETCH(QStringList, labels);
        FrameFixture f;
        Fill(f, labels);
        const VolumeWindows windows = OpenVolumeWindows(f);
        for (const QString& text : typed)
            f.dialogs.AnswerText(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        for (int i = 0; i < messages.size(); ++i)
            f.messages.Answer(IDOK);
        f.frame->SendCommand(c::RenumberDisk);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList shown;
        for (const RecordedBox& box : f.messages.Boxes())
            shown << QString::fromStdString(box.text);
        QCOMPARE(shown, messages);
        QCOMPARE(f.dialogs.InputRequests().front().prompt,
                 QStringLiteral("Renumber Disk 1 - %1 - As Disk Number ....").arg(labels[0]));
        QVERIFY(f.dialogs.InputRequests().front().digitsOnly);
        Catalog& cat = f.frame->GetCatalog();
        QVERIFY(cat.FindVolume(uint16_t(number)) != nullptr);
        const bool moved = number != 1;
        const auto n = uint16_t(number);
        QCOMPARE(FileVolumes(cat), (std::vector<uint16_t>{n, n, n, 2, 2, 2}));
        QCOMPARE(cat.modified, moved);
        // The renumbered volume's windows and the search window closed; volume 2's stay.
        const QStringList all{"disk 1", "disk 2", "archive 1", "archive 2", "search"};
        QCOMPARE(windows.Open(), (moved ? QStringList{"disk 2", "archive 2"} : all));
    }

    // The Qt input dialog of the renumber question keeps digits only.
    void renumberFieldTakesDigitsOnly() {
        FrameFixture f;
        SetDialogService(nullptr);
        std::optional<QString> typed;
        WhenModal<QInputDialog>([](QInputDialog* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral("1a2"));
            dialog->accept();
        });
        InputRequest request;
        request.maxLength = 4;
        request.digitsOnly = true;
        typed = AskText(request);
        SetDialogService(&f.dialogs);
        QCOMPARE(typed, std::optional<QString>(QStringLiteral("12")));
        QCOMPARE(f.messages.Beeps(), 1);
    }

    void modifyComment() {
        FrameFixture f;
        Fill(f);
        Catalog& cat = f.frame->GetCatalog();
        f.dialogs.AnswerText(QStringLiteral("Letters 1994"));
        f.frame->SendCommand(c::ModifyComment);
        QCOMPARE(f.dialogs.InputRequests().back().prompt, QStringLiteral("Disk Comment for 1 - ONE"));
        QCOMPARE(f.dialogs.InputRequests().back().maxLength, 30);
        QCOMPARE(QString::fromLatin1(cat.FindVolume(1)->comment->text), QStringLiteral("Letters 1994"));
        QVERIFY(cat.modified);
        f.dialogs.AnswerText(QString());
        f.frame->SendCommand(c::ModifyComment);
        QCOMPARE(f.dialogs.InputRequests().back().text, QStringLiteral("Letters 1994"));
        QVERIFY(cat.FindVolume(1)->comment == nullptr);
        QVERIFY(cat.Comments().empty());
        f.dialogs.AnswerText(std::nullopt); // Cancel: nothing
        f.frame->SendCommand(c::ModifyComment);
        QVERIFY(cat.FindVolume(1)->comment == nullptr);
    }

    // A label and a comment beyond ASCII: the prompt names the label as typed (the record's DOS
    // form without long names), and a comment of 30 characters in more than 30 bytes is kept
    // whole, shown again whole the next time.
    void commentAndPromptsInCharacters() {
        FrameFixture f;
        Fill(f);
        Catalog& cat = f.frame->GetCatalog();
        cat.Extensions().SetRealLabel(*cat.FindVolume(1), "\u00c9t\u00e9 \u00e0 N\u00eemes");
        const QString comment = QString::fromUtf8("\u00c9t\u00e9 2023 \u2013 Provence \u00e0 pied, N\u00ee");
        QCOMPARE(comment.size(), 30);
        f.dialogs.AnswerText(comment);
        f.frame->SendCommand(c::ModifyComment);
        QCOMPARE(f.dialogs.InputRequests().back().prompt,
                 QString::fromUtf8("Disk Comment for 1 - \u00c9t\u00e9 \u00e0 N\u00eemes"));
        QCOMPARE(QString::fromStdString(cat.Extensions().RealComment(*cat.FindVolume(1))), comment);
        f.dialogs.AnswerText(std::nullopt);
        f.frame->SendCommand(c::ModifyComment);
        QCOMPARE(f.dialogs.InputRequests().back().text, comment);
        cat.longNames = false;
        f.dialogs.AnswerText(std::nullopt);
        f.frame->SendCommand(c::ModifyComment);
        QCOMPARE(f.dialogs.InputRequests().back().prompt, QStringLiteral("Disk Comment for 1 - ONE"));
    }
};

QTEST_MAIN(VolumeCommandsTest)
#include "VolumeCommands_test.moc"
