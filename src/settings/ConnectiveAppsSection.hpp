#pragma once
// The Applications tab: the configured openers in order with their open key and launch kind;
// adding a built-in opener or any desktop application, recording and clearing open keys,
// editing a deep-link template and removing an application.
#include <map>
#include <string>

#include "settings/ApplicationSettings.hpp"
#include "settings/SettingsSection.hpp"

class QAbstractButton;
class QHBoxLayout;
class QMenu;

namespace stackyard {

class KeyCaptureView;
struct Tokens;

class ConnectiveAppsSection : public SettingsSection {
    Q_OBJECT
public:
    explicit ConnectiveAppsSection(SettingsContext& context, QWidget* parent = nullptr);

    ApplicationSettings& settings() { return settings_; }
    void stateChanged() override;
    // The open-key button of an application's row, or its capture while it records.
    QAbstractButton* openKeyButton(const std::string& appID) const;
    KeyCaptureView* capture() const { return capture_; }
    // The add menu and a row's menu as they would open now.
    QMenu* addMenu() const { return addMenu_; }
    QMenu* rowMenu(const std::string& appID) const;
    // "Edit launch template…": the alert with the template to edit.
    void editLaunchTemplate(const std::string& appID);

protected:
    void build(QVBoxLayout* column) override;

private:
    void buildHeader(QVBoxLayout* column, const Tokens& tokens);
    QMenu* makeAddMenu();
    QWidget* applicationRow(const ApplicationRow& app, const Tokens& tokens);
    void addKeyAndLaunchCells(QHBoxLayout* row, const ApplicationRow& app, const Tokens& tokens);
    QAbstractButton* openKeyButtonFor(const ApplicationRow& app, const Tokens& tokens);
    QAbstractButton* moreButton(const ApplicationRow& app, const Tokens& tokens);

    SettingsContext& context_;
    ApplicationSettings settings_;
    std::map<std::string, QAbstractButton*> openKeyButtons_;
    std::map<std::string, QMenu*> rowMenus_;
    KeyCaptureView* capture_ = nullptr;
    QMenu* addMenu_ = nullptr;
};

}  // namespace stackyard
