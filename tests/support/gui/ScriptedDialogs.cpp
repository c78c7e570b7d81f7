/*
 * Takes the place of the dialog service and answers file, folder and text dialogs from scripts.
 * File and folder requests share one queue and must come in the scripted order; text answers have
 * a queue of their own, so the order between the two kinds is not checked. Requests are recorded
 * before they are answered, so even an unexpected one can be inspected.
 */
#include "support/gui/ScriptedDialogs.h"

#include <QTest>

namespace shelfmap::test {

namespace {

const char* KindName(FileDialogRequest::Kind kind) {
    switch (kind) {
    case FileDialogRequest::Kind::Open:
        return "File Open";
    case FileDialogRequest::Kind::SaveAs:
        return "File Save As";
    case FileDialogRequest::Kind::Folder:
        return "folder picker";
    }
    return "file";
}

} // namespace

// SetDialogService hands back the service that was in use, which the destructor reinstates; nested
// instances must therefore end in reverse order.
ScriptedDialogs::ScriptedDialogs()
    : failureHook_([](const std::string& message) { QTest::qFail(message.c_str(), __FILE__, __LINE__); }),
      previous_(SetDialogService(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    SetDialogService(previous_);
    if (PendingAnswers() != 0) Fail("scripted dialog answers left over: " + std::to_string(PendingAnswers()));
}

void ScriptedDialogs::AnswerOpen(std::optional<QString> fileName) {
    fileAnswers_.push_back({FileDialogRequest::Kind::Open, std::move(fileName)});
}

void ScriptedDialogs::AnswerSaveAs(std::optional<QString> fileName) {
    fileAnswers_.push_back({FileDialogRequest::Kind::SaveAs, std::move(fileName)});
}

void ScriptedDialogs::AnswerFolder(std::optional<QString> folder) {
    fileAnswers_.push_back({FileDialogRequest::Kind::Folder, std::move(folder)});
}

void ScriptedDialogs::AnswerText(std::optional<QString> text) {
    // An empty optional is stored as given = false, which keeps a cancelled dialog apart from an
    // empty text that was accepted.
    textAnswers_.push_back({text.has_value(), text.value_or(QString())});
}

std::optional<QString> ScriptedDialogs::ChooseFile(const FileDialogRequest& request) {
    fileRequests_.push_back(request);
    const char* kind = KindName(request.kind);
    if (fileAnswers_.empty()) {
        Fail(std::string("unexpected ") + kind + " dialog");
        return std::nullopt;
    }
    FileAnswer answer = fileAnswers_.front();
    // Removed before the kind is compared, so a mismatch uses up the answer and the caller sees a
    // cancelled dialog.
    fileAnswers_.pop_front();
    if (answer.kind != request.kind) {
        Fail(std::string("a ") + kind + " dialog came where the script expected a " + KindName(answer.kind) +
             " dialog");
        return std::nullopt;
    }
    return answer.name;
}

std::optional<QString> ScriptedDialogs::AskText(const InputRequest& request) {
    inputRequests_.push_back(request);
    if (textAnswers_.empty()) {
        Fail("unexpected input dialog: " + request.caption.toStdString());
        return std::nullopt;
    }
    const TextAnswer answer = textAnswers_.front();
    textAnswers_.pop_front();
    if (!answer.given) return std::nullopt;
    return answer.text;
}

void ScriptedDialogs::Fail(const std::string& message) {
    // An empty hook drops the failure, and the callers then carry on as if the dialog had been
    // cancelled.
    if (failureHook_) failureHook_(message);
}

} // namespace shelfmap::test
