#pragma once
#include "platform/FolderChooser.hpp"

namespace stackyard {

// A modal folder dialog above every other window of the app.
class QtFolderChooser : public FolderChooser {
public:
    std::optional<std::string> chooseFolder(const FolderChooserOptions& options) override;
};

}  // namespace stackyard
