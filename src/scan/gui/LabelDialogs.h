#pragma once
// The two questions of the label loop of Add Disk: LabelDialog (resource LABEL) for an unlabelled
// disk, and DuplicateLabelDialog (resource CATDLG) for a label that is already in the catalog.

#include "common/gui/TemplateDialog.h"

#include <string>

namespace shelfmap {

// Proposes a label (selected, at most 11 characters). Yes (6) takes the text when it is a legal
// volume name, else shows "Illegal Volume Name" and stays open; No (7) and Cancel (2) close.
// exec() answers 6, 7 or 2.
class LabelDialog : public TemplateDialog {
    Q_OBJECT
public:
    LabelDialog(const std::string& proposed, QWidget* parent);
    std::string Label() const { return label_; }

protected:
    void OnCommand(int id) override;

private:
    std::string label_;
};

// Beeps and shows the label. Abort (3) closes with Cancel (2), OK (1) with OK.
class DuplicateLabelDialog : public TemplateDialog {
    Q_OBJECT
public:
    DuplicateLabelDialog(const std::string& label, QWidget* parent);

protected:
    void OnCommand(int id) override;
    void showEvent(QShowEvent* event) override;

private:
    bool beeped_ = false;
};

} // namespace shelfmap
