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

    std::optional<std::string> chooseFolder(const FolderChooserOptions& options) override {
        shown.push_back(options);
        if (whileShown) whileShown();
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace stackyard
