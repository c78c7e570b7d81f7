#pragma once
// Add Disk: the dialog CATALOG, in which the user picks a drive and the scan options and
// catalogues the disk in that drive with each OK (or double-click on a drive), one disk after
// another, until Cancel. Each press reads the options back into the settings, runs the virus
// scan when asked, settles the label (LabelDialog, Retry/Cancel on a read error), warns of a
// label already in the catalog (DuplicateLabelDialog), closes the search windows and calls
// CatalogVolume, reporting in the status line (3). While the disk is read the window stays alive
// and Cancel stops the scan (StatusLine, ScanInDialog): the part read is dropped.
//
// The drive list ends in the entry "Add Folder as Drive...": a click on it (or OK while it is
// selected) picks a folder, sets it up as a drive in [Drives] of SHELFMAP.INI and selects it, so
// that a folder can be catalogued without editing the file by hand.

#include "common/gui/TemplateDialog.h"
#include "scan/AddDiskSteps.h"
#include "scan/gui/StatusLine.h"

#include <string>

namespace shelfmap {

class ViewHost;

class AddDiskDialog : public TemplateDialog, private LabelQuestions {
    Q_OBJECT
public:
    explicit AddDiskDialog(ViewHost& host);

    // Catalogues the disk in the selected drive (the OK button). Answers the new volume's
    // number, 0 when the press was abandoned.
    uint16_t CatalogueDisk();
    // The status line's text.
    QString StatusText() const;
    const StatusLine& Status() const { return status_; }
    StatusLine& Status() { return status_; }
    // Picks a folder and sets it up as a drive (the list's last entry); Cancel changes nothing.
    void AddFolderAsDrive();

    // Cancel, Escape and the close button: they stop a scan under way rather than close.
    void reject() override;

protected:
    void OnCommand(int id) override;

private:
    std::string SelectedDrive() const;
    // Fills the drive list from the drive table in use and selects the drive of that letter
    // (the first drive when there is none).
    void FillDriveList(char select);
    bool AddEntrySelected() const;

    // LabelQuestions
    Answer AskLabel(const std::string& proposed, std::string& label) override;
    bool RetryAfterReadError() override;
    void LabelDisk(const std::string& drive, const std::string& label) override;

    ViewHost& host_;
    StatusLine status_;
    bool cataloguing_ = false; // a press is under way (a started program lets events run)
    int driveRow_ = -1;        // the drive selected last, selected again when the picker is cancelled
    bool addingFolder_ = false;
};

// Installs Add Disk (141) in the host: remembers the current directory, runs the dialog,
// restores the directory, recomputes nextVolumeNumber and focuses the catalog list.
void InstallAddDisk(ViewHost& host);

} // namespace shelfmap
