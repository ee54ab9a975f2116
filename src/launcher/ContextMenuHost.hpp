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

#include "theme/MenuEntry.hpp"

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

    // Room around the cards for their shadow: the view's top-left lies this far above and left
    // of the card's.
    static constexpr int shadowMargin = 28;

    bool openWithShown() const { return openWithShown_; }
    // The main card's height.
    int cardHeight() const;
    void setOpenWithShown(bool shown);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildCard(const std::vector<MenuEntry>& entries, bool flyout);
    void layoutCards();

    std::function<std::vector<MenuEntry>()> flyoutEntries_;
    Actions actions_;
    QWidget* card_ = nullptr;
    QWidget* flyout_ = nullptr;
    std::vector<MenuRowView*> flyoutRows_;  // the rows that open the flyout
    bool openWithShown_ = false;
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
};

}  // namespace stackyard
