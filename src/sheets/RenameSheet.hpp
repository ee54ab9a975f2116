#pragma once
// The Rename sheet without its widgets: the name being edited and what its buttons do. The
// sheet judges nothing: the launcher state's renameProject trims and checks the name, moves
// the folder without replacing anything, carries its recents entry and icon along, tells the
// outcome in a toast and closes the sheet on success or when the name is unchanged.
#include <string>

#include "core/ProjectFolder.hpp"

namespace stackyard {

class AppState;

class RenameSheet {
public:
    static constexpr const char* title = "Rename";
    static constexpr const char* placeholder = "Folder name";
    static constexpr const char* note = "Renames the folder on disk. Recents and icon follow along.";
    static constexpr const char* cancelTitle = "Cancel";
    static constexpr const char* renameTitle = "Rename";

    explicit RenameSheet(ProjectFolder project);

    const ProjectFolder& project() const { return project_; }
    const std::string& newName() const { return newName_; }
    void setNewName(std::string name) { newName_ = std::move(name); }

    // Each time the sheet shows: the folder's name on disk, date prefix included.
    void prefill() { newName_ = project_.folderName; }
    // Rename and Return: the name exactly as typed. The typed text stays, so that a refused
    // name can be corrected. Returns whether the sheet is still shown afterwards.
    bool submitRename(AppState& state) const;
    // Cancel and Escape: nothing changes.
    static void cancel(AppState& state);

private:
    ProjectFolder project_;
    std::string newName_;
};

}  // namespace stackyard
