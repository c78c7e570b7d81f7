/*
 * Puts the questions of the file operations to the user as message boxes over one owner widget and
 * turns the button pressed into a bool. The question for a new name goes to a callback instead.
 */
#include "fileops/gui/OperationQuestionBoxes.h"

#include "common/Messages.h"
#include "common/Texts.h"

#include <QWidget>

namespace shelfmap {

OperationQuestionBoxes::OperationQuestionBoxes(QWidget* owner, NameAsker askNewName)
    : owner_(owner), askNewName_(std::move(askNewName)) {}

bool OperationQuestionBoxes::RetryWrongDisk(const std::string& text) {
    MessageBeep();
    return ShowMessage(owner_, text, LoadText(TextId::WrongDiskCaption), MB_RETRYCANCEL | MB_ICONHAND) ==
           IDRETRY;
}

bool OperationQuestionBoxes::MayOverwrite(const std::string& text) {
    return ShowMessage(owner_, text, LoadText(TextId::FileExistsCaption), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

bool OperationQuestionBoxes::ConfirmDelete(const std::string& name) {
    return ShowMessage(owner_, name, LoadText(TextId::ConfirmDeleteCaption), MB_OKCANCEL | MB_ICONHAND) ==
           IDOK;
}

// Without a callback the answer is nullopt; calling an empty std::function would throw.
std::optional<std::string> OperationQuestionBoxes::AskNewName() {
    return askNewName_ ? askNewName_() : std::nullopt;
}

} // namespace shelfmap
