#pragma once
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/FolderChooser.hpp"

namespace stackyard {

// Answers with the queued choices in turn (cancelling when none is left) and records what
// was asked. `whileShown` runs while a dialog is "open", just before its answer, to change
// things under it: inside a blocking dialog, or when a dialog shown without blocking closes.
class FakeFolderChooser : public FolderChooser {
public:
    std::deque<std::optional<std::string>> answers;
    std::function<void()> whileShown;
    std::vector<FolderChooserOptions> shown;
    bool answerLater = false;  // dialogs shown without blocking stay open until `close`

    // Set by `dismiss` while a blocking dialog is "open": it then answers as cancelled.
    bool dismissed = false;

    void chooseFolder(const FolderChooserOptions& options, Completion done) override {
        shown.push_back(options);
        dismissed = false;
        if (answerLater)
            open_.push_back(std::move(done));
        else
            done(answer());
    }
    std::optional<std::string> chooseFolderAndWait(const FolderChooserOptions& options) override {
        shown.push_back(options);
        dismissed = false;
        return answer();
    }
    // Answers every open dialog, oldest first.
    void close() {
        auto pending = std::exchange(open_, {});
        for (auto& done : pending) done(answer());
    }
    std::size_t openDialogs() const { return open_.size(); }
    void dismiss() override { dismissed = true; }

private:
    std::optional<std::string> answer() {
        if (whileShown) whileShown();
        if (dismissed) return std::nullopt;
        if (answers.empty()) return std::nullopt;
        auto next = answers.front();
        answers.pop_front();
        return next;
    }

    std::vector<Completion> open_;
};

}  // namespace stackyard
