#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "platform/UserPrompter.hpp"

namespace stackyard {

// Answers with the queued answers in turn, then with `otherwise`; records every question.
class FakeUserPrompter : public UserPrompter {
public:
    std::deque<bool> answers;
    bool otherwise = false;
    std::function<void()> whileShown;
    std::vector<PromptOptions> asked;
    bool personPresent = true;

    // Set by `dismiss` while the question is "open": it then answers as cancelled.
    bool dismissed = false;

    bool canAsk() const override { return personPresent; }
    bool confirm(const PromptOptions& options) override {
        asked.push_back(options);
        dismissed = false;
        if (whileShown) whileShown();
        if (dismissed) return false;
        if (answers.empty()) return otherwise;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void dismiss() override { dismissed = true; }
};

}  // namespace stackyard
