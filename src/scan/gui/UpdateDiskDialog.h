#pragma once
// Update Disk: the dialog CATALOG once more, for the volume selected in the catalog window. The
// drive it was catalogued from is offered; OK (or a double-click on a drive) reads the disk's
// label, which must be the volume's exactly, and catalogues the disk again under the same number
// and comment. The disk is read in full before anything of the volume is replaced: a disk that
// cannot be read to its end leaves the volume as it was. The dialog closes after one attempt.

#include "common/gui/TemplateDialog.h"
#include "scan/AddDiskSteps.h"
#include "scan/gui/StatusLine.h"

#include <string>

namespace shelfmap {

class Catalog;
class ViewHost;
struct VolumeRecord;

class UpdateDiskDialog : public TemplateDialog, private LabelQuestions {
    Q_OBJECT
public:
    explicit UpdateDiskDialog(ViewHost& host);

    // The OK button: one attempt, then the dialog closes. Answers whether the volume was updated.
    bool UpdateDisk();
    QString StatusText() const;
    StatusLine& Status() { return status_; }

    // Cancel, Escape and the close button: they stop a scan under way rather than close.
    void reject() override;

protected:
    void OnCommand(int id) override;

private:
    std::string SelectedDrive() const;
    bool LabelMatches(const VolumeRecord& volume, const std::string& label);

    // LabelQuestions: an unlabelled disk is never offered a label here.
    Answer AskLabel(const std::string& proposed, std::string& label) override;
    bool RetryAfterReadError() override;
    void LabelDisk(const std::string& drive, const std::string& label) override;

    ViewHost& host_;
    StatusLine status_;
    bool updating_ = false;
};

// The dialog's caption: "Update Disk" and the shown label of the volume it updates.
QString UpdateDiskCaption(const Catalog& catalog, const VolumeRecord* volume);

// Installs Update Disk (143): remembers the current directory, runs the dialog, restores the
// directory, recomputes nextVolumeNumber and focuses the catalog list.
void InstallUpdateDisk(ViewHost& host);

} // namespace shelfmap
