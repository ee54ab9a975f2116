#pragma once
// The sheet that asks what an offered folder becomes, without its widgets: its texts and its
// two choices. It changes nothing itself: one project goes through the launcher state's
// addFolder, a location replaces the sheet by the Add Location sheet for the same folder.
#include <string>

#include "core/RootConfig.hpp"

namespace stackyard {

class AppState;

struct ClassifyFolderChoice {
    std::string symbol;
    bool highlighted = false;  // the choice Return runs
    std::string title;
    std::string detail;
    bool operator==(const ClassifyFolderChoice&) const = default;
};

class ClassifyFolderSheet {
public:
    static constexpr const char* question = "How should Stackyard treat this folder?";
    static constexpr const char* note = "Adding just this folder keeps the folders beside it out of Stackyard.";
    static constexpr const char* cancelTitle = "Cancel";

    explicit ClassifyFolderSheet(FolderCandidate candidate);

    const FolderCandidate& candidate() const { return candidate_; }
    // The last component of the path with "~" expanded ("~" alone names the home folder).
    const std::string& folderName() const { return folderName_; }
    // "Add “name” to Stackyard"
    std::string heading() const;
    // The path exactly as stored, "~" and all; the view truncates it in the middle.
    const std::string& pathLine() const { return candidate_.path; }
    ClassifyFolderChoice addJustThisFolderChoice() const;
    ClassifyFolderChoice useAsLocationChoice() const;

    // "Add just this folder", also Return. On success the state closes the sheet; a refusal
    // is told in a toast and the sheet stays.
    void addJustThisFolder(AppState& state) const;
    // "Use as a location": the Add Location sheet for the folder takes the sheet's place.
    void useAsLocation(AppState& state) const;
    // "Cancel", also Escape.
    static void cancel(AppState& state);

private:
    FolderCandidate candidate_;
    std::string folderName_;
};

}  // namespace stackyard
