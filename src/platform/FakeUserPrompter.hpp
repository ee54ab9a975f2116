#pragma once
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/UserPrompter.hpp"

namespace stackyard {

// Answers with the queued answers in turn, then with `otherwise`; records every question.
// `whileShown` runs while a question is open, just before its answer: inside a blocking
// question, or when a question asked without blocking is answered.
class FakeUserPrompter : public UserPrompter {
public:
    std::deque<bool> answers;
    bool otherwise = false;
    std::function<void()> whileShown;
    std::vector<PromptOptions> asked;
    bool personPresent = true;
    bool answerLater = false;  // questions asked without blocking stay open until `close`

    // Set by `dismiss` while a blocking question is "open": it then answers as cancelled.
    bool dismissed = false;

    bool canAsk() const override { return personPresent; }
    void confirm(const PromptOptions& options, Answer done) override {
        asked.push_back(options);
        dismissed = false;
        if (answerLater)
            open_.push_back(std::move(done));
        else
            done(answer());
    }
    bool confirmAndWait(const PromptOptions& options) override {
        asked.push_back(options);
        dismissed = false;
        return answer();
    }
    // Answers every open question, oldest first.
    void close() {
        auto pending = std::exchange(open_, {});
        for (auto& done : pending) done(answer());
    }
    void dismiss() override { dismissed = true; }

private:
    bool answer() {
        if (whileShown) whileShown();
        if (dismissed) return false;
        if (answers.empty()) return otherwise;
        const bool next = answers.front();
        answers.pop_front();
        return next;
    }

    std::vector<Answer> open_;
};

}  // namespace stackyard
