/*
 * Asks the two questions about a disk's label and answers each through the result of exec(). The
 * label dialog checks the text on Yes and closes with Yes only when it is legal, so Label() has a
 * meaning after that result alone. The duplicate warning hands back nothing but whether to go on.
 */
#include "scan/gui/LabelDialogs.h"

#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "common/gui/DisplayText.h"
#include "common/gui/Resources.h"
#include "scan/AddDiskSteps.h"
#include "scan/LabelText.h"

#include <QLabel>
#include <QLineEdit>

namespace shelfmap {

LabelDialog::LabelDialog(const std::string& proposed, QWidget* parent)
    : TemplateDialog(LoadDialogTemplate(QStringLiteral("LABEL")), parent) {
    if (auto* edit = ControlAs<QLineEdit>(101)) {
        // The limit holds for the proposal as well as for typing. With the whole text selected,
        // the first character typed replaces it.
        edit->setMaxLength(int(kLabelEntryMax));
        edit->setText(DisplayText(proposed));
        edit->selectAll();
        edit->setFocus();
    }
}

void LabelDialog::OnCommand(int id) {
    switch (id) {
    case IDYES: {
        const auto* edit = ControlAs<QLineEdit>(101);
        const std::string text = edit != nullptr ? edit->text().toStdString() : std::string();
        if (!IsLegalVolumeName(text)) {
            // A control character gets its own words: the field may show nothing where it sits.
            const TextId problem =
                HoldsControlCharacter(text) ? TextId::LabelControlCharacter : TextId::IllegalVolumeName;
            ShowMessage(static_cast<QWidget*>(this), LoadText(problem), LoadText(TextId::ErrorCaption),
                        MB_ICONSTOP);
            // The dialog stays open with the text still in the field to be corrected, and label_
            // keeps its old value.
            return;
        }
        label_ = text;
        done(IDYES);
        return;
    }
    case IDNO:
        done(IDNO);
        return;
    case IDCANCEL:
        done(IDCANCEL);
        return;
    default:
        return;
    }
}

DuplicateLabelDialog::DuplicateLabelDialog(const std::string& label, QWidget* parent)
    : TemplateDialog(LoadDialogTemplate(QStringLiteral("CATDLG")), parent) {
    if (auto* shown = ControlAs<QLabel>(301)) shown->setText(DisplayText(label));
}

void DuplicateLabelDialog::showEvent(QShowEvent* event) {
    TemplateDialog::showEvent(event);
    // A show event can come more than once for the same dialog, so the flag limits the beep to the
    // first.
    if (!beeped_) {
        beeped_ = true;
        MessageBeep();
    }
}

void DuplicateLabelDialog::OnCommand(int id) {
    // Abort is reported as Cancel, and CatalogueDisk goes on with OK alone.
    if (id == IDABORT) done(IDCANCEL);
    if (id == IDOK) done(IDOK);
}

} // namespace shelfmap
