#pragma once
#include "platform/UserPrompter.hpp"

namespace stackyard {

// A modal warning with Cancel as the default button, above every other window of the app.
class QtUserPrompter : public UserPrompter {
public:
    bool confirm(const PromptOptions& options) override;
};

}  // namespace stackyard
