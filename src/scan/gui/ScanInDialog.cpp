/*
 * Locks a dialog's controls for the length of a scan, from constructor to destructor, and turns
 * attempts to close it meanwhile into a request to stop.
 */
#include "scan/gui/ScanInDialog.h"

#include "common/gui/TemplateDialog.h"
#include "scan/gui/StatusLine.h"

namespace shelfmap {

namespace {
constexpr int kCancelId = 2;
constexpr int kStatusId = 3;
} // namespace

ScanInDialog::ScanInDialog(TemplateDialog& dialog, StatusLine& status, bool progressLine) : status_(status) {
    for (const auto& [id, widget] : dialog.Controls()) {
        // A control that is disabled already is not recorded, so the destructor does not switch on
        // what was off before the scan.
        if (id == kCancelId || id == kStatusId || widget == nullptr || !widget->isEnabled()) continue;
        widget->setEnabled(false);
        disabled_.emplace_back(widget);
    }
    if (QWidget* cancel = dialog.Control(kCancelId)) cancel->setFocus();
    status_.Begin(progressLine);
}

ScanInDialog::~ScanInDialog() {
    status_.End();
    // A widget destroyed during the scan has cleared its QPointer and is skipped.
    for (const QPointer<QWidget>& widget : disabled_)
        if (!widget.isNull()) widget->setEnabled(true);
}

bool MayCloseScanDialog(bool pressUnderWay, StatusLine& status) {
    if (!pressUnderWay) return true;
    status.RequestStop();
    return false;
}

} // namespace shelfmap
