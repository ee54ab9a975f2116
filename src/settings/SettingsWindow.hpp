#pragma once
// The settings window: a bar of five tabs, a rule, and the chosen tab's section in a
// scrolling column, 720 × 640, in the app's theme and UI scale (drawn again the moment either
// changes). The section is made afresh whenever another tab is chosen. Sheets (Edit
// Location) lie over the window in its own sheet host. Escape closes the window.
#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "settings/SettingsSection.hpp"
#include "settings/SettingsTab.hpp"
#include "theme/Tokens.hpp"

class QScrollArea;

namespace stackyard {

class SheetHost;
class StateBridge;
class StateFieldSet;

// One tab of the bar: its symbol over its title on an 84 × 48 tile (wider where the title at
// the UI scale needs it), soft accent when chosen.
class SettingsTabButton : public QAbstractButton {
    Q_OBJECT
public:
    SettingsTabButton(SettingsTab tab, QWidget* parent = nullptr);
    SettingsTab tab() const { return tab_; }
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QSize sizeHint() const override { return size(); }
    // Sizes the tile for the title at the current UI scale.
    void fitTitle();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    SettingsTab tab_;
    bool selected_ = false;
};

class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* windowTitleText = "Stackyard \u2014 Settings";

    // The state, the bridge and everything the context names must outlive the window.
    SettingsWindow(SettingsContext context, StateBridge& bridge, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    SettingsTab tab() const { return tabs_.selected(); }
    // Chooses a tab; the tab already chosen keeps its section as it is.
    void selectTab(SettingsTab tab);
    SettingsTabButton* tabButton(SettingsTab tab) const;
    SettingsSection* section() const { return section_; }
    SheetHost* sheetHost() const { return sheets_; }
    const Tokens& tokens() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void makeSection();
    // Draws the window again for a new theme or UI scale; false when neither changed.
    bool refreshTheme();
    void stateChanged(const StateFieldSet& fields);

    SettingsContext context_;
    SettingsTabModel tabs_;
    std::map<SettingsTab, SettingsTabButton*> tabButtons_;
    QScrollArea* scroll_ = nullptr;
    QPointer<SettingsSection> section_;
    SheetHost* sheets_ = nullptr;
    Tokens shownTokens_;
    double scale_ = 0;
};

}  // namespace stackyard
