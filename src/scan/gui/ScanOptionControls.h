#pragma once
// The scan options of the dialog CATALOG (Add Disk and Update Disk): the archive check boxes, the
// unlabelled-disk, reporting and virus-scan radio buttons, and the settings behind them.

namespace shelfmap {

class TemplateDialog;

// Sets the controls from the settings.
void ShowScanOptions(TemplateDialog& dialog);
// Reads the controls back into the settings.
void ReadBackScanOptions(const TemplateDialog& dialog);

} // namespace shelfmap
