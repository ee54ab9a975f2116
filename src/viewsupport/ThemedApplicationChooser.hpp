#pragma once
// The application chooser in the app's look (ApplicationChooserWindow), listing the desktop's
// applications; it does not block, and its answer is the chosen entry's desktop file. Over the
// window that asked it is window-modal; one is open at a time.
#include <QPointer>

#include <functional>

#include "platform/ApplicationChooser.hpp"
#include "platform/qt/PersonPresence.hpp"

namespace stackyard {

class ApplicationChooserWindow;

class ThemedApplicationChooser : public ApplicationChooser {
public:
    // `canAsk` tells whether a person can see the window (tests show it offscreen).
    explicit ThemedApplicationChooser(std::function<bool()> canAsk = canAskThePerson) : canAsk_(std::move(canAsk)) {}
    void chooseApplication(const ApplicationChooserOptions& options, Completion done) override;

private:
    std::function<bool()> canAsk_;
    QPointer<ApplicationChooserWindow> open_;
};

}  // namespace stackyard
