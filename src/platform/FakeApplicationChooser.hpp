#pragma once
// A chooser for tests: answers every request with `answer`, at once or when told to.
#include <vector>

#include "platform/ApplicationChooser.hpp"

namespace stackyard {

class FakeApplicationChooser : public ApplicationChooser {
public:
    std::optional<std::string> answer;  // nothing: the person cancels
    bool answerLater = false;           // keep the chooser open until `close` is called

    std::vector<ApplicationChooserOptions> shown;

    void chooseApplication(const ApplicationChooserOptions& options, Completion done) override;
    // Closes every open chooser with the current `answer`.
    void close();

private:
    std::vector<Completion> open_;
};

}  // namespace stackyard
