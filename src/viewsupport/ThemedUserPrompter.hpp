#pragma once
// Questions asked in the app's own question window (QuestionWindow), above every other window
// of the app; Cancel is the default answer.
#include <QPointer>

#include <functional>

#include "platform/UserPrompter.hpp"
#include "platform/qt/PersonPresence.hpp"

namespace stackyard {

class QuestionWindow;

class ThemedUserPrompter : public UserPrompter {
public:
    // `canAsk` tells whether a person can see the window (tests show it offscreen).
    explicit ThemedUserPrompter(std::function<bool()> canAsk = canAskThePerson) : canAsk_(std::move(canAsk)) {}
    bool canAsk() const override { return canAsk_(); }
    void confirm(const PromptOptions& options, Answer done) override;
    bool confirmAndWait(const PromptOptions& options) override;
    void dismiss() override;

private:
    std::function<bool()> canAsk_;
    QPointer<QuestionWindow> open_;  // while `confirmAndWait` waits for the answer
};

}  // namespace stackyard
