#pragma once
// A DialogService for GUI tests: answers the file dialogs and the input dialog from queues,
// records every request, and fails the test on a prompt nobody scripted, on a file dialog of the
// wrong kind (File Open, File Save As, the folder picker), and on answers left over at the end.
// Failures go through a hook (QTest's failure by default, see ScriptedDialogs.cpp).

#include "common/gui/FileDialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace shelfmap::test {

class ScriptedDialogs final : public DialogService {
public:
    using FailureHook = std::function<void(const std::string& message)>;

    ScriptedDialogs();           // installs itself
    ~ScriptedDialogs() override; // reports answers no prompt took, puts the previous service back
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next file dialog must be of this kind; it answers the name, or Cancel (nullopt).
    void AnswerOpen(std::optional<QString> fileName);
    void AnswerSaveAs(std::optional<QString> fileName);
    // The next file dialog must be the folder picker; it answers the folder, or Cancel.
    void AnswerFolder(std::optional<QString> folder);
    // The next input dialog answers this text, or Cancel.
    void AnswerText(std::optional<QString> text);
    void SetFailureHook(FailureHook hook) { failureHook_ = std::move(hook); }

    std::optional<QString> ChooseFile(const FileDialogRequest& request) override;
    std::optional<QString> AskText(const InputRequest& request) override;

    const std::vector<FileDialogRequest>& FileRequests() const { return fileRequests_; }
    const std::vector<InputRequest>& InputRequests() const { return inputRequests_; }
    size_t PendingAnswers() const { return fileAnswers_.size() + textAnswers_.size(); }

private:
    void Fail(const std::string& message);

    struct FileAnswer {
        FileDialogRequest::Kind kind;
        std::optional<QString> name;
    };
    std::deque<FileAnswer> fileAnswers_;
    struct TextAnswer {
        bool given; // false: Cancel
        QString text;
    };
    std::deque<TextAnswer> textAnswers_;
    std::vector<FileDialogRequest> fileRequests_;
    std::vector<InputRequest> inputRequests_;
    FailureHook failureHook_;
    DialogService* previous_ = nullptr;
};

} // namespace shelfmap::test
