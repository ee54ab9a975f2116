#pragma once
// The Locations tab's rules over the launcher state: the location rows with their reorder
// arrows, the individual folders with their availability and row menu, the Edit Location
// sheet's target and the removal confirmation. Every change is an operation of `AppState`.
#include <optional>
#include <string>
#include <vector>

#include "core/ProjectFolder.hpp"
#include "core/RootConfig.hpp"

namespace stackyard {

class AppState;

// Which Edit Location sheet is open: "add" for a new location, else the location's id.
struct RootEditTarget {
    std::string id;
    std::optional<std::string> rootID;

    bool operator==(const RootEditTarget&) const = default;
    static RootEditTarget adding() { return {.id = "add"}; }
    static RootEditTarget editing(const std::string& rootID) { return {.id = rootID, .rootID = rootID}; }
};

struct LocationRow {
    RootConfig location;  // name, icon, colour and the folder as stored
    bool upEnabled = false;
    bool downEnabled = false;

    bool operator==(const LocationRow&) const = default;
};

enum class FolderMenuEntry { open, reveal, reconnect, divider, remove };

struct FolderRow {
    IndividualFolderConfig folder;         // its path as stored, "~" included
    std::string title;                     // the last component of the expanded path
    std::optional<ProjectFolder> project;  // none when the folder is missing or no folder
    bool unavailable() const { return !project; }
    std::vector<FolderMenuEntry> menu() const;

    bool operator==(const FolderRow&) const = default;
};

class LocationSettings {
public:
    explicit LocationSettings(AppState& state) : state_(state) {}

    std::vector<LocationRow> locationRows() const;
    // Availability is looked up afresh on every call.
    std::vector<FolderRow> folderRows() const;

    static std::string menuTitle(FolderMenuEntry entry);
    static constexpr const char* unavailableText = "· Folder unavailable";
    static constexpr const char* removeTitle = "Remove from Stackyard?";
    static std::string removeMessage(const IndividualFolderConfig& folder);

    // ----- The Edit Location sheet -----
    const std::optional<RootEditTarget>& editing() const { return editing_; }
    void addLocation() { editing_ = RootEditTarget::adding(); }
    void editLocation(const std::string& rootID) { editing_ = RootEditTarget::editing(rootID); }
    // The sheet's Cancel, save or removal.
    void sheetDismissed() { editing_.reset(); }

    void moveLocation(const std::string& rootID, int offset);

    // ----- Individual folders -----
    void addFolder();
    // Opens the folder with the opener of plain Return; nothing when none is bound.
    void open(const FolderRow& row);
    void reveal(const FolderRow& row);
    void reconnect(const FolderRow& row);
    const std::optional<IndividualFolderConfig>& removing() const { return removing_; }
    void askRemove(const FolderRow& row) { removing_ = row.folder; }
    // The confirmation's "Remove from Stackyard": the entry goes, the folder stays on disk.
    void confirmRemove();
    // "Cancel" or any other dismissal.
    void cancelRemove() { removing_.reset(); }

private:
    AppState& state_;
    std::optional<RootEditTarget> editing_;
    std::optional<IndividualFolderConfig> removing_;
};

}  // namespace stackyard
