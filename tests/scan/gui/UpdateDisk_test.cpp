// Update Disk on a drive set up on a temporary tree: the volume catalogued again with its number
// and comment kept and its files replaced, the disk and search windows closed; a label that
// differs (in case too) changes nothing; an unlabelled disk updates a volume catalogued as
// "[UnLabelled]"; and the drive the volume came from is offered.
#include "scan/gui/UpdateDiskDialog.h"

#include "catalog/Catalog.h"
#include "catalog/VolumeMaintenance.h"
#include "common/CommandIds.h"
#include "common/MessageBox.h"
#include "frame/gui/MainFrame.h"
#include "platform/DosDrives.h"
#include "scan/DirectoryWalker.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QTest>

#include <filesystem>

using namespace shelfmap;
using namespace shelfmap::test;
namespace c = shelfmap::command;

namespace {

class NoStatus final : public ScanStatus {
public:
    void ShowStatus(const std::string&) override {}
};

struct UpdateFixture : FrameFixture {
    UpdateFixture() {
        QDir(home.Path()).mkpath(QStringLiteral("b/DOCS"));
        Write("b/OLD.TXT");
        Write("b/DOCS/KEEP.TXT");
    }
    void Write(const QString& relative) {
        QFile file(home.File(relative));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(relative));
        file.write("x");
    }
    void Drives(const std::string& label) {
        UseDriveTable({Drive{'a', home.File("a").toStdString(), "", false},
                       Drive{'b', home.File("b").toStdString(), label, false}});
    }
    // Catalogues drive b: as volume 3 with a comment, as Add Disk would have, next to volume 1.
    void Catalogue(const std::string& label, std::string catalogLabel = "") {
        Drives(label);
        if (catalogLabel.empty()) catalogLabel = label.empty() ? "[UnLabelled]" : label;
        Catalog& cat = frame->GetCatalog();
        AddVolume("OTHER");
        cat.nextVolumeNumber = 3;
        NoStatus status;
        VolumeScan scan{cat, status, "b:", Options(), nullptr};
        DosChangeDriveAndDirectory("b:\\");
        CatalogVolume(scan, catalogLabel, 0);
        SetVolumeComment(cat, *cat.FindVolume(3), "Backups");
        cat.modified = false;
        frame->GetCatalogWindow().Rebuild();
        CatalogWindow& window = frame->GetCatalogWindow();
        for (int row = 0; row < window.List().Count(); ++row)
            if (static_cast<const VolumeRecord*>(window.List().Item(row))->number == 3)
                window.List().SetSelected(row);
    }
    QStringList Names() const {
        QStringList names;
        for (const FileRecord& r : frame->GetCatalog().Files())
            if (r.volume == 3) names << QString::fromLatin1(r.name);
        return names;
    }
};

} // namespace

class UpdateDiskTest : public QObject {
    Q_OBJECT
private slots:
    void updateKeepsNumberAndComment() {
        UpdateFixture f;
        f.Catalogue("BACKUP");
        const uint32_t oldId = f.frame->GetCatalog().FindVolume(3)->id;
        f.frame->SendCommand(c::VolumeContents);
        QCOMPARE(f.frame->Children().size(), size_t(2));
        QFile::remove(f.home.File("b/OLD.TXT"));
        f.Write("b/NEW.TXT");
        UpdateDiskDialog dialog(*f.frame);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Disk – BACKUP"));
        QCOMPARE(dialog.ControlAs<QListWidget>(4)->currentItem()->text().left(5), QStringLiteral("[-b-]"));
        QVERIFY(dialog.UpdateDisk());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Catalog& cat = f.frame->GetCatalog();
        const VolumeRecord* volume = cat.FindVolume(3);
        QVERIFY(volume != nullptr);
        QVERIFY(volume->id != oldId);
        QCOMPARE(QString::fromLatin1(volume->comment->text), QStringLiteral("Backups"));
        QStringList names = f.Names();
        names.sort();
        QCOMPARE(names, (QStringList{"DOCS", "KEEP.TXT", "NEW.TXT"}));
        QVERIFY(cat.modified);
        QCOMPARE(f.frame->Children().size(), size_t(1)); // the disk window closed
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 2);
    }

    // The labels must be equal byte for byte (a catalog label in other case too); otherwise
    // nothing changes.
    void labelMismatchChangesNothing_data() {
        QTest::addColumn<QString>("catalogLabel");
        QTest::addColumn<QString>("diskLabel");
        QTest::newRow("another disk") << "BACKUP"
                                      << "HOLIDAY";
        QTest::newRow("case differs") << "Backup"
                                      << "BACKUP";
        QTest::newRow("labelled disk, unlabelled volume") << "[UnLabelled]"
                                                          << "BACKUP";
    }
    void labelMismatchChangesNothing() {
        QFETCH(QString, catalogLabel);
        QFETCH(QString, diskLabel);
        UpdateFixture f;
        f.Catalogue(diskLabel.toStdString(), catalogLabel.toStdString());
        QFile::remove(f.home.File("b/OLD.TXT"));
        f.messages.Answer(IDOK);
        UpdateDiskDialog dialog(*f.frame);
        QVERIFY(!dialog.UpdateDisk());
        QCOMPARE(QString::fromStdString(f.messages.Boxes().back().text),
                 "Catalog = " + catalogLabel + "\r\nDisk     = " + diskLabel + "\r\nUpdate Cancelled");
        QCOMPARE(f.messages.Boxes().back().caption, std::string("Label Mismatch"));
        QVERIFY(f.Names().contains(QStringLiteral("OLD.TXT")));
        QVERIFY(!f.frame->GetCatalog().modified);
    }

    void unlabelledDiskUpdatesAnUnlabelledVolume() {
        UpdateFixture f;
        f.Catalogue("");
        f.Write("b/NEW.TXT");
        UpdateDiskDialog dialog(*f.frame);
        QVERIFY(dialog.UpdateDisk());
        QVERIFY(f.Names().contains(QStringLiteral("NEW.TXT")));
        QCOMPARE(QString::fromLatin1(f.frame->GetCatalog().FindVolume(3)->label),
                 QStringLiteral("[UnLabelled]"));
    }

    // The folder the volume was read from is no drive of the table any more (a folder given to
    // the command line was one for that run only): with long names the dialog offers a drive set
    // up for it, bearing the volume's label, and the update reads it.
    void theFolderTheVolumeWasReadFromIsOffered() {
        UpdateFixture f;
        f.Catalogue("", "BACKUP");
        f.frame->GetCatalog().longNames = true;
        UseDriveTable({Drive{'a', f.home.File("a").toStdString(), "", false}});
        f.Write("b/NEW.TXT");
        UpdateDiskDialog dialog(*f.frame);
        QCOMPARE(
            dialog.ControlAs<QListWidget>(4)->currentItem()->text(),
            QStringLiteral("[-b-] ") +
                QString::fromStdString(std::filesystem::canonical(f.home.File("b").toStdString()).string()));
        QVERIFY(dialog.UpdateDisk());
        QVERIFY(f.Names().contains(QStringLiteral("NEW.TXT")));
    }

    // The caption names the volume selected, by the label the catalog window shows for it: with
    // Long Names on the real label whole, longer than the 11 characters of a DOS label.
    void captionNamesTheVolume_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<QString>("caption");
        QTest::newRow("labelled") << "BACKUP" << true << "Update Disk – BACKUP";
        QTest::newRow("labelled, Long Names off") << "BACKUP" << false << "Update Disk – BACKUP";
        QTest::newRow("unlabelled") << "" << true << "Update Disk – [UnLabelled]";
        QTest::newRow("long label") << "Fotos 2024 ü" << true << "Update Disk – Fotos 2024 ü";
    }
    void captionNamesTheVolume() {
        QFETCH(QString, label);
        QFETCH(bool, longNames);
        QFETCH(QString, caption);
        UpdateFixture f;
        f.Catalogue(label.toStdString());
        f.frame->GetCatalog().longNames = longNames;
        UpdateDiskDialog dialog(*f.frame);
        QCOMPARE(dialog.windowTitle(), caption);
        // Nothing selected (the command is greyed then): the caption alone.
        f.frame->GetCatalogWindow().List().SetSelected(-1);
        UpdateDiskDialog none(*f.frame);
        QCOMPARE(none.windowTitle(), QStringLiteral("Update Disk"));
    }

    void commandFromTheFrame() {
        UpdateFixture f;
        f.Catalogue("BACKUP");
        f.Write("b/NEW.TXT");
        QVERIFY(f.Enabled(c::UpdateDisk));
        WhenModal<UpdateDiskDialog>(
            [](UpdateDiskDialog* dialog) { dialog->ControlAs<QAbstractButton>(1)->click(); });
        f.frame->SendCommand(c::UpdateDisk);
        QVERIFY(f.Names().contains(QStringLiteral("NEW.TXT")));
    }
};

QTEST_MAIN(UpdateDiskTest)
#include "UpdateDisk_test.moc"
