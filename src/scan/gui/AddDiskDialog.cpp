/*
 * Lets the user pick a drive and reads its disk into the open catalog. A press of OK either sets
 * up a folder as a drive or goes through CatalogueDisk, which settles drive and label, has the
 * volume read straight into the catalog and takes it out again if the scan was stopped or the root
 * could not be listed. Since events are handled while a disk is read, cataloguing_ and
 * addingFolder_ keep the same work from being started twice, and status_ carries a request to stop
 * from reject() back to CatalogueDisk.
 */
#include "scan/gui/AddDiskDialog.h"

#include "catalog/Catalog.h"
#include "catalog/VolumeMaintenance.h"
#include "common/CommandIds.h"
#include "common/Cursor.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "common/gui/FileDialogs.h"
#include "common/gui/OutcomeBox.h"
#include "common/gui/Resources.h"
#include "platform/DosDrives.h"
#include "scan/DirectoryWalker.h"
#include "scan/LabelAndScan.h"
#include "scan/VolumeListSink.h"
#include "scan/gui/LabelDialogs.h"
#include "scan/gui/ScanInDialog.h"
#include "scan/gui/ScanOptionControls.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/ViewHost.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace shelfmap {

namespace {

// The catalog window's list as the place a new volume is shown while it is read.
class CatalogListSink final : public VolumeListSink {
public:
    explicit CatalogListSink(CatalogWindow& window) : window_(window) {}
    void AddVolume(VolumeRecord* volume) override { window_.AddVolumeRow(volume); }

private:
    CatalogWindow& window_;
};

constexpr const char kScanStoppedText[] = "Stopped: nothing of the disk was added";

} // namespace

AddDiskDialog::AddDiskDialog(ViewHost& host)
    : TemplateDialog(LoadDialogTemplate(QStringLiteral("CATALOG")), host.OwnerWidget()), host_(host),
      status_(ControlAs<QLabel>(3)) {
    setWindowTitle(DisplayText(LoadText(TextId::AddDiskCaption)));
    if (auto* status = ControlAs<QLabel>(3)) status->clear();
    if (auto* drives = ControlAs<QListWidget>(4)) {
        FillDriveList(0);
        connect(drives, &QListWidget::currentRowChanged, this, [this](int row) {
            // The entry for adding a folder is not remembered, so that a cancelled folder choice
            // has the earlier drive to go back to.
            if (!AddEntrySelected()) driveRow_ = row;
        });
        // A click on the last entry sets a folder up as a drive.
        connect(drives, &QListWidget::itemClicked, this, [this] {
            if (AddEntrySelected()) AddFolderAsDrive();
        });
        // A double-click on a drive is the OK button.
        connect(drives, &QListWidget::itemDoubleClicked, this, [this] {
            if (!AddEntrySelected()) OnCommand(IDOK);
        });
    }
    ShowScanOptions(*this);
}

void AddDiskDialog::FillDriveList(char select) {
    auto* drives = ControlAs<QListWidget>(4);
    if (drives == nullptr) return;
    // Clearing and reselecting change the current row. With signals on, the handler set up in the
    // constructor would store those interim rows in driveRow_, which is set by hand below.
    const QSignalBlocker quiet(drives);
    drives->clear();
    // The drive asked for, else the first drive that is not the whole system (an OK pressed
    // without looking must not start a scan of every file of the machine), else none.
    int row = -1;
    int first = -1;
    for (const Drive& drive : Drives()) {
        // The count before the entry is added is the row this drive is about to get.
        if (drive.letter == select) row = drives->count();
        if (first < 0 && MayPreselectDrive(drive.letter)) first = drives->count();
        drives->addItem(DisplayText(DriveListEntries({drive}).front()));
    }
    // Has to stay the last entry: AddEntrySelected knows it by its position alone.
    drives->addItem(DisplayText(LoadText(TextId::AddFolderEntry)));
    driveRow_ = row >= 0 ? row : first;
    // When neither choice found a row this is -1 and nothing is selected; OK then does nothing, as
    // SelectedDrive() answers an empty text.
    drives->setCurrentRow(driveRow_);
}

bool AddDiskDialog::AddEntrySelected() const {
    const auto* drives = ControlAs<QListWidget>(4);
    // The count is tested because an empty list has the current row -1, which equals count() - 1
    // and would pass for the last entry.
    return drives != nullptr && drives->count() > 0 && drives->currentRow() == drives->count() - 1;
}

void AddDiskDialog::AddFolderAsDrive() {
    if (addingFolder_ || cataloguing_) return;
    addingFolder_ = true;
    // Clears the flag on each way out, the early return of a cancelled picker included.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{addingFolder_};
    auto* drives = ControlAs<QListWidget>(4);
    const std::optional<QString> folder = ChooseFolder(this, QDir::homePath());
    if (!folder) {
        // Back to the drive selected before, so that the next OK catalogues a disk instead of
        // opening the picker again.
        if (drives != nullptr) drives->setCurrentRow(driveRow_);
        return;
    }
    const FolderDrive result = shelfmap::AddFolderAsDrive(folder->toStdString(), Drives());
    switch (result.outcome) {
    case FolderDrive::Outcome::Added:
        // The drive table is read again first, since FillDriveList takes its rows from it and
        // looks for the new letter there. A drive that existed already is in the table, so the
        // next case does without this.
        ReloadDrives();
        FillDriveList(result.letter);
        break;
    case FolderDrive::Outcome::Existing:
        FillDriveList(result.letter);
        break;
    case FolderDrive::Outcome::NoLetter:
    case FolderDrive::Outcome::NotWritten:
        ShowMessage(static_cast<QWidget*>(this),
                    LoadText(result.outcome == FolderDrive::Outcome::NoLetter ? TextId::NoDriveLetter
                                                                              : TextId::FolderNotWritten),
                    LoadText(TextId::AddFolderCaption), MB_OK | MB_ICONEXCLAMATION);
        if (drives != nullptr) drives->setCurrentRow(driveRow_);
        break;
    }
}

std::string AddDiskDialog::SelectedDrive() const {
    return shelfmap::SelectedDrive(*this);
}

QString AddDiskDialog::StatusText() const {
    return StatusLineText(*this);
}

void AddDiskDialog::OnCommand(int id) {
    if (id == IDOK) {
        if (AddEntrySelected())
            AddFolderAsDrive();
        else
            CatalogueDisk();
        return;
    }
    if (id == IDCANCEL) reject();
}

void AddDiskDialog::reject() {
    if (MayCloseScanDialog(cataloguing_, status_)) TemplateDialog::reject();
}

uint16_t AddDiskDialog::CatalogueDisk() {
    Catalog& catalog = host_.GetCatalog();
    if (catalog.merged || catalog.busy || cataloguing_) return 0;
    // 0 stands for no number left to give, which is why it can also serve as the answer of an
    // abandoned press.
    if (catalog.nextVolumeNumber == 0) {
        ShowMessage(static_cast<QWidget*>(this), LoadText(TextId::NoFreeVolumeNumber),
                    LoadText(TextId::ErrorCaption), MB_OK | MB_ICONSTOP);
        return 0;
    }
    const std::string drive = SelectedDrive();
    if (drive.empty()) return 0;
    // Only Yes goes on. The question comes before cataloguing_ is set and before the options are
    // read back, so a refusal has nothing to undo.
    if (const std::optional<int64_t> used = WholeSystemUsedBytes(drive[0])) {
        if (ShowMessage(static_cast<QWidget*>(this), WholeSystemQuestion(*used),
                        LoadText(TextId::AddDiskCaption), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    cataloguing_ = true;
    // Resets the flag on all the returns below. Left set, it would turn away each later press and
    // keep reject() from closing the dialog.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{cataloguing_};
    bool quiet = false;
    const std::optional<std::string> label =
        ReadDriveForScan(*this, *this, drive, false, catalog.nextVolumeNumber, quiet, [this, &drive] {
            // Runs after the options have been read back from the dialog and before the label is
            // settled, so the virus scan follows the choices of this very press.
            ShowOutcome(nullptr, RunVirusScan(drive, Options(), [this] { repaint(); }));
        });
    if (!label) return 0;
    // A second volume of the same label is allowed, but only after OK. The catalog has not been
    // touched yet, so turning back here needs no clean-up of it.
    if (FindDuplicateLabel(catalog, *label) != nullptr) {
        DuplicateLabelDialog duplicate(*label, this);
        if (duplicate.exec() != IDOK) return 0;
    }

    host_.SendCommand(command::CloseSearchWindows);
    const uint16_t number = catalog.nextVolumeNumber;
    status_.quiet = quiet;
    status_.ShowStatus(LoadText(TextId::ScanBeginning));
    status_.Flush();
    CatalogListSink sink(host_.GetCatalogWindow());
    VolumeScan scan{catalog, status_, drive, Options(), &sink};
    uint16_t catalogued = 0;
    // Taken before the scan so that a stopped one can put it back: a catalog with earlier unsaved
    // changes stays modified, and one without stays unmodified.
    const bool wasModified = catalog.modified;
    {
        // The inner block ends the scan state before the result is looked at: running is destroyed
        // first and gives the controls back, then hourglass, so the messages below appear over a
        // dialog in its usual state.
        BusyCursor hourglass;
        const ScanInDialog running(*this, status_, Options().longNames);
        catalogued = CatalogVolume(scan, *label, 0);
    }
    // A stopped scan read only part of the disk: nothing of it is kept.
    if (status_.stopRequested) {
        // The sink may already have shown the volume in the catalog window, so the refresh is sent
        // after the record is deleted. The next volume number is worked out again because the next
        // press takes its number from there.
        if (catalogued != 0) {
            DeleteCatalogVolume(catalog, catalogued);
            catalog.RecomputeNextVolumeNumber();
            catalog.modified = wasModified; // the catalog is what it was before the press
            host_.SendCommand(command::CatalogRefresh);
        }
        status_.ShowStatus(kScanStoppedText);
        status_.Flush();
        return 0;
    }
    // Places that could not be read are named: the volume keeps what was read and the user
    // knows what is missing. Of a disk whose root could not be listed nothing was read: it is
    // not added at all.
    if (scan.readFailures > 0) {
        const bool nothing = scan.rootUnread && catalogued != 0;
        if (nothing) {
            DeleteCatalogVolume(catalog, catalogued);
            catalog.RecomputeNextVolumeNumber();
            host_.SendCommand(command::CatalogRefresh);
        }
        ShowMessage(static_cast<QWidget*>(this),
                    drive + ": " + UnreadPlacesText(scan) +
                        (nothing ? "\n\nNothing of the disk was read: it was not added."
                                 : "\n\nThe volume was added without them."),
                    LoadText(TextId::ErrorCaption), MB_OK | MB_ICONEXCLAMATION);
        if (nothing) return 0;
    }
    // Reached only past the two exits that take the volume out again.
    catalog.modified = true;
    status_.ShowStatus(CatalogedText(catalogued != 0 ? catalogued : number));
    status_.Flush();
    return catalogued;
}

// Called while ReadDriveForScan keeps the busy cursor up, so the arrow is shown for the dialog and
// the busy cursor put back before returning. The label is written on Yes alone; a result that is
// neither Yes nor No counts as Cancel.
AddDiskDialog::Answer AddDiskDialog::AskLabel(const std::string& proposed, std::string& label) {
    ShowArrowCursor();
    LabelDialog dialog(proposed, this);
    const int result = dialog.exec();
    ShowBusyCursor();
    if (result == IDYES) {
        label = dialog.Label();
        return Answer::Yes;
    }
    return result == IDNO ? Answer::No : Answer::Cancel;
}

bool AddDiskDialog::RetryAfterReadError() {
    return AskRetryAfterReadError(this);
}

void AddDiskDialog::LabelDisk(const std::string& drive, const std::string& label) {
    ShowOutcome(nullptr, RunLabelBatch(drive, label));
}

void InstallAddDisk(ViewHost& host) {
    // The handler holds host by reference and must not be called once the host is gone.
    host.SetCommandHandler(command::AddDisk, [&host] {
        {
            // Declared first so that it is destroyed last: the dialog is gone before the current
            // place, which a press moves to the root of the chosen drive, is put back.
            const KeepCurrentPlace keep;
            ReloadDrives(); // drives set up since the last time are offered too
            AddDiskDialog dialog(host);
            dialog.exec();
        }
        host.GetCatalog().RecomputeNextVolumeNumber();
        host.GetCatalogWindow().List().setFocus();
    });
}

} // namespace shelfmap
