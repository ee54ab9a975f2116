#pragma once
#include <QFileDialog>
#include <QPointer>

#include <functional>

#include "platform/FolderChooser.hpp"
#include "platform/qt/PersonPresence.hpp"

namespace stackyard {

// A modal folder dialog above every other window of the app.
class QtFolderChooser : public FolderChooser {
public:
    // `canAsk` tells whether a person can see the dialog (tests show it offscreen).
    explicit QtFolderChooser(std::function<bool()> canAsk = canAskThePerson) : canAsk_(std::move(canAsk)) {}
    void chooseFolder(const FolderChooserOptions& options, Completion done) override;
    std::optional<std::string> chooseFolderAndWait(const FolderChooserOptions& options) override;
    void dismiss() override;

private:
    std::function<bool()> canAsk_;
    QPointer<QFileDialog> open_;  // while `chooseFolderAndWait` waits for the answer
};

}  // namespace stackyard
