#pragma once
// Asks the person a yes-or-no question in a modal dialog; the dialog belongs to the views.
#include <string>

namespace stackyard {

struct PromptOptions {
    std::string title;
    std::string message;
    std::string confirmTitle;  // the confirming button
    std::string cancelTitle = "Cancel";
    bool destructive = false;  // the confirming button removes something

    bool operator==(const PromptOptions&) const = default;
};

class UserPrompter {
public:
    virtual ~UserPrompter() = default;
    // Whether a person can see the question at all (no display: nobody can).
    virtual bool canAsk() const = 0;
    // Blocks until the person answers; false when they decline or no person can be asked.
    virtual bool confirm(const PromptOptions& options) = 0;
    // Closes the open question as its Cancel would, when the one who asked no longer waits;
    // nothing when none is open.
    virtual void dismiss() {}
};

}  // namespace stackyard
