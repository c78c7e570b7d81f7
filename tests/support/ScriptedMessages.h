#pragma once
// A MessageService for tests: records every message box and every beep, answers the boxes from a
// queue of scripted buttons, and fails the test on a box that nobody scripted, on an answer the
// box does not offer, and on answers left over at the end. Failures go through a hook: the
// GoogleTest main sets ADD_FAILURE as the default, a Qt Test program can set its own, and one
// responder can be given its own with SetFailureHook. This file uses no test framework.

#include "common/MessageBox.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace shelfmap::test {

struct RecordedBox {
    OwnerWindow owner = nullptr;
    std::string text;
    std::string caption;
    unsigned style = 0;
};

class ScriptedMessages final : public MessageService {
public:
    using FailureHook = std::function<void(const std::string& message)>;

    // The hook every new responder starts with. Without one, failures are printed and abort.
    static void SetDefaultFailureHook(FailureHook hook);

    ScriptedMessages();
    ~ScriptedMessages() override; // reports answers that no box took
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Queue the buttons the next boxes are answered with (IDOK, IDYES, ...).
    void Answer(int button);
    void Answer(std::initializer_list<int> buttons);
    void SetFailureHook(FailureHook hook);

    int ShowMessage(OwnerWindow owner, const std::string& text, const std::string& caption,
                    unsigned style) override;
    void Beep() override;

    const std::vector<RecordedBox>& Boxes() const { return boxes_; }
    int Beeps() const { return beeps_; }
    // Everything in the order it happened: "beep" for a beep, the box's text for a box.
    const std::vector<std::string>& Events() const { return events_; }
    size_t PendingAnswers() const { return answers_.size(); }

private:
    void Fail(const std::string& message);

    std::deque<int> answers_;
    std::vector<RecordedBox> boxes_;
    std::vector<std::string> events_;
    int beeps_ = 0;
    FailureHook failureHook_;
};

// Installs a responder for the length of a scope and puts the previous service back at its end.
class InstallMessages {
public:
    explicit InstallMessages(MessageService& service) : previous_(SetMessageService(&service)) {}
    ~InstallMessages() { SetMessageService(previous_); }
    InstallMessages(const InstallMessages&) = delete;
    InstallMessages& operator=(const InstallMessages&) = delete;

private:
    MessageService* previous_;
};

} // namespace shelfmap::test
