// A scan never holds the desktop: while Add Disk or Update Disk reads a disk the status line lets
// the events run, so that a Cancel click (posted as a real mouse click) stops the scan within
// 100 ms of the test's clock in every reporting mode, with long names and without; the part read
// is dropped and the controls come back. Add Disk never preselects the root of the system and
// asks before reading it.
#include "catalog/Catalog.h"
#include "catalog/VolumeMaintenance.h"
#include "common/MessageBox.h"
#include "common/Settings.h"
#include "frame/gui/MainFrame.h"
#include "platform/DosDrives.h"
#include "scan/DirectoryWalker.h"
#include "scan/gui/AddDiskDialog.h"
#include "scan/gui/UpdateDiskDialog.h"
#include "support/gui/FrameFixture.h"
#include "views/gui/CatalogWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace shelfmap;
using namespace shelfmap::test;

namespace {

constexpr int kFiles = 600;

struct StopFixture : FrameFixture {
    StopFixture() {
        // kFiles files in 20 folders on drive a:.
        for (int i = 0; i < kFiles; ++i) {
            const QString folder = QString("a/folder %1").arg(i / 30);
            if (i % 30 == 0) QDir(home.Path()).mkpath(folder);
            QFile file(home.File(QString("%1/file number %2.txt").arg(folder).arg(i)));
            if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write a test file");
            file.write("x");
        }
        UseDriveTable({Drive{'a', home.File("a").toStdString(), "STICK", false}});
    }

    // Every reading of the clock is one millisecond later: the pump comes every few dozen entries,
    // and the time a stop takes is counted in the scan's own steps.
    void TestClock(StatusLine& status) {
        status.SetClock([this] { return ++now; });
    }

    // At the first pump, a click on Cancel is posted as the window system would deliver it; the
    // pumps after it must deliver it and the scan must end.
    void ClickCancelAtFirstPump(TemplateDialog& dialog, StatusLine& status) {
        status.onPump = [this, &dialog, &status] {
            auto* ok = dialog.Control(IDOK);
            if (ok != nullptr) okEnabledDuringScan = ok->isEnabled();
            if (clickedAt >= 0) return;
            QWidget* cancel = dialog.Control(IDCANCEL);
            const QPointF centre = QRectF(cancel->rect()).center();
            QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                                cancel->mapToGlobal(centre), Qt::LeftButton,
                                                                Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                                cancel->mapToGlobal(centre), Qt::LeftButton,
                                                                Qt::NoButton, Qt::NoModifier));
            clickedAt = now;
            pumpsAtClick = status.Pumps();
        };
    }

    int64_t now = 0;
    int64_t clickedAt = -1;
    long pumpsAtClick = 0;
    bool okEnabledDuringScan = true;
};

} // namespace

class ScanStopTest : public QObject {
    Q_OBJECT
private slots:
    void cancelStopsAddDiskWithin100ms_data() {
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<int>("mode"); // 0 verbose, 1 quiet, 2 auto
        for (const bool longNames : {true, false})
            for (const int mode : {0, 1, 2})
                QTest::newRow(qPrintable(QString("%1 %2")
                                             .arg(longNames ? "long names" : "dos")
                                             .arg(mode == 0   ? "verbose"
                                                  : mode == 1 ? "quiet"
                                                              : "auto")))
                    << longNames << mode;
    }
    void cancelStopsAddDiskWithin100ms() {
        QFETCH(bool, longNames);
        QFETCH(int, mode);
        StopFixture f;
        Options().longNames = longNames;
        Options().reportVerbose = mode == 0;
        Options().reportQuiet = mode == 1;
        Options().reportAuto = mode == 2;
        AddDiskDialog dialog(*f.frame);
        dialog.show();
        auto* drives = dialog.ControlAs<QListWidget>(4);
        drives->setCurrentRow(0);
        f.TestClock(dialog.Status());
        f.ClickCancelAtFirstPump(dialog, dialog.Status());
        const int64_t started = f.now;

        QCOMPARE(int(dialog.CatalogueDisk()), 0);

        QVERIFY(f.clickedAt >= 0);            // the scan did pump while it ran
        QVERIFY(f.clickedAt - started < 100); // and soon after it began
        QVERIFY2(f.now - f.clickedAt <= 100, qPrintable(QString::number(f.now - f.clickedAt)));
        QVERIFY(!f.okEnabledDuringScan);
        QVERIFY(dialog.Control(IDOK)->isEnabled()); // back once the scan is over
        QVERIFY(dialog.isVisible());                // Cancel stopped the scan, not the dialog
        QVERIFY(f.frame->GetCatalog().Volumes().empty());
        QVERIFY(f.frame->GetCatalog().Files().empty());
        QVERIFY(!f.frame->GetCatalog().modified);
        QCOMPARE(f.frame->GetCatalogWindow().List().Count(), 0);
        QCOMPARE(dialog.StatusText(), QStringLiteral("Stopped: nothing of the disk was added"));
        // The next press reads the whole disk, under the same number.
        dialog.Status().onPump = {};
        QCOMPARE(int(dialog.CatalogueDisk()), 1);
        int files = 0;
        for (const FileRecord& record : f.frame->GetCatalog().Files())
            files += record.kind == FileKind::File;
        QCOMPARE(files, kFiles);
    }

    // With long names the line shows the count, the size, the rate and the folder, whatever the
    // reporting mode.
    void progressLineWithLongNames() {
        StopFixture f;
        Options().longNames = true;
        Options().reportQuiet = true;
        Options().reportVerbose = Options().reportAuto = false;
        AddDiskDialog dialog(*f.frame);
        dialog.ControlAs<QListWidget>(4)->setCurrentRow(0);
        f.TestClock(dialog.Status());
        QString seen;
        dialog.Status().onPump = [&] {
            if (seen.isEmpty()) seen = dialog.ControlAs<QLabel>(3)->text();
        };
        QCOMPARE(int(dialog.CatalogueDisk()), 1);
        const QRegularExpression line("^\\d+ files?, \\d+ bytes?, \\d+ files/s, " +
                                      QRegularExpression::escape(f.home.File("a")) + "/folder \\d+$");
        QVERIFY2(line.match(seen).hasMatch(), qPrintable(seen));
    }

    void cancelStopsUpdateDiskAndKeepsTheVolume() {
        StopFixture f;
        Options().longNames = true;
        Catalog& catalog = f.frame->GetCatalog();
        {
            AddDiskDialog add(*f.frame);
            add.ControlAs<QListWidget>(4)->setCurrentRow(0);
            QCOMPARE(int(add.CatalogueDisk()), 1);
        }
        f.frame->GetCatalogWindow().List().SetSelected(0);
        const uint32_t id = catalog.FindVolume(1)->id;
        const auto countRecords = [&catalog] {
            size_t n = 0;
            for (const FileRecord& r : catalog.Files())
                n += r.volume == 1;
            return n;
        };
        const size_t records = countRecords();
        catalog.modified = false;
        QFile::remove(f.home.File("a/folder 0/file number 0.txt"));

        UpdateDiskDialog dialog(*f.frame);
        dialog.show();
        f.TestClock(dialog.Status());
        f.ClickCancelAtFirstPump(dialog, dialog.Status());
        QVERIFY(!dialog.UpdateDisk());
        QVERIFY(f.clickedAt >= 0);
        QVERIFY(f.now - f.clickedAt <= 100);
        QVERIFY(catalog.FindVolume(1) != nullptr);
        QCOMPARE(catalog.FindVolume(1)->id, id); // the old volume, untouched
        QCOMPARE(countRecords(), records);
        QVERIFY(!catalog.modified);
        QCOMPARE(dialog.StatusText(), QStringLiteral("Update Cancelled"));
    }

    // "/" is never offered by default; chosen, it is asked about first, and No reads nothing.
    void theWholeSystemIsAskedAbout() {
        StopFixture f;
        {
            // The root on the first letter, where the first drive used to be preselected.
            QFile ini(f.home.File("SHELFMAP.INI"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Drives]\na=/\nc=" + f.home.File("a").toUtf8() + "\n");
        }
        ReloadDrives();
        AddDiskDialog dialog(*f.frame);
        auto* drives = dialog.ControlAs<QListWidget>(4);
        QVERIFY(drives->currentItem() != nullptr);
        QVERIFY2(drives->currentItem()->text().startsWith("[-c-]"),
                 qPrintable(drives->currentItem()->text()));
        drives->setCurrentRow(0);
        QVERIFY(drives->currentItem()->text().startsWith("[-a-] /"));
        f.messages.Answer(IDNO);
        QCOMPARE(int(dialog.CatalogueDisk()), 0);
        QCOMPARE(f.messages.Boxes().size(), size_t(1));
        const QString question = QString::fromStdString(f.messages.Boxes()[0].text);
        QVERIFY2(QRegularExpression(
                     "^This will catalogue the whole system \\(\\d+(\\.\\d)? GB used\\)\\. Continue\\?$")
                     .match(question)
                     .hasMatch(),
                 qPrintable(question));
        QCOMPARE(f.messages.Boxes()[0].style & MB_TYPEMASK, MB_YESNO);
        QVERIFY(f.frame->GetCatalog().Volumes().empty());
    }

    // A status line outlives the catalogs its scans went into (Update Disk's staging catalog):
    // the next scan never looks at the records of one that is gone.
    void aStatusLineOutlivesTheCatalogsOfItsScans() {
        StopFixture f;
        StatusLine line(nullptr);
        for (const bool begun : {false, true}) {
            {
                auto gone = std::make_unique<Catalog>();
                if (begun) line.Begin(true);
                line.RecordsGoInto(*gone);
                VolumeScan scan{*gone, line, "a:", Options(), nullptr};
                DosChangeDriveAndDirectory("a:\\");
                CatalogVolume(scan, "STICK", 0);
                line.End();
            }
            Catalog next;
            // Reads nothing of the catalog gone (a read there crashes, or fails the ASan build).
            line.RecordsGoInto(next);
            line.Tick();
        }
    }

    void onlyTheWholeSystemNothingPreselected() {
        StopFixture f;
        {
            QFile ini(f.home.File("SHELFMAP.INI"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[Drives]\nc=/\n");
        }
        ReloadDrives();
        AddDiskDialog dialog(*f.frame);
        QCOMPARE(dialog.ControlAs<QListWidget>(4)->currentRow(), -1);
        QCOMPARE(int(dialog.CatalogueDisk()), 0); // OK without a choice reads nothing
        QVERIFY(f.messages.Boxes().empty());
    }
};

QTEST_MAIN(ScanStopTest)
#include "ScanStop_test.moc"
