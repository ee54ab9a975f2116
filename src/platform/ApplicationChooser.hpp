#pragma once
// Lets the person pick an application, as "Open with…" does. The dialog itself belongs to the
// views; everything else only sees this interface.
#include <functional>
#include <optional>
#include <string>

namespace stackyard {

struct ApplicationChooserOptions {
    std::string title;    // the dialog's title
    std::string prompt;   // the text of its confirming button
    std::string message;  // the line that says what the choice is for
    // The window the chooser belongs to: it blocks that window while open, and goes with it
    // unanswered (a QWidget* in the Qt chooser); nothing: a window of its own.
    void* hostWindow = nullptr;

    bool operator==(const ApplicationChooserOptions&) const = default;
};

class ApplicationChooser {
public:
    // Receives the chosen application (a location as `Workspace` names them), or nothing when
    // the person cancelled.
    using Completion = std::function<void(std::optional<std::string> application)>;

    virtual ~ApplicationChooser() = default;
    // Shows the chooser without blocking; `done` runs once, when it closes. One chooser is
    // open at a time: a new request closes the one before, which answers nothing.
    virtual void chooseApplication(const ApplicationChooserOptions& options, Completion done) = 0;
};

}  // namespace stackyard
