#pragma once
// The desktop's answers to the questions of the file operations: the program's message boxes over
// the file operation dialog, and the input dialog for a new name (asked by the dialog, which knows
// what to offer).

#include "fileops/OperationQuestions.h"

#include <functional>

class QWidget;

namespace shelfmap {

class OperationQuestionBoxes final : public OperationQuestions {
public:
    using NameAsker = std::function<std::optional<std::string>()>;
    explicit OperationQuestionBoxes(QWidget* owner, NameAsker askNewName = {});

    bool RetryWrongDisk(const std::string& text) override;
    bool MayOverwrite(const std::string& text) override;
    bool ConfirmDelete(const std::string& name) override;
    std::optional<std::string> AskNewName() override;

private:
    QWidget* owner_;
    NameAsker askNewName_;
};

} // namespace shelfmap
