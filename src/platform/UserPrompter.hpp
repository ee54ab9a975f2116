#pragma once
// Asks the person a yes-or-no question in a modal dialog; the dialog belongs to the views.
#include <functional>
#include <string>

namespace stackyard {

struct PromptOptions {
    std::string title;
    std::string message;
    std::string confirmTitle;  // the confirming button
    std::string cancelTitle = "Cancel";
    bool destructive = false;  // the confirming button removes something
    // The window the question belongs to and blocks while it is open (a QWidget* in the Qt
    // prompter); nothing: it blocks every window of the app.
    void* hostWindow = nullptr;

    bool operator==(const PromptOptions&) const = default;
};

class UserPrompter {
public:
    // Receives the answer: true for the confirming button, false for any other way out.
    using Answer = std::function<void(bool confirmed)>;

    virtual ~UserPrompter() = default;
    // Whether a person can see the question at all (no display: nobody can).
    virtual bool canAsk() const = 0;
    // Shows the question without blocking; `done` runs once, when it closes (false when no
    // person can be asked). Views ask this way: a view may be drawn anew while the question
    // is open, and nothing of it may be on the stack then.
    virtual void confirm(const PromptOptions& options, Answer done) = 0;
    // Blocks until the person answers; false when they decline or no person can be asked. For
    // the mailbox, which answers each request before it reads the next.
    virtual bool confirmAndWait(const PromptOptions& options) = 0;
    // Closes the question `confirmAndWait` has open as its Cancel would, when the one who asked
    // no longer waits; nothing when none is open.
    virtual void dismiss() {}
};

}  // namespace stackyard
