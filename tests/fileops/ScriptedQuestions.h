#pragma once
// OperationQuestions for tests: records every question with its text and answers from a queue;
// a question nobody scripted, and answers left over at the end, fail the test.

#include "fileops/OperationQuestions.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace shelfmap::test {

struct AskedQuestion {
    std::string question; // "RetryWrongDisk", "MayOverwrite", "ConfirmDelete", "AskNewName"
    std::string text;     // what it shows (empty for AskNewName)
};

class ScriptedQuestions final : public OperationQuestions {
public:
    ~ScriptedQuestions() override {
        EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answers were not asked for";
        EXPECT_TRUE(names_.empty()) << names_.size() << " scripted names were not asked for";
    }
    // The next yes/no questions' answers (Retry, Yes, OK: true).
    void Answer(std::initializer_list<bool> answers) { answers_.insert(answers_.end(), answers); }
    // The next new names typed (nothing: cancelled).
    void Name(std::optional<std::string> typed) { names_.push_back(std::move(typed)); }
    // Called as each question is asked, before it is answered.
    std::function<void(const AskedQuestion&)> onAsk;

    bool RetryWrongDisk(const std::string& text) override { return YesNo("RetryWrongDisk", text); }
    bool MayOverwrite(const std::string& text) override { return YesNo("MayOverwrite", text); }
    bool ConfirmDelete(const std::string& name) override { return YesNo("ConfirmDelete", name); }
    std::optional<std::string> AskNewName() override {
        Record("AskNewName", "");
        if (names_.empty()) {
            ADD_FAILURE() << "unscripted AskNewName";
            return std::nullopt;
        }
        std::optional<std::string> typed = names_.front();
        names_.pop_front();
        return typed;
    }

    const std::vector<AskedQuestion>& Asked() const { return asked_; }

private:
    void Record(const char* question, const std::string& text) {
        asked_.push_back({question, text});
        if (onAsk) onAsk(asked_.back());
    }
    bool YesNo(const char* question, const std::string& text) {
        Record(question, text);
        if (answers_.empty()) {
            ADD_FAILURE() << "unscripted " << question << ": " << text;
            return false;
        }
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::deque<bool> answers_;
    std::deque<std::optional<std::string>> names_;
    std::vector<AskedQuestion> asked_;
};

} // namespace shelfmap::test
