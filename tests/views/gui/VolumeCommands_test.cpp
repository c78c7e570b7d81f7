// Delete Disk, Renumber Disk and Modify Comment from the catalog window: the questions, the
// windows of the volume closed, the catalog changed and marked modified, and the digits-only
// field of the renumber question.
#include "views/gui/VolumeCommands.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogTestUtil.h"
#include "common/CommandIds.h"
#include "common/MessageBox.h"
#include "common/gui/FileDialogs.h"
#include "frame/gui/MainFrame.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

// Volumes 1 ONE (with a directory, an archive and a member) and 2 TWO; volume 1 selected.
void Fill(FrameFixture& f) {
    Catalog& cat = f.frame->GetCatalog();
    f.AddVolume("ONE");
    f.AddVolume("TWO");
    FileRecord* dir = AddFile(cat, 1, "DOCS", nullptr, FileKind::Directory);
    FileRecord* zip = AddFile(cat, 1, "PKG.ZIP", dir, FileKind::ZipArchive);
    AddFile(cat, 1, "a.txt", zip);
    AddFile(cat, 2, "B.TXT", nullptr);
    cat.modified = false;
    f.frame->GetCatalogWindow().List().SetSelected(0);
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
    for (const FileRecord& r : cat.Files()) volumes.push_back(r.volume);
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
        QCOMPARE(FileVolumes(f.frame->GetCatalog()), std::vector<uint16_t>{2});
        QVERIFY(f.frame->GetCatalog().modified);
        QCOMPARE(f.frame->GetCatalog().nextVolumeNumber, uint16_t(3));
    }

    // Each row: the numbers typed in turn (nothing: Cancel), the messages, the final number.
    void renumberDisk_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("number");
        QTest::newRow("to 12") << QStringList{"12"} << QStringList{"Renumber complete"} << 12;
        QTest::newRow("own number, then cancel")
            << QStringList{"1", ""} << QStringList{"Selected new disk number already exists"} << 1;
        QTest::newRow("another's number, then 7")
            << QStringList{"2", "7"} << QStringList{"Selected new disk number already exists", "Renumber complete"} << 7;
        QTest::newRow("nothing typed, then cancel")
            << QStringList{"0", ""} << QStringList{"Disk numbers run from 1 to 9999"} << 1;
    }
    void renumberDisk() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, messages);
        QFETCH(int, number);
        FrameFixture f;
        Fill(f);
        OpenWindows(f);
        for (const QString& text : typed) f.dialogs.AnswerText(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        for (int i = 0; i < messages.size(); ++i) f.messages.Answer(IDOK);
        f.frame->SendCommand(c::RenumberDisk);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList shown;
        for (const RecordedBox& box : f.messages.Boxes()) shown << QString::fromStdString(box.text);
        QCOMPARE(shown, messages);
        QCOMPARE(f.dialogs.InputRequests().front().prompt, QStringLiteral("Renumber Disk 1 - ONE - As Disk Number ...."));
        QVERIFY(f.dialogs.InputRequests().front().digitsOnly);
        Catalog& cat = f.frame->GetCatalog();
        QVERIFY(cat.FindVolume(uint16_t(number)) != nullptr);
        const bool moved = number != 1;
        QCOMPARE(FileVolumes(cat), (std::vector<uint16_t>{uint16_t(number), uint16_t(number), uint16_t(number), 2}));
        QCOMPARE(cat.modified, moved);
        // The renumbered volume's disk window closed; the other stays.
        QCOMPARE(Titles(*f.frame).contains(QStringLiteral("    1 ONE")), !moved);
        QVERIFY(Titles(*f.frame).contains(QStringLiteral("    2 TWO")));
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
