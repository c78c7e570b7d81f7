/*
 * Adapts the external commands to the handler form the file operation dialog calls.
 * InstallExternalCommands registers one handler per button; when the button is pressed, the
 * handler fills an ExternalContext from the dialog, runs the command, shows its notices and tells
 * the dialog whether to close. Registration has to come before a dialog is constructed, since the
 * dialog disables external buttons without a handler at that point.
 */
#include "fileops/gui/ExternalCommandButtons.h"

#include "common/gui/OutcomeBox.h"
#include "fileops/ExternalCommands.h"
#include "fileops/gui/FileOperationDialog.h"

#include <QCheckBox>
#include <QPointer>
#include <QWidget>

namespace shelfmap {
namespace {

using Operation = std::function<ExternalResult(const ExternalContext&)>;

// The handlers stay registered beyond any one dialog, so the frame is held by a QPointer, which
// turns null when the window is destroyed; the callbacks test it before use.
FileOperationDialog::ExternalOperation Wire(QPointer<QWidget> frame, Operation operation) {
    return [frame, operation](FileOperationDialog& dialog) {
        ExternalContext context;
        // Assigns just the base part of the context; the fields that only external commands have
        // are filled in below.
        static_cast<OperationContext&>(context) = dialog.Context();
        context.extractFirst = dialog.Choice().extractFirst;
        context.association = dialog.Association();
        const auto* minimize = dialog.ControlAs<QCheckBox>(FileOperationDialog::kMinimizeCheck);
        context.minimizeOnUse = minimize != nullptr && minimize->isChecked();
        context.minimizeFrame = [frame] {
            if (frame != nullptr) frame->showMinimized();
        };
        context.hideDialog = [&dialog] { dialog.hide(); };
        context.raiseFrame = [frame] {
            if (frame == nullptr) return;
            frame->raise();
            frame->activateWindow();
        };
        const ExternalResult result = operation(context);
        for (const Outcome& notice : result.notices)
            ShowOutcome(&dialog, notice);
        // A modal dialog hidden for an extractor must be back when it stays open.
        if (!result.close && dialog.isHidden()) dialog.show();
        // True makes the dialog's OnCommand accept and so close it.
        return result.close;
    };
}

} // namespace

void InstallExternalCommands(QWidget* frame) {
    namespace op = operation;
    const QPointer<QWidget> owner(frame);
    FileOperationDialog::SetExternalOperation(op::Run, Wire(owner, RunExternal));
    FileOperationDialog::SetExternalOperation(op::Process, Wire(owner, ProcessExternal));
    FileOperationDialog::SetExternalOperation(op::Extract, Wire(owner, ExtractExternal));
    FileOperationDialog::SetExternalOperation(op::Explode, Wire(owner, ExplodeExternal));
    FileOperationDialog::SetExternalOperation(op::Print, Wire(owner, PrintExternal));
    // Commands 1 to 7 get ids 209 to 215. The number is captured by value because the handler runs
    // long after this loop has ended.
    for (int n = 1; n <= 7; ++n)
        FileOperationDialog::SetExternalOperation(
            op::FirstUser + n - 1,
            Wire(owner, [n](const ExternalContext& context) { return UserCommandExternal(context, n); }));
}

} // namespace shelfmap
