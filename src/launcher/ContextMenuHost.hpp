#pragma once
// The launcher's designed menus on screen. `ContextMenuHost` lies over the whole launcher
// content and shows the menu of `AppState.overlay` while it is a context menu, at the
// overlay's point moved to fit, or a menu a control of the panel asks for (the navigation
// bar's scope menu); a click outside closes either. `DesignedMenuView` draws one menu: the
// card of entries and, while one of its flyout rows is open, the flyout beside it.
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "keys/KeyHandler.hpp"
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
    // The entries of the flyout a row of kind `openWithFlyout` opens, asked for as it opens.
    using FlyoutEntries = std::function<std::vector<MenuEntry>(const MenuEntry& opener)>;
    struct Options {
        bool flyoutOnHover;     // hovering a flyout's row opens it; else only a click does
        bool openWithHeader;    // the flyout is the project's open-with list, under its header
        bool hangsFromControl;  // placed as a control's menu, else as a context menu
    };
    // The project's menu: its flyout opens by a click, under the open-with header.
    static constexpr Options contextMenuOptions{
        .flyoutOnHover = false, .openWithHeader = true, .hangsFromControl = false};
    DesignedMenuView(const std::vector<MenuEntry>& entries, FlyoutEntries flyoutEntries, Actions actions,
                     QWidget* parent = nullptr, Options options = contextMenuOptions);

    // Room around the cards for their shadow: the view reaches this far beyond them.
    static constexpr int shadowMargin = 28;

    // Whether a flyout is open, and the row that opened it.
    bool openWithShown() const { return openWithShown_; }
    const MenuRowView* flyoutOpener() const { return flyoutOpener_; }
    // Opens the flyout of the card's first flyout row, or closes the open one.
    void setOpenWithShown(bool shown);

    // The keyboard's row, in the flyout while it has the keys, else in the card: the arrows move
    // it over the rows that act (never a separator), and it is scrolled into view.
    MenuRowView* currentRow() const;
    bool keysInFlyout() const { return keysInFlyout_; }
    void moveCurrent(int delta);
    // The current row of the card opens its flyout, which takes the keys. False for a row that
    // opens none.
    bool enterFlyout();
    // The keys go back to the card's row that opened the flyout, and the flyout closes.
    void leaveFlyout();
    // An action row is chosen; a flyout row opens its flyout.
    void activateCurrent();
    // Places the menu for a click at `point` (in its parent), inside the parent.
    void placeAt(MenuPoint point);
    // The main card and the flyout (while it is shown), each with the scroll area of its rows.
    QWidget* card() const { return card_.widget; }
    QWidget* flyout() const { return flyout_.widget; }
    QScrollArea* cardRows() const { return card_.rows; }
    QScrollArea* flyoutRows() const { return flyout_.rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // A card: its rows scroll when the panel is too low for all of them.
    struct Card {
        QWidget* widget = nullptr;
        QScrollArea* rows = nullptr;
        int width = 0;                       // as wide as its longest title needs, at least the designed width
        int height = 0;                      // all its rows shown
        std::vector<MenuRowView*> rowViews;  // the rows that act, in order
        int current = -1;                    // the keyboard's or the pointer's row
    };
    Card buildCard(const std::vector<MenuEntry>& entries, bool flyout);
    MenuRowView* makeRow(const MenuEntry& entry, bool inFlyout, QWidget* parent);
    void showFlyout(MenuRowView* opener);
    void hideFlyout();
    void setCurrent(Card& card, int index);
    void refreshHighlights();
    void layoutCards();

    FlyoutEntries flyoutEntries_;
    Actions actions_;
    Options options_;
    Card card_;
    Card flyout_;
    bool openWithShown_ = false;
    MenuRowView* flyoutOpener_ = nullptr;
    bool keysInFlyout_ = false;
    bool keysDriving_ = false;  // the arrows moved the current row since the pointer last moved
    QPointF keysPointer_;       // where the pointer was when they did
    MenuPoint point_;
};

class ContextMenuHost : public QWidget, private KeyHandler {
    Q_OBJECT
public:
    // A host over `content`, which it follows in size. The state and bridge must outlive it.
    ContextMenuHost(AppState& state, StateBridge& bridge, QWidget* content);
    ~ContextMenuHost() override;

    // The menu shown, the overlay's or a control's.
    DesignedMenuView* menu() const { return menu_; }
    // Shows the overlay's menu, or nothing.
    void refresh();

    // A control's own menu, with its top-left corner at `point` (in the host) moved to fit. It
    // stays until an entry is chosen (the menu closes first, then the entry runs), a click lands
    // beside it, Escape or the overlay changes. While shown it takes the panel's keys: Up and
    // Down move through its rows, Right, Return or Space opens a row's flyout, Left or Escape
    // leaves the flyout, Return or Space chooses, Escape closes it. The keyboard focus stays
    // where it was.
    DesignedMenuView* showMenu(const std::vector<MenuEntry>& entries, DesignedMenuView::FlyoutEntries flyout,
                               MenuPoint point, const QString& accessibleName);
    // The control's menu while it is shown.
    DesignedMenuView* controlMenu() const { return controlMenu_ ? menu_.data() : nullptr; }
    void closeControlMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void dismiss();
    void dropMenu();
    KeyAnswer handleKey(const RoutedKey& key) override;

    AppState& state_;
    QPointer<DesignedMenuView> menu_;
    bool controlMenu_ = false;
    std::string shownID_;
    MenuPoint placedAt_;
};

}  // namespace stackyard
