#pragma once
// The settings window: a bar of five tabs, a rule, and the chosen tab's section in a
// scrolling column, 720 × 640, in the app's theme and UI scale (drawn again the moment either
// changes). The section is made afresh whenever another tab is chosen. Sheets (Edit
// Location) lie over the window in its own sheet host. The window's own keys go through the
// app's key router: Escape closes the window, Ctrl+Tab and Ctrl+PgDown (with Shift, or PgUp,
// backwards) go round the tabs from anywhere in it, and the arrows do while a tab has the focus.
// Tab reaches the chosen tab of the bar and then the section's controls in reading order.
#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "keys/KeyHandler.hpp"
#include "keys/KeyedControl.hpp"
#include "settings/SettingsSection.hpp"
#include "settings/SettingsTab.hpp"
#include "theme/FocusRing.hpp"
#include "theme/Tokens.hpp"
#include "viewsupport/DrawnSettings.hpp"

class QScrollArea;

namespace stackyard {

class SheetHost;
class StateBridge;
class StateFieldSet;

// One tab of the bar: its symbol over its title on an 84 × 48 tile (wider where the title at
// the UI scale needs it), soft accent when chosen. Only the chosen tab is a stop of the Tab
// key (the arrows reach the others); Space or Return chooses a focused tab.
class SettingsTabButton : public QAbstractButton, public KeyedControl {
    Q_OBJECT
public:
    SettingsTabButton(SettingsTab tab, QWidget* parent = nullptr);
    SettingsTab tab() const { return tab_; }
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    QSize sizeHint() const override { return size(); }
    // Sizes the tile for the title at the current UI scale.
    void fitTitle();

    ControlKind controlKind() const override { return ControlKind::button; }
    void applyControlKey(ControlKey) override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QFont titleFont() const;

    SettingsTab tab_;
    bool selected_ = false;
    KeyboardFocusLook focusLook_;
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The window's handler on the key router, below any sheet or capture of the window.
    class Keys : public KeyHandler {
    public:
        explicit Keys(SettingsWindow& window) : window_(window) {}
        KeyAnswer handleKey(const RoutedKey& key) override;

    private:
        SettingsWindow& window_;
    };

    bool windowKey(const RoutedKey& key);
    // Chooses the tab `step` away round the bar; the focus goes to its tab unless it stays on a
    // control the section change leaves in place.
    void stepTab(int step);
    bool tabBarHasFocus() const;
    void makeSection();
    // Draws the window again for what changed since it was drawn: all of it for a new theme or
    // UI scale, else the section for a new configuration or, when `templatesChanged`, templates.
    void drawAgain(bool templatesChanged);
    void stateChanged(const StateFieldSet& fields);

    SettingsContext context_;
    SettingsTabModel tabs_;
    std::map<SettingsTab, SettingsTabButton*> tabButtons_;
    QScrollArea* scroll_ = nullptr;
    QPointer<SettingsSection> section_;
    SheetHost* sheets_ = nullptr;
    DrawnSettings drawn_;
    Keys keys_{*this};
};

}  // namespace stackyard
