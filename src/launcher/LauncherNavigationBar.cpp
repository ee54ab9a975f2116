/*
 * Lays out, paints and answers clicks on a strip with a scope title and a Favorites toggle, none
 * of which are child widgets. Positions are worked out from font metrics and the UI scale on each
 * call, so painting, hit testing and the accessible parts share the same rectangles. A press, by
 * mouse or accessibility, either flips the filter in the state or opens the scope menu through the
 * host, which setMenuHost() must have supplied. After a state change, sync() compares a fresh
 * snapshot with shown_ and repaints only on a difference.
 */
#include "launcher/LauncherNavigationBar.hpp"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/UIScale.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "launcher/NavigationBarModel.hpp"
#include "state/AppState.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// The list pane pads the bar 14 on the sides, 12 above and 4 below; those do not scale.
constexpr double leadingPad = 14, navigationTopPad = 12, navigationBottomPad = 4;
// These gaps stay fixed while fonts, dot and symbols grow with the UI scale, so widths do not
// scale in proportion.
constexpr double dotSpacing = 6, groupSpacing = 20, titleChevronSpacing = 10, titleInset = 6;
constexpr double favoritesHorizontalInset = 9, favoritesVerticalInset = 5, symbolTextSpacing = 5;

QFont navigationTitleFont() { return appQFont(false, FontWeight::medium, 12.5 * currentUIScale()); }
QFont favoritesFont() { return appQFont(false, FontWeight::regular, 12.5 * currentUIScale()); }
double chevronSide() { return 9 * currentUIScale(); }
double favoritesSymbolSide() { return 11 * currentUIScale(); }

double titleButtonHeight() { return QFontMetricsF(navigationTitleFont()).height() + 2 * titleInset; }
double favoritesHeight() { return QFontMetricsF(favoritesFont()).height() + 2 * favoritesVerticalInset; }
// The floor of 19 is the height of the divider in paintEvent(), which therefore fits even beside
// very small fonts. At that floor the bar is 12 + 19 + 4 = 35 high.
double contentHeight() { return std::max({titleButtonHeight(), favoritesHeight(), 19.0}); }

}  // namespace

LauncherNavigationBar::LauncherNavigationBar(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setFixedHeight(static_cast<int>(std::ceil(navigationTopPad + contentHeight() + navigationBottomPad)));
    enableAccessibleParts();
}

bool LauncherNavigationBar::event(QEvent* event) {
    // Its height follows the UI scale.
    if (event->type() == ThemeEnvironment::changeEventType())
        setFixedHeight(static_cast<int>(std::ceil(navigationTopPad + contentHeight() + navigationBottomPad)));
    // QWidget's handler must still run: it passes mouse and paint events on to the overrides
    // below.
    return QWidget::event(event);
}

// Not the middle of the widget, as the pads differ: with content 19 high the centre is at 21.5 in
// a bar of 35.
double LauncherNavigationBar::contentCentre() const { return navigationTopPad + contentHeight() / 2; }

QRectF LauncherNavigationBar::scopeButtonRect() const {
    const double dot = 5 * currentUIScale();
    const double width =
        QFontMetricsF(navigationTitleFont()).horizontalAdvance(toQString(NavigationBarModel::scopeTitle(state_))) +
        titleChevronSpacing + chevronSide();
    const double height = titleButtonHeight();
    // Room for the dot is kept even while it is hidden, so the title does not shift with the
    // focus. At scale 1 the left edge is 14 + 5 + 6 = 25, at scale 2 it is 30.
    return {leadingPad + dot + dotSpacing, contentCentre() - height / 2, std::ceil(width), height};
}

QRectF LauncherNavigationBar::favoritesRect() const {
    const double width =
        favoritesSymbolSide() + symbolTextSpacing +
        QFontMetricsF(favoritesFont()).horizontalAdvance(toQString(NavigationBarModel::favoritesTitle)) +
        2 * favoritesHorizontalInset;
    const double height = favoritesHeight();
    // Leaves 41 after the scope button: 20, the divider's 1, and 20 again. The filter thus moves
    // along when the title's length changes.
    const double left = scopeButtonRect().right() + groupSpacing + 1 + groupSpacing;
    return {left, contentCentre() - height / 2, std::ceil(width), height};
}

LauncherNavigationBar::Shown LauncherNavigationBar::shownNow() const {
    return {.focusDot = NavigationBarModel::showsFocusDot(state_),
            .title = NavigationBarModel::scopeTitle(state_),
            .underline = NavigationBarModel::showsUnderline(state_),
            .favoritesOnly = state_.favoritesOnly()};
}

void LauncherNavigationBar::sync() {
    // Callers may run this after any state change, since an equal snapshot ends it early. A newly
    // shown value has to be added to Shown and shownNow(), or its change would not repaint the bar
    // from here.
    Shown now = shownNow();
    if (now == shown_) return;
    shown_ = std::move(now);
    update();
    accessiblePartsChanged(this);
}

// The order is a contract with pressAccessiblePart(), which knows the parts by index: 0 is the
// scope menu, 1 the filter.
std::vector<AccessiblePart> LauncherNavigationBar::accessibleParts() const {
    return {
        {.role = QAccessible::ButtonMenu,
         .name = toQString(NavigationBarModel::scopeAccessibilityLabel(state_)),
         .description = toQString(NavigationBarModel::scopeAccessibilityHint),
         .rect = scopeButtonRect(),
         .pressable = true},
        {.role = QAccessible::CheckBox,
         .name = toQString(NavigationBarModel::favoritesAccessibilityLabel),
         .value = toQString(NavigationBarModel::favoritesAccessibilityValue(state_)),
         .description = toQString(NavigationBarModel::favoritesAccessibilityHint),
         .rect = favoritesRect(),
         .pressable = true,
         .checkable = true,
         .checked = state_.favoritesOnly()},
    };
}

void LauncherNavigationBar::pressAccessiblePart(int index) {
    if (index == 0) showScopeMenu();
    if (index == 1) state_.setFavoritesOnly(!state_.favoritesOnly());
}

void LauncherNavigationBar::mousePressEvent(QMouseEvent* event) {
    // The two rectangles never overlap, as the filter starts 41 to the right of the button, so the
    // order of the tests does not matter. A press elsewhere does nothing.
    if (favoritesRect().contains(event->position())) {
        state_.setFavoritesOnly(!state_.favoritesOnly());
        return;
    }
    if (scopeButtonRect().contains(event->position())) showScopeMenu();
}

void LauncherNavigationBar::setMenuHost(ContextMenuHost* host) { host_ = host; }

DesignedMenuView* LauncherNavigationBar::scopeMenu() const {
    // The host can show other menus, so a live menu_ is not enough: it must also be the one the
    // host names as its control menu. Both pointers turn null by themselves when their widgets are
    // deleted.
    return host_ && menu_ && host_->controlMenu() == menu_ ? menu_.data() : nullptr;
}

// The menu hangs from the title's bottom-left corner, inside the panel and scrolling there
// when it is taller than the panel.
void LauncherNavigationBar::showScopeMenu() {
    // The host's parent must be an ancestor of the bar, as mapTo() requires.
    if (!host_) return;
    // The host lies over the whole launcher content, which holds the bar.
    const QPoint corner = host_->mapFromParent(mapTo(host_->parentWidget(), scopeButtonRect().bottomLeft().toPoint()));
    // The callback captures the state's address instead of this, so it does not depend on the
    // bar's lifetime, but the state must outlive the menu.
    menu_ = host_->showMenu(
        NavigationBarModel::scopeMenuEntries(state_),
        [state = &state_](const MenuEntry& row) { return NavigationBarModel::manageEntries(*state, row); },
        MenuPoint{double(corner.x()), double(corner.y())},
        toQString(NavigationBarModel::scopeAccessibilityLabel(state_)));
}

void LauncherNavigationBar::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double centre = contentCentre();

    if (NavigationBarModel::showsFocusDot(state_)) {
        const double dot = 5 * scale;
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(tokens.accent()));
        p.drawEllipse(QRectF(leadingPad, centre - dot / 2, dot, dot));
    }

    const QRectF scope = scopeButtonRect();
    const QString title = toQString(NavigationBarModel::scopeTitle(state_));
    const QFont font = navigationTitleFont();
    p.setFont(font);
    p.setPen(toQColor(tokens.text()));
    p.drawText(scope, Qt::AlignLeft | Qt::AlignVCenter, title);
    // Measured with the same font and gap as in scopeButtonRect(), which keeps the chevron inside
    // the area that takes the click.
    const double chevronLeft = scope.left() + QFontMetricsF(font).horizontalAdvance(title) + titleChevronSpacing;
    SymbolImages::paint(p, QRectF(chevronLeft, centre - chevronSide() / 2, chevronSide(), chevronSide()),
                        "chevron.down", chevronSide(), toQColor(tokens.text()));
    // The line is 2 thick and starts 2 below the button, ending 4 below it. When the title is the
    // tallest part, that uses up the bottom pad of 4 exactly, so a smaller pad would cut it off.
    if (NavigationBarModel::showsUnderline(state_))
        p.fillPath(capsulePath(QRectF(scope.left(), scope.bottom() - 2 + 4, scope.width(), 2)),
                   toQColor(tokens.accent()));

    // Half of 19 on either side of the centre, in the middle of the gap that favoritesRect()
    // leaves.
    p.fillRect(QRectF(scope.right() + groupSpacing, centre - 9.5, 1, 19), toQColor(tokens.border()));

    const QRectF favorites = favoritesRect();
    const bool on = state_.favoritesOnly();
    const QColor ink = on ? toQColor(tokens.accentSoftText()) : toQColor(tokens.text().withOpacity(0.75));
    if (on) {
        fillRoundedRect(p, favorites, 6, toQColor(tokens.accentSoft()));
        strokeRoundedRectInside(p, favorites, 6, toQColor(tokens.accent().withOpacity(0.55)), 1);
    }
    const double symbol = favoritesSymbolSide();
    const QRectF star(favorites.left() + favoritesHorizontalInset, centre - symbol / 2, symbol, symbol);
    SymbolImages::paint(p, star, "star.fill", symbol, ink);
    p.setFont(favoritesFont());
    p.setPen(ink);
    // This rectangle reaches 5 past the filter's right edge, which is harmless to the layout
    // because the text is left-aligned: the label still ends about 9 short of the edge.
    p.drawText(
        QRectF(star.right() + symbolTextSpacing, favorites.top(), favorites.right() - star.right(), favorites.height()),
        Qt::AlignLeft | Qt::AlignVCenter, toQString(NavigationBarModel::favoritesTitle));
}

}  // namespace stackyard
