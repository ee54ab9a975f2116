#pragma once
// The Locations tab: the locations with their reorder arrows and Edit, which opens the Edit
// Location sheet in the settings window's own sheet host, and the individual folders with
// their availability and row menu.
#include <map>
#include <string>

#include "settings/LocationSettings.hpp"
#include "settings/SettingsSection.hpp"

class QAbstractButton;
class QMenu;

namespace stackyard {

struct Tokens;

class RootsSettingsSection : public SettingsSection {
    Q_OBJECT
public:
    RootsSettingsSection(SettingsContext& context, SheetHost& sheets, QWidget* parent = nullptr);
    ~RootsSettingsSection() override;

    LocationSettings& settings() { return settings_; }
    QAbstractButton* editButton(const std::string& rootID) const;
    // The up (-1) or down (+1) arrow of a location.
    QAbstractButton* moveButton(const std::string& rootID, int offset) const;
    QMenu* folderMenu(const std::string& folderID) const;
    // Opens the Edit Location sheet for the target.
    void openSheet(const RootEditTarget& target);
    // Asks before removing an individual folder from the list.
    void confirmRemove(const FolderRow& row);

protected:
    void build(QVBoxLayout* column) override;

private:
    void buildLocations(QVBoxLayout* column, const Tokens& tokens);
    QWidget* locationCard(const LocationRow& row, const Tokens& tokens);
    void buildFolders(QVBoxLayout* column, const Tokens& tokens);
    QWidget* folderCard(const FolderRow& folder, const Tokens& tokens);
    QMenu* folderMenu(const FolderRow& folder);
    SettingsContext& context_;
    SheetHost& sheets_;
    LocationSettings settings_;
    QAbstractButton* addLocation_ = nullptr;
    std::map<std::string, QAbstractButton*> editButtons_;
    std::map<std::pair<std::string, int>, QAbstractButton*> moveButtons_;
    std::map<std::string, QMenu*> folderMenus_;
    std::string shownSheetID_;
};

}  // namespace stackyard
