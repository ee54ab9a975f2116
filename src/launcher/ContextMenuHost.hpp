#pragma once
// The launcher's designed context menus on screen. `ContextMenuHost` lies over the whole
// launcher content and shows the menu of `AppState.overlay` while it is a context menu, at
// the overlay's point moved to fit; a click outside closes it. `DesignedMenuView` draws one
// menu: the card of entries and, while "Open with" is on, the flyout beside it.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "state/Overlay.hpp"
#include "theme/MenuEntry.hpp"

class QScrollArea;

namespace stackyard {

class AppState;
class MenuRowView;
class StateBridge;

class DesignedMenuView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const MenuEntry&)> choose;  // an action entry was clicked
        std::function<void()> dismiss;                 // a click beside the cards
    };
    // `flyoutEntries` gives the open-with entries when the flyout is first shown.
    DesignedMenuView(const std::vector<MenuEntry>& entries, std::function<std::vector<MenuEntry>()> flyoutEntries,
                     Actions actions, QWidget* parent = nullptr);

    // Room around the cards for their shadow: the view reaches this far beyond them.
    static constexpr int shadowMargin = 28;

    bool openWithShown() const { return openWithShown_; }
    void setOpenWithShown(bool shown);
    // Places the menu for a click at `point` (in its parent), inside the parent.
    void placeAt(MenuPoint point);
    // The main card and the flyout (while it is shown), each with the scroll area of its rows.
    QWidget* card() const { return card_.widget; }
    QWidget* flyout() const { return flyout_.widget; }
    QScrollArea* cardRows() const { return card_.rows; }
    QScrollArea* flyoutRows() const { return flyout_.rows; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // A card: its rows scroll when the panel is too low for all of them.
    struct Card {
        QWidget* widget = nullptr;
        QScrollArea* rows = nullptr;
        int width = 0;   // as wide as its longest title needs, at least the designed width
        int height = 0;  // all its rows shown
    };
    Card buildCard(const std::vector<MenuEntry>& entries, bool flyout);
    MenuRowView* makeRow(const MenuEntry& entry, bool inFlyout, QWidget* parent);
    void layoutCards();

    std::function<std::vector<MenuEntry>()> flyoutEntries_;
    Actions actions_;
    Card card_;
    Card flyout_;
    std::vector<MenuRowView*> flyoutRows_;  // the rows that open the flyout
    bool openWithShown_ = false;
    MenuPoint point_;
};

class ContextMenuHost : public QWidget {
    Q_OBJECT
public:
    // A host over `content`, which it follows in size. The state and bridge must outlive it.
    ContextMenuHost(AppState& state, StateBridge& bridge, QWidget* content);

    DesignedMenuView* menu() const { return menu_; }
    // Shows the overlay's menu, or nothing.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void dismiss();

    AppState& state_;
    QPointer<DesignedMenuView> menu_;
    std::string shownID_;
    MenuPoint placedAt_;
};

}  // namespace stackyard
