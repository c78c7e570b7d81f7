// "Add Folder as Drive..." in Add Disk's drive list: a picked folder becomes the next free drive
// in [Drives] and is selected; Cancel, a folder that is a drive already and a table with every
// letter in use write nothing; without [Drives] entries the mounted file systems stay offered.
#include "common/MessageBox.h"
#include "frame/gui/MainFrame.h"
#include "platform/DosDrives.h"
#include "scan/gui/AddDiskDialog.h"
#include "support/gui/FrameFixture.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <utility>
#include <vector>

using namespace shelfmap;
using namespace shelfmap::test;

namespace {

const QString kAddEntry = QStringLiteral("Add Folder as Drive...");

struct FolderFixture : FrameFixture {
    // The folders disk12 and c in the home; [Drives] with a folder of the home for each letter
    // given, no SHELFMAP.INI at all without letters.
    explicit FolderFixture(const std::vector<std::pair<char, QString>>& drives = {}) {
        QDir(home.Path()).mkpath("disk12");
        QDir(home.Path()).mkpath("c");
        if (!drives.empty()) {
            QByteArray text = "[Drives]\n";
            for (const auto& [letter, folder] : drives)
                text += letter + ("=" + home.File(folder).toUtf8()) + "\n";
            QFile ini(home.File("SHELFMAP.INI"));
            if (!ini.open(QIODevice::WriteOnly)) qFatal("cannot write SHELFMAP.INI");
            ini.write(text);
        }
        ReloadDrives();
        dialog = std::make_unique<AddDiskDialog>(*frame);
        dialog->show();
    }
    QListWidget& List() const { return *dialog->ControlAs<QListWidget>(4); }
    QStringList Entries() const {
        QStringList entries;
        for (int row = 0; row < List().count(); ++row)
            entries << List().item(row)->text();
        return entries;
    }
    QString Selected() const {
        return List().currentItem() != nullptr ? List().currentItem()->text() : QString();
    }
    QString Entry(char letter, const QString& folder) const {
        return QString("[-%1-] ").arg(letter) + home.File(folder);
    }
    void ClickAddEntry() {
        QListWidgetItem* last = List().item(List().count() - 1);
        QCOMPARE(last->text(), kAddEntry);
        List().scrollToItem(last);
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().visualItemRect(last).center());
    }
    QByteArray Settings() const {
        return QFile::exists(home.File("SHELFMAP.INI")) ? ReadBytes(home.File("SHELFMAP.INI")) : QByteArray();
    }
    std::unique_ptr<AddDiskDialog> dialog;
};

} // namespace

class AddFolderDriveTest : public QObject {
    Q_OBJECT
private slots:
    // By a click on the entry, or by OK while the entry is selected (the keyboard's way).
    void pickedFolderBecomesTheNextDriveAndIsSelected_data() {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("click") << true;
        QTest::newRow("OK") << false;
    }
    void pickedFolderBecomesTheNextDriveAndIsSelected() {
        QFETCH(bool, byClick);
        FolderFixture f({{'a', "c"}});
        const QByteArray settings = f.Settings();
        QCOMPARE(f.Entries(), (QStringList{f.Entry('a', "c"), kAddEntry}));

        f.dialogs.AnswerFolder(f.home.File("disk12"));
        if (byClick) {
            f.ClickAddEntry();
        } else {
            f.List().setCurrentRow(f.List().count() - 1);
            f.dialog->ControlAs<QPushButton>(IDOK)->click();
        }
        QCOMPARE(f.dialogs.FileRequests().size(), size_t(1));
        QVERIFY(f.dialogs.FileRequests()[0].kind == FileDialogRequest::Kind::Folder);
        QCOMPARE(f.Settings(), settings + "b=" + f.home.File("disk12").toUtf8() + "\n");
        QCOMPARE(f.Entries(), (QStringList{f.Entry('a', "c"), f.Entry('b', "disk12"), kAddEntry}));
        QCOMPARE(f.Selected(), f.Entry('b', "disk12"));
        QCOMPARE(QString::fromStdString(FindDrive('b')->root.string()), f.home.File("disk12"));
        QVERIFY(f.frame->GetCatalog().Volumes().empty()); // nothing catalogued on the way
    }

    void withoutEntriesTheMountedFileSystemsStay() {
        FolderFixture f; // the test home has no mounts: the mounted file systems are "/" as c:
        QCOMPARE(f.Entries(), (QStringList{"[-c-] /", kAddEntry}));
        QCOMPARE(f.Selected(), QString()); // "/" is the whole system: never offered by default
        f.dialogs.AnswerFolder(f.home.File("disk12"));
        f.ClickAddEntry();
        QCOMPARE(f.Entries(), (QStringList{f.Entry('a', "disk12"), "[-c-] /", kAddEntry}));
        QCOMPARE(f.Selected(), f.Entry('a', "disk12"));
        QCOMPARE(f.Settings(), "[Drives]\nMounted=1\na=" + f.home.File("disk12").toUtf8() + "\n");
    }

    void cancelLeavesEverythingAsItWas() {
        FolderFixture f({{'b', "disk12"}, {'c', "c"}});
        f.List().setCurrentRow(1);
        const QByteArray settings = f.Settings();
        const QStringList entries = f.Entries();
        f.dialogs.AnswerFolder(std::nullopt);
        f.ClickAddEntry();
        QCOMPARE(f.dialogs.FileRequests().size(), size_t(1));
        QCOMPARE(f.Settings(), settings);
        QCOMPARE(f.Entries(), entries);
        QCOMPARE(f.Selected(), f.Entry('c', "c"));
    }

    void folderThatIsADriveSelectsThatDrive() {
        FolderFixture f({{'b', "disk12"}, {'c', "c"}});
        f.List().setCurrentRow(1);
        const QByteArray settings = f.Settings();
        f.dialogs.AnswerFolder(f.home.File("disk12") + "/");
        f.ClickAddEntry();
        QCOMPARE(f.Settings(), settings);
        QCOMPARE(f.Entries(), (QStringList{f.Entry('b', "disk12"), f.Entry('c', "c"), kAddEntry}));
        QCOMPARE(f.Selected(), f.Entry('b', "disk12"));
    }

    void everyLetterInUseSaysSo() {
        std::vector<std::pair<char, QString>> drives;
        for (char letter = 'a'; letter <= 'z'; ++letter)
            drives.emplace_back(letter, QString("drive-%1").arg(letter));
        FolderFixture f(drives);
        f.List().setCurrentRow(2);
        const QByteArray settings = f.Settings();
        f.dialogs.AnswerFolder(f.home.File("disk12"));
        f.messages.Answer(IDOK);
        f.ClickAddEntry();
        QCOMPARE(f.messages.Boxes().size(), size_t(1));
        QVERIFY(QString::fromStdString(f.messages.Boxes()[0].text).contains("from a: to z: is in use"));
        QCOMPARE(QString::fromStdString(f.messages.Boxes()[0].caption),
                 QStringLiteral("Add Folder as Drive"));
        QCOMPARE(f.Settings(), settings);
        QCOMPARE(f.List().count(), 27);
        QCOMPARE(f.Selected(), f.Entry('c', "drive-c"));
    }
};

QTEST_MAIN(AddFolderDriveTest)
#include "AddFolderDrive_test.moc"
