#pragma once
// What Add Disk and Update Disk share of the dialog CATALOG: the scan options (the archive check
// boxes, the unlabelled-disk, reporting and virus-scan radio buttons, and the settings behind
// them), the drive chosen in the drive list, the status line's text, and the question after a
// read error.

#include <QString>

#include <string>

class QWidget;

namespace shelfmap {

class TemplateDialog;

// The drive text ("a:") of the drive list's current entry; empty when none is a drive.
std::string SelectedDrive(const TemplateDialog& dialog);
// The text of the status line (3).
QString StatusLineText(const TemplateDialog& dialog);
// "Error Reading Disk" with Retry and Cancel over owner, the arrow cursor meanwhile; true for Retry.
bool AskRetryAfterReadError(QWidget* owner);

// Sets the controls from the settings.
void ShowScanOptions(TemplateDialog& dialog);
// Reads the controls back into the settings.
void ReadBackScanOptions(const TemplateDialog& dialog);

} // namespace shelfmap
