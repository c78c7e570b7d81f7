/*
 * Moves the scan options between the settings and a dialog's buttons, and runs the opening steps
 * of a press up to the settled label. One table ties button numbers to settings, so showing and
 * reading back cannot drift apart. Controls are found by number and a missing one is passed over,
 * so dialogs with different sets of controls can share these functions.
 */
#include "scan/gui/ScanOptionControls.h"

#include "common/Cursor.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/Texts.h"
#include "common/gui/TemplateDialog.h"
#include "platform/DriveTable.h"
#include "scan/AddDiskSteps.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>

namespace shelfmap {
namespace {

// Pairs a button with the flag it stands for through a pointer to member, so that one loop serves
// the whole table.
struct OptionControl {
    int id;
    bool OptionBlock::*setting;
};
constexpr OptionControl kOptionControls[] = {
    {101, &OptionBlock::analyseZip},    {102, &OptionBlock::analyseArc},
    {103, &OptionBlock::analyseArj},    {104, &OptionBlock::analyseLzh},
    {105, &OptionBlock::analysePak},    {107, &OptionBlock::allowUnlabelled},
    {110, &OptionBlock::reportVerbose}, {111, &OptionBlock::reportQuiet},
    {112, &OptionBlock::reportAuto},    {113, &OptionBlock::virusScan},
};
// These two buttons show a setting that is off. They are set when the dialog is filled but not
// read back, since the partner in the table tells enough: 107 for allowUnlabelled, 113 for
// virusScan.
constexpr int kQueryRadio = 108;
constexpr int kNoScanRadio = 114;

} // namespace

// The order counts: the options are read back first because the later steps use them, and the
// drive's root is entered before beforeLabel and the label step run. An empty beforeLabel is
// skipped. CatalogueDisk takes a result without a value as a press given up.
std::optional<std::string> ReadDriveForScan(TemplateDialog& dialog, LabelQuestions& questions,
                                            const std::string& drive, bool alwaysPermitUnlabelled,
                                            uint16_t nextVolumeNumber, bool& quiet,
                                            const std::function<void()>& beforeLabel) {
    BusyCursor hourglass;
    ReadBackScanOptions(dialog);
    EnterDriveRoot(drive);
    quiet = ChooseQuiet(Options(), drive);
    if (beforeLabel) beforeLabel();
    return SettleLabel(drive, alwaysPermitUnlabelled || Options().allowUnlabelled, nextVolumeNumber,
                       questions);
}

std::string SelectedDrive(const TemplateDialog& dialog) {
    const auto* drives = dialog.ControlAs<QListWidget>(4);
    if (drives == nullptr || drives->currentItem() == nullptr) return {};
    // The drive is taken from the text shown in the list, so the entries must keep the form that
    // DriveTextOfListEntry reads.
    return DriveTextOfListEntry(drives->currentItem()->text().toStdString());
}

QString StatusLineText(const TemplateDialog& dialog) {
    const auto* status = dialog.ControlAs<QLabel>(3);
    return status != nullptr ? status->text() : QString();
}

bool AskRetryAfterReadError(QWidget* owner) {
    ShowArrowCursor();
    MessageBeep();
    const int answer = ShowMessage(owner, LoadText(TextId::ErrorReadingDisk), LoadText(TextId::ErrorCaption),
                                   MB_RETRYCANCEL | MB_ICONSTOP);
    ShowBusyCursor();
    // Any answer but Retry ends the attempts.
    return answer == IDRETRY;
}

void ShowScanOptions(TemplateDialog& dialog) {
    const OptionBlock& options = Options();
    for (const OptionControl& control : kOptionControls)
        if (auto* button = dialog.ControlAs<QAbstractButton>(control.id))
            button->setChecked(options.*control.setting);
    if (auto* query = dialog.ControlAs<QAbstractButton>(kQueryRadio))
        query->setChecked(!options.allowUnlabelled);
    if (auto* no = dialog.ControlAs<QAbstractButton>(kNoScanRadio)) no->setChecked(!options.virusScan);
}

void ReadBackScanOptions(const TemplateDialog& dialog) {
    OptionBlock& options = Options();
    // A setting whose button the dialog lacks keeps its value.
    for (const OptionControl& control : kOptionControls)
        if (const auto* button = dialog.ControlAs<QAbstractButton>(control.id))
            options.*control.setting = button->isChecked();
}

} // namespace shelfmap
