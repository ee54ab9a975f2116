#pragma once
#include <QMessageBox>
#include <QPointer>

#include <functional>

#include "platform/UserPrompter.hpp"
#include "platform/qt/PersonPresence.hpp"

namespace stackyard {

// A modal warning with Cancel as the default button, above every other window of the app.
class QtUserPrompter : public UserPrompter {
public:
    // `canAsk` tells whether a person can see the dialog (tests show it offscreen).
    explicit QtUserPrompter(std::function<bool()> canAsk = canAskThePerson) : canAsk_(std::move(canAsk)) {}
    bool canAsk() const override { return canAsk_(); }
    void confirm(const PromptOptions& options, Answer done) override;
    bool confirmAndWait(const PromptOptions& options) override;
    void dismiss() override;

private:
    std::function<bool()> canAsk_;
    QPointer<QMessageBox> open_;  // while `confirmAndWait` waits for the answer
};

}  // namespace stackyard
