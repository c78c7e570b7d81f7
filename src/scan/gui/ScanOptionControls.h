#pragma once
// What Add Disk and Update Disk share of the dialog CATALOG: the scan options (the archive check
// boxes, the unlabelled-disk, reporting and virus-scan radio buttons, and the settings behind
// them), the drive chosen in the drive list, the status line's text, and the question after a
// read error.

#include "scan/AddDiskSteps.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace shelfmap {

class TemplateDialog;

// One press of OK up to the label, under the hourglass: the options read back into the settings,
// the drive's root entered, the reporting mode chosen (quiet), beforeLabel run (Add Disk's virus
// scan), then the label settled, an unlabelled disk taken as "[UnLabelled]" when the options
// (as just read back) permit it or alwaysPermitUnlabelled. Nothing when the press is abandoned.
std::optional<std::string> ReadDriveForScan(TemplateDialog& dialog, LabelQuestions& questions,
                                            const std::string& drive, bool alwaysPermitUnlabelled,
                                            uint16_t nextVolumeNumber, bool& quiet,
                                            const std::function<void()>& beforeLabel = {});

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
