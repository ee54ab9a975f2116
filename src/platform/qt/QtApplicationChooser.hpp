#pragma once
#include "platform/ApplicationChooser.hpp"

namespace stackyard {

// A window listing the desktop's applications, with a filter field; it does not block, and
// its answer is the chosen entry's desktop file.
class QtApplicationChooser : public ApplicationChooser {
public:
    void chooseApplication(const ApplicationChooserOptions& options, Completion done) override;
};

}  // namespace stackyard
