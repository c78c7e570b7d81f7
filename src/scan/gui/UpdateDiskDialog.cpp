/*
 * Runs one rescan of the selected volume from inside a modal dialog. The constructor preselects a
 * likely drive. OK then goes through UpdateDisk, which reads the options and the label, compares
 * the label, closes the windows that depend on the catalog and hands the reading to UpdateVolume.
 * updating_ is set for that whole attempt, and reject consults it together with status_, because
 * events run during the scan and Cancel can arrive in the middle of it.
 */
#include "scan/gui/UpdateDiskDialog.h"

#include "catalog/Catalog.h"
#include "catalog/RecordNames.h"
#include "common/CommandIds.h"
#include "common/Cursor.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "common/gui/OutcomeBox.h"
#include "common/gui/Resources.h"
#include "platform/DosDrives.h"
#include "scan/LabelAndScan.h"
#include "scan/UpdateVolume.h"
#include "scan/VolumeSource.h"
#include "scan/gui/ScanInDialog.h"
#include "scan/gui/ScanOptionControls.h"
#include "views/gui/CatalogWindow.h"
#include "views/gui/ViewHost.h"

#include <QLabel>
#include <QListWidget>

namespace shelfmap {
namespace {} // namespace

// The base class builds the controls from the template before status_ looks up label 3, so the
// order of initialisation matters. Without a selected volume the caption stays plain and no drive
// is preferred.
UpdateDiskDialog::UpdateDiskDialog(ViewHost& host)
    : TemplateDialog(LoadDialogTemplate(QStringLiteral("CATALOG")), host.OwnerWidget()), host_(host),
      status_(ControlAs<QLabel>(3)) {
    const VolumeRecord* volume = host.GetCatalogWindow().SelectedVolume();
    setWindowTitle(UpdateDiskCaption(host.GetCatalog(), volume));
    if (auto* status = ControlAs<QLabel>(3)) status->clear();
    ShowScanOptions(*this);
    // The drive offered is where the volume was read from when the catalog knows it (set up for
    // the session if need be), else the drive it was catalogued from.
    std::string drive, gone;
    if (volume != nullptr) drive = VolumeDriveNow(host.GetCatalog(), *volume, gone);
    if (volume != nullptr && drive.empty()) drive = FieldText(volume->drive);
    // For drive "A:" the prefix is "[-a", compared with the start of each entry. An empty prefix
    // has to be tested in the loop, since every text starts with the empty string and the last row
    // would be chosen.
    const QString prefix = !drive.empty() ? QStringLiteral("[-") + QChar(drive[0]).toLower() : QString();
    if (auto* drives = ControlAs<QListWidget>(4)) {
        for (const std::string& entry : DriveListEntries(Drives()))
            drives->addItem(DisplayText(entry));
        for (int row = 0; row < drives->count(); ++row)
            if (!prefix.isEmpty() && drives->item(row)->text().startsWith(prefix)) drives->setCurrentRow(row);
        // With no matching entry the first row is taken, so that OK has a selection to work from.
        if (drives->currentRow() < 0 && drives->count() > 0) drives->setCurrentRow(0);
        connect(drives, &QListWidget::itemDoubleClicked, this, [this] { OnCommand(IDOK); });
    }
}

// The caption names the volume to be updated, by the label the catalog window shows for it, so
// that the user sees which disk to put in before anything is read: "Update Disk – BACKUP".
QString UpdateDiskCaption(const Catalog& catalog, const VolumeRecord* volume) {
    std::string caption = LoadText(TextId::UpdateDiskCaption);
    if (volume != nullptr) caption += " – " + VolumeLabel(catalog, *volume);
    return DisplayText(caption);
}

// The namespace must be written out: the member hides the free function of the same name.
std::string UpdateDiskDialog::SelectedDrive() const {
    return shelfmap::SelectedDrive(*this);
}

QString UpdateDiskDialog::StatusText() const {
    return StatusLineText(*this);
}

void UpdateDiskDialog::OnCommand(int id) {
    if (id == IDOK) {
        UpdateDisk();
        // Closes whatever UpdateDisk answered, so the dialog's result does not tell whether the
        // volume was updated.
        accept();
        return;
    }
    if (id == IDCANCEL) reject();
}

void UpdateDiskDialog::reject() {
    if (MayCloseScanDialog(updating_, status_)) TemplateDialog::reject();
}

bool UpdateDiskDialog::LabelMatches(const VolumeRecord& volume, const std::string& label) {
    const std::string catalogued = FieldText(volume.label);
    // The comparison is exact, so "BACKUP" and "Backup" count as different disks.
    if (label == catalogued) return true;
    const std::string text = LoadText(TextId::CatalogEquals) + catalogued + "\r\n" +
                             LoadText(TextId::DiskEquals) + label + "\r\n" +
                             LoadText(TextId::UpdateCancelled);
    ShowMessage(static_cast<QWidget*>(this), text, LoadText(TextId::LabelMismatch),
                MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool UpdateDiskDialog::UpdateDisk() {
    Catalog& catalog = host_.GetCatalog();
    const VolumeRecord* volume = host_.GetCatalogWindow().SelectedVolume();
    const std::string drive = SelectedDrive();
    // These refusals show no message and come before the drive is touched. updating_ is among them
    // because events run during a scan and could lead here a second time.
    if (volume == nullptr || drive.empty() || catalog.merged || catalog.busy || updating_) return false;
    updating_ = true;
    struct Done {
        // Clears updating_ on every way out, early returns and exceptions included; left set, it
        // would refuse every later attempt.
        bool& flag;
        ~Done() { flag = false; }
    } done{updating_};
    bool quiet = false;
    // The dialog is passed twice, once for its controls and once as the LabelQuestions that
    // answers. The true permits an unlabelled disk whatever the options say, and such a disk then
    // matches only a volume catalogued as "[UnLabelled]".
    const std::optional<std::string> label =
        ReadDriveForScan(*this, *this, drive, true, catalog.nextVolumeNumber, quiet);
    if (!label || !LabelMatches(*volume, *label)) return false;

    // Windows are closed only now that the label matches, so a wrong disk leaves them open.
    host_.SendCommand(command::CloseDiskWindows);
    host_.SendCommand(command::CloseSearchWindows);
    ShowOutcome(nullptr, RunVirusScan(drive, Options(), [this] { repaint(); }));
    // Copied out because UpdateVolume may replace the record that volume points to; volume must
    // not be read after that.
    const uint16_t number = volume->number;
    status_.quiet = quiet;
    status_.ShowStatus(LoadText(TextId::ScanBeginning));
    // ShowStatus holds a text back when the last paint was less than 40 ms ago; Flush makes sure
    // this one is seen before the reading starts.
    status_.Flush();
    // The list lets go of its rows while the volume's records may be replaced; it is built again
    // from the catalog afterwards, whatever the outcome.
    host_.GetCatalogWindow().ForgetRows();
    VolumeScan scan{catalog, status_, drive, Options(), nullptr};
    UpdateOutcome outcome = UpdateOutcome::NoSuchVolume;
    {
        // The hourglass and the running scan last for this block only, so both are over before a
        // message box below can open.
        BusyCursor hourglass;
        const ScanInDialog running(*this, status_, Options().longNames);
        EnterDriveRoot(drive);
        outcome = UpdateVolume(scan, *label, number);
    }
    host_.RefreshCatalogWindow();
    // Stopped by the user: the volume stays as it was, which the status line says.
    if (outcome == UpdateOutcome::Stopped) {
        status_.ShowStatus(LoadText(TextId::UpdateCancelled));
        status_.Flush();
        return false;
    }
    if (outcome != UpdateOutcome::Updated) {
        status_.ShowStatus(LoadText(TextId::UpdateCancelled));
        status_.Flush();
        // The places that could not be read are added after a blank line; with none to name, the
        // general message stands alone.
        const std::string unread = UnreadPlacesText(scan);
        ShowMessage(static_cast<QWidget*>(this),
                    LoadText(TextId::IncompleteRead) + (unread.empty() ? "" : "\n\n" + unread),
                    LoadText(TextId::ErrorCaption), MB_OK | MB_ICONSTOP);
        return false;
    }
    status_.ShowStatus(LoadText(TextId::DiskUpdated));
    status_.Flush();
    return true;
}

UpdateDiskDialog::Answer UpdateDiskDialog::AskLabel(const std::string&, std::string&) {
    return Answer::No;
}

bool UpdateDiskDialog::RetryAfterReadError() {
    return AskRetryAfterReadError(this);
}

// Nothing to write, since AskLabel answers No each time.
void UpdateDiskDialog::LabelDisk(const std::string&, const std::string&) {}

void InstallUpdateDisk(ViewHost& host) {
    host.SetCommandHandler(command::UpdateDisk, [&host] {
        {
            // Declared before the dialog so that it is destroyed after it: the directory is
            // restored once the dialog is gone.
            const KeepCurrentPlace keep;
            UpdateDiskDialog dialog(host);
            dialog.exec();
        }
        host.GetCatalog().RecomputeNextVolumeNumber();
        host.GetCatalogWindow().List().setFocus();
    });
}

} // namespace shelfmap
