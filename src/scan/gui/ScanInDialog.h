#pragma once
// A scan running inside its dialog (Add Disk, Update Disk): while it runs, every control of the
// dialog but Cancel and the status line is disabled, since the status line lets the dialog's
// input through (StatusLine's pump) and only Cancel means something then; the status line pumps.
// Everything comes back as it was when the scan is over.

#include <QPointer>
#include <QWidget>

#include <vector>

namespace shelfmap {

class StatusLine;
class TemplateDialog;

class ScanInDialog {
public:
    ScanInDialog(TemplateDialog& dialog, StatusLine& status, bool progressLine);
    ~ScanInDialog();
    ScanInDialog(const ScanInDialog&) = delete;
    ScanInDialog& operator=(const ScanInDialog&) = delete;

private:
    StatusLine& status_;
    std::vector<QPointer<QWidget>> disabled_;
};

// Cancel, Escape or the close button of a dialog that reads disks: while a press is under way they
// ask its scan to stop and the dialog stays; otherwise the dialog may close (true).
bool MayCloseScanDialog(bool pressUnderWay, StatusLine& status);

} // namespace shelfmap
