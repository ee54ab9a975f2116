#include "shell/HandingBackDialogs.hpp"

#include <QPointer>

#include <utility>

namespace stackyard {

namespace {

// The window a view's dialog belongs to: the one given, else the one the person is at.
QWidget* askingWindow(void* given) { return given ? static_cast<QWidget*>(given) : KeyboardHandoff::askingWindow(); }

// A view's dialog: it belongs to the window asked from, which has the keyboard back once the
// answer is in (and the answer's own follow-up, a sheet say, has been shown).
template <typename Options, typename Result, typename Ask>
void askFromWindow(KeyboardHandoff& handoff, Options options, std::function<void(Result)> done, Ask ask) {
    QWidget* asking = askingWindow(options.hostWindow);
    options.hostWindow = asking;
    handoff.dialogAsked();
    ask(options, [&handoff, from = QPointer<QWidget>(asking), done = std::move(done)](Result result) {
        handoff.dialogAnswered();
        if (done) done(std::move(result));
        handoff.returnAfterAnswer(from);
    });
}

// A blocking dialog (the mailbox's): one asked from a window hands the keyboard back to it; one
// no window asked is a question of its own, above the launcher while it asks.
template <typename Wait>
auto waitForAnswer(KeyboardHandoff& handoff, void* host, bool& withdrawn, Wait wait) {
    withdrawn = false;
    handoff.dialogAsked();
    if (host) {
        auto answer = wait();
        handoff.dialogAnswered();
        handoff.returnAfterAnswer(static_cast<QWidget*>(host));
        return answer;
    }
    handoff.questionAsked();
    auto answer = wait();
    handoff.dialogAnswered();
    handoff.questionAnswered(!withdrawn);
    return answer;
}

}  // namespace

void HandingBackFolderChooser::chooseFolder(const FolderChooserOptions& options, Completion done) {
    askFromWindow(handoff_, options, std::move(done), [this](const FolderChooserOptions& asked, Completion answered) {
        chooser_.chooseFolder(asked, std::move(answered));
    });
}

std::optional<std::string> HandingBackFolderChooser::chooseFolderAndWait(const FolderChooserOptions& options) {
    return waitForAnswer(handoff_, options.hostWindow, withdrawn_,
                         [&] { return chooser_.chooseFolderAndWait(options); });
}

void HandingBackFolderChooser::dismiss() {
    withdrawn_ = true;
    chooser_.dismiss();
}

void HandingBackApplicationChooser::chooseApplication(const ApplicationChooserOptions& options, Completion done) {
    askFromWindow(handoff_, options, std::move(done),
                  [this](const ApplicationChooserOptions& asked, Completion answered) {
                      chooser_.chooseApplication(asked, std::move(answered));
                  });
}

void HandingBackPrompter::confirm(const PromptOptions& options, Answer done) {
    askFromWindow(handoff_, options, std::move(done), [this](const PromptOptions& asked, Answer answered) {
        prompter_.confirm(asked, std::move(answered));
    });
}

bool HandingBackPrompter::confirmAndWait(const PromptOptions& options) {
    return waitForAnswer(handoff_, options.hostWindow, withdrawn_, [&] { return prompter_.confirmAndWait(options); });
}

void HandingBackPrompter::dismiss() {
    withdrawn_ = true;
    prompter_.dismiss();
}

}  // namespace stackyard
