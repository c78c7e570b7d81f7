#include "scan/gui/ScanOptionControls.h"

#include "common/Settings.h"
#include "common/gui/TemplateDialog.h"

#include <QAbstractButton>

namespace shelfmap {
namespace {

struct OptionControl {
    int id;
    bool OptionBlock::*setting;
};
constexpr OptionControl kOptionControls[] = {
    {101, &OptionBlock::analyseZip},    {102, &OptionBlock::analyseArc},   {103, &OptionBlock::analyseArj},
    {104, &OptionBlock::analyseLzh},    {105, &OptionBlock::analysePak},   {107, &OptionBlock::allowUnlabelled},
    {110, &OptionBlock::reportVerbose}, {111, &OptionBlock::reportQuiet},  {112, &OptionBlock::reportAuto},
    {113, &OptionBlock::virusScan},
};
constexpr int kQueryRadio = 108;
constexpr int kNoScanRadio = 114;

} // namespace

void ShowScanOptions(TemplateDialog& dialog) {
    const OptionBlock& options = Options();
    for (const OptionControl& control : kOptionControls)
        if (auto* button = dialog.ControlAs<QAbstractButton>(control.id)) button->setChecked(options.*control.setting);
    if (auto* query = dialog.ControlAs<QAbstractButton>(kQueryRadio)) query->setChecked(!options.allowUnlabelled);
    if (auto* no = dialog.ControlAs<QAbstractButton>(kNoScanRadio)) no->setChecked(!options.virusScan);
}

void ReadBackScanOptions(const TemplateDialog& dialog) {
    OptionBlock& options = Options();
    for (const OptionControl& control : kOptionControls)
        if (const auto* button = dialog.ControlAs<QAbstractButton>(control.id)) options.*control.setting = button->isChecked();
}

} // namespace shelfmap
