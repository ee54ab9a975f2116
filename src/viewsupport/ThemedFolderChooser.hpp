#pragma once
// The folder dialog where the desktop offers no chooser of its own: Qt's file dialog, in the
// app's look. Folders, files and places show the kit's symbols, not Qt's stock icons; its tool
// buttons too; the columns are as wide as what they show; it answers with the kit's capsules,
// the prompt on the confirming one; the message stands under the list. Modal above every other
// window of the app, or of the window that asked.
#include <QPointer>

#include <functional>

#include "platform/FolderChooser.hpp"
#include "platform/qt/PersonPresence.hpp"

class QFileDialog;

namespace stackyard {

class ThemedFolderChooser : public FolderChooser {
public:
    // `canAsk` tells whether a person can see the dialog (tests show it offscreen).
    explicit ThemedFolderChooser(std::function<bool()> canAsk = canAskThePerson) : canAsk_(std::move(canAsk)) {}
    void chooseFolder(const FolderChooserOptions& options, Completion done) override;
    std::optional<std::string> chooseFolderAndWait(const FolderChooserOptions& options) override;
    void dismiss() override;

private:
    std::function<bool()> canAsk_;
    QPointer<QFileDialog> open_;  // while `chooseFolderAndWait` waits for the answer
};

}  // namespace stackyard
