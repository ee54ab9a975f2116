#pragma once
// The folder chooser, the application chooser and the question as the app's views and its
// mailbox use them: each wraps the dialog that shows it (Qt's own, a desktop portal's) and,
// once the person has answered, hands the keyboard back through `KeyboardHandoff`.
// - Asked from a view, a dialog belongs to the window the person asked from (the one given, or
//   the one that has the keyboard), and that window has the keyboard back afterwards.
// - Asked by a command (the mailbox), no window asked: a shown launcher makes way below the
//   dialog while it asks and has the keyboard back once the person answered.
#include "platform/ApplicationChooser.hpp"
#include "platform/FolderChooser.hpp"
#include "platform/UserPrompter.hpp"
#include "shell/KeyboardHandoff.hpp"

namespace stackyard {

class HandingBackFolderChooser : public FolderChooser {
public:
    HandingBackFolderChooser(FolderChooser& chooser, KeyboardHandoff& handoff) : chooser_(chooser), handoff_(handoff) {}
    void chooseFolder(const FolderChooserOptions& options, Completion done) override;
    std::optional<std::string> chooseFolderAndWait(const FolderChooserOptions& options) override;
    void dismiss() override;

private:
    FolderChooser& chooser_;
    KeyboardHandoff& handoff_;
    bool withdrawn_ = false;  // the one waiting for the answer let the dialog go
};

class HandingBackApplicationChooser : public ApplicationChooser {
public:
    HandingBackApplicationChooser(ApplicationChooser& chooser, KeyboardHandoff& handoff)
        : chooser_(chooser), handoff_(handoff) {}
    void chooseApplication(const ApplicationChooserOptions& options, Completion done) override;

private:
    ApplicationChooser& chooser_;
    KeyboardHandoff& handoff_;
};

class HandingBackPrompter : public UserPrompter {
public:
    HandingBackPrompter(UserPrompter& prompter, KeyboardHandoff& handoff) : prompter_(prompter), handoff_(handoff) {}
    bool canAsk() const override { return prompter_.canAsk(); }
    void confirm(const PromptOptions& options, Answer done) override;
    bool confirmAndWait(const PromptOptions& options) override;
    void dismiss() override;

private:
    UserPrompter& prompter_;
    KeyboardHandoff& handoff_;
    bool withdrawn_ = false;
};

}  // namespace stackyard
