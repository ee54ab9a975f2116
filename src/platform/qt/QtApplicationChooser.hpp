#pragma once
#include <QPointer>

#include <functional>

#include "platform/ApplicationChooser.hpp"
#include "platform/qt/PersonPresence.hpp"

class QDialog;

namespace stackyard {

// A window listing the desktop's applications, with a filter field; it does not block, and
// its answer is the chosen entry's desktop file. Over the window that asked it is
// window-modal; one is open at a time.
class QtApplicationChooser : public ApplicationChooser {
public:
    // `canAsk` tells whether a person can see the dialog (tests show it offscreen).
    explicit QtApplicationChooser(std::function<bool()> canAsk = canAskThePerson) : canAsk_(std::move(canAsk)) {}
    void chooseApplication(const ApplicationChooserOptions& options, Completion done) override;

private:
    std::function<bool()> canAsk_;
    QPointer<QDialog> open_;
};

}  // namespace stackyard
