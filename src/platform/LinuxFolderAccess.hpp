#pragma once
#include "platform/FolderAccess.hpp"

namespace stackyard {

// Linux has no bookmarks: nothing is made, a stored bookmark stands for its stored folder,
// and access always starts (the folder is then read with the process's own permissions).
class LinuxFolderAccess : public FolderAccess {
public:
    std::optional<std::string> makeBookmark(const std::string&) override { return std::nullopt; }
    std::optional<std::string> resolveBookmark(const std::string&, const std::string& storedFolder) override {
        return storedFolder;
    }
    bool startAccessing(const std::string&) override { return true; }
    void stopAccessing(const std::string&) override {}
};

}  // namespace stackyard
