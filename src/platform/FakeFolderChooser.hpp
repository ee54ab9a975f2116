#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "platform/FolderChooser.hpp"

namespace stackyard {

// Answers with the queued choices in turn (cancelling when none is left) and records what
// was asked. `whileShown` runs while the dialog is "open", to change things under it.
class FakeFolderChooser : public FolderChooser {
public:
    std::deque<std::optional<std::string>> answers;
    std::function<void()> whileShown;
    std::vector<FolderChooserOptions> shown;

    // Set by `dismiss` while the dialog is "open": it then answers as cancelled.
    bool dismissed = false;

    std::optional<std::string> chooseFolder(const FolderChooserOptions& options) override {
        shown.push_back(options);
        dismissed = false;
        if (whileShown) whileShown();
        if (dismissed) return std::nullopt;
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void dismiss() override { dismissed = true; }
};

}  // namespace stackyard
