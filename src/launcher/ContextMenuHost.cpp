#include "launcher/ContextMenuHost.hpp"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/UIScale.hpp"
#include "keys/KeyRouter.hpp"
#include "launcher/ContextMenuEntries.hpp"
#include "sheets/ThinScrollBar.hpp"
#include "state/AppState.hpp"
#include "theme/DesignedMenuCardBackground.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

namespace {

constexpr double kCardWidth = 232, kFlyoutWidth = 210, kRowSpacing = 2, kCardPadding = 5;

// A 1-point rule in `border`, padded 8 across and 3 above and below.
class MenuSeparator : public QWidget {
public:
    explicit MenuSeparator(QWidget* parent) : QWidget(parent) {
        setFixedHeight(7);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRectF(8, 3, width() - 16, 1), toQColor(ThemeEnvironment::tokensFor(this).border()));
    }
};

// "OPEN WITH — ALL APPS" over the flyout's rows.
class FlyoutHeader : public QWidget {
public:
    explicit FlyoutHeader(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedHeight(static_cast<int>(std::ceil(9 + 3 + QFontMetricsF(font()).height())));
    }
    QFont font() const {
        return appQFont(
            {.mono = true, .weight = FontWeight::semibold, .size = 9 * currentUIScale(), .letterSpacing = 1.2},
            logicalDpiY());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(toQColor(ThemeEnvironment::tokensFor(this).muted()));
        painter.drawText(QRectF(10, 9, width() - 20, height() - 12), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("OPEN WITH \u2014 ALL APPS"));
    }
};

}  // namespace

// ----- The menu -----

DesignedMenuView::DesignedMenuView(const std::vector<MenuEntry>& entries, FlyoutEntries flyoutEntries, Actions actions,
                                   QWidget* parent, Options options)
    : QWidget(parent), flyoutEntries_(std::move(flyoutEntries)), actions_(std::move(actions)), options_(options) {
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    card_ = buildCard(entries, false);
}

DesignedMenuView::Card DesignedMenuView::buildCard(const std::vector<MenuEntry>& entries, bool flyout) {
    auto* card = new QWidget(this);
    card->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool openWith = flyout && options_.openWithHeader;
    QWidget* header = openWith ? new FlyoutHeader(card) : nullptr;
    if (header) column->addWidget(header);
    auto* rows = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rows);
    rowsColumn->setContentsMargins(0, openWith ? 0 : static_cast<int>(kCardPadding), 0, static_cast<int>(kCardPadding));
    rowsColumn->setSpacing(static_cast<int>(kRowSpacing));
    std::vector<MenuRowView*> rowViews;
    for (const auto& entry : entries) {
        if (entry.kind == MenuEntry::Kind::separator) {
            rowsColumn->addWidget(new MenuSeparator(rows));
            continue;
        }
        rowViews.push_back(makeRow(entry, flyout, rows));
        rowsColumn->addWidget(rowViews.back());
        // Each row of the open-with list is padded 5 below.
        if (openWith) rowsColumn->addSpacing(static_cast<int>(kCardPadding - kRowSpacing));
    }
    QScrollArea* scroll = makeCardScrollArea(card);
    scroll->setWidget(rows);
    column->addWidget(scroll);
    // The card keeps its width unless a title needs more ("Open location in the file manager"
    // is longer than the titles the width was chosen for).
    int width = static_cast<int>(std::ceil((flyout ? kFlyoutWidth : kCardWidth) * currentUIScale()));
    for (const auto* row : rowViews) width = std::max(width, row->sizeHint().width());
    const int height = (header ? header->height() : 0) + rows->sizeHint().height();
    return {.widget = card, .rows = scroll, .width = width, .height = height, .rowViews = std::move(rowViews)};
}

MenuRowView* DesignedMenuView::makeRow(const MenuEntry& entry, bool inFlyout, QWidget* parent) {
    auto* row = new MenuRowView(entry, false, {}, {}, parent);
    // The pointer's moves make its row the current one (see `eventFilter`).
    row->setMouseTracking(true);
    row->installEventFilter(this);
    if (entry.kind == MenuEntry::Kind::openWithFlyout && !inFlyout) {
        connect(row, &QAbstractButton::clicked, this, [this, row] {
            if (openWithShown_ && flyoutOpener_ == row)
                hideFlyout();
            else
                showFlyout(row);
        });
        return row;
    }
    connect(row, &QAbstractButton::clicked, this, [this, entry] {
        if (actions_.choose) actions_.choose(entry);
    });
    return row;
}

// The row the pointer moves over is the current one, so that the arrows go on from there; moved
// into the card, it closes a flyout that is not its row's, and opens its row's own where the
// flyout opens on hover. Only a move counts: rows scrolled under a pointer that stays still (the
// arrows scroll the card) are entered without the person pointing at them.
bool DesignedMenuView::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::Leave) return QWidget::eventFilter(watched, event);
    auto* row = static_cast<MenuRowView*>(watched);
    const bool inFlyout = flyout_.widget && flyout_.widget->isAncestorOf(row);
    Card& card = inFlyout ? flyout_ : card_;
    const auto found = std::find(card.rowViews.begin(), card.rowViews.end(), row);
    if (found == card.rowViews.end()) return QWidget::eventFilter(watched, event);
    const int index = int(found - card.rowViews.begin());
    if (type == QEvent::Leave) {
        if (!keysDriving_ && card.current == index) setCurrent(card, -1);
        return QWidget::eventFilter(watched, event);
    }
    // The window system tells of rows moved under a still pointer by a move to where it was.
    const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
    if (keysDriving_ && at == keysPointer_) return QWidget::eventFilter(watched, event);
    keysDriving_ = false;
    if (card.current != index || keysInFlyout_ != inFlyout) {
        keysInFlyout_ = inFlyout;
        setCurrent(card, index);
        if (!inFlyout) {
            const bool opensFlyout = row->entry().kind == MenuEntry::Kind::openWithFlyout;
            if (opensFlyout && options_.flyoutOnHover)
                showFlyout(row);
            else if (row != flyoutOpener_)
                hideFlyout();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DesignedMenuView::setOpenWithShown(bool shown) {
    if (!shown) {
        hideFlyout();
        return;
    }
    for (auto* row : card_.rowViews)
        if (row->entry().kind == MenuEntry::Kind::openWithFlyout) return showFlyout(row);
}

void DesignedMenuView::showFlyout(MenuRowView* opener) {
    if (openWithShown_ && flyoutOpener_ == opener) return;
    // Another row's flyout lists other entries: it is built anew.
    if (flyout_.widget && flyoutOpener_ != opener) {
        flyout_.widget->deleteLater();
        flyout_ = {};
    }
    openWithShown_ = true;
    flyoutOpener_ = opener;
    if (!flyout_.widget && flyoutEntries_) flyout_ = buildCard(flyoutEntries_(opener->entry()), true);
    refreshHighlights();
    // Shown where it belongs: shown first, it would lie for a moment at the view's corner, and a
    // row passing under the pointer there would stay hovered.
    layoutCards();
    if (flyout_.widget) flyout_.widget->setVisible(true);
    update();
}

void DesignedMenuView::hideFlyout() {
    if (!openWithShown_) return;
    openWithShown_ = false;
    keysInFlyout_ = false;
    if (flyout_.widget) {
        flyout_.widget->setVisible(false);
        flyout_.current = -1;
    }
    refreshHighlights();
    layoutCards();
    update();
}

MenuRowView* DesignedMenuView::currentRow() const {
    const Card& card = keysInFlyout_ ? flyout_ : card_;
    if (card.current < 0 || card.current >= int(card.rowViews.size())) return nullptr;
    return card.rowViews[std::size_t(card.current)];
}

void DesignedMenuView::setCurrent(Card& card, int index) {
    card.current = index;
    refreshHighlights();
}

// A row is highlighted while it is its card's current row, or while its flyout is open.
void DesignedMenuView::refreshHighlights() {
    for (const Card* card : {&card_, &flyout_})
        for (std::size_t i = 0; i < card->rowViews.size(); ++i) {
            MenuRowView* row = card->rowViews[i];
            row->setHighlighted(int(i) == card->current || (openWithShown_ && row == flyoutOpener_));
        }
}

void DesignedMenuView::moveCurrent(int delta) {
    Card& card = keysInFlyout_ ? flyout_ : card_;
    const int count = int(card.rowViews.size());
    if (count == 0) return;
    int index = card.current < 0 ? (delta > 0 ? 0 : count - 1) : card.current + delta;
    index = std::clamp(index, 0, count - 1);
    if (!keysDriving_) keysPointer_ = QCursor::pos();
    keysDriving_ = true;
    setCurrent(card, index);
    MenuRowView* row = card.rowViews[std::size_t(index)];
    card.rows->ensureWidgetVisible(row, 0, 0);
    // In the card, the flyout follows the keys as it follows the pointer.
    if (!keysInFlyout_ && row != flyoutOpener_) hideFlyout();
}

bool DesignedMenuView::enterFlyout() {
    if (keysInFlyout_) return false;
    MenuRowView* row = currentRow();
    if (!row || row->entry().kind != MenuEntry::Kind::openWithFlyout) return false;
    showFlyout(row);
    if (!flyout_.widget) return false;
    keysInFlyout_ = true;
    flyout_.current = -1;
    moveCurrent(+1);
    return true;
}

void DesignedMenuView::leaveFlyout() {
    if (!openWithShown_) return;
    MenuRowView* opener = flyoutOpener_;
    hideFlyout();
    const auto found = std::find(card_.rowViews.begin(), card_.rowViews.end(), opener);
    if (found != card_.rowViews.end()) setCurrent(card_, int(found - card_.rowViews.begin()));
}

void DesignedMenuView::activateCurrent() {
    MenuRowView* row = currentRow();
    if (!row) return;
    if (row->entry().kind == MenuEntry::Kind::openWithFlyout) {
        enterFlyout();
        return;
    }
    if (actions_.choose) actions_.choose(row->entry());
}

void DesignedMenuView::placeAt(MenuPoint point) {
    point_ = point;
    layoutCards();
}

// The cards where the placement puts them in the parent; the view spans both with the room for
// their shadows. A card shown less high than its rows scrolls them, and is wider by the bar so
// that no title loses room to it.
void DesignedMenuView::layoutCards() {
    const QWidget* panel = parentWidget();
    if (!panel) return;
    const double room = panel->height() - 2 * ContextMenuPlacement::margin;
    // No card is wider than the panel's room: a long title is cut short in its row.
    const double across = std::max(panel->width() - 2 * ContextMenuPlacement::margin, 0.0);
    const auto size = [room, across](const Card& card) {
        const int bar = card.height > room ? card.rows->verticalScrollBar()->sizeHint().width() : 0;
        return SizeF{std::min(double(card.width + bar), across), double(card.height)};
    };
    const bool flyoutShown = flyout_.widget && openWithShown_;
    if (!card_.widget) return;
    const std::optional<SizeF> flyoutSize = flyoutShown ? std::optional(size(flyout_)) : std::nullopt;
    const ContextMenuLayout placed =
        options_.hangsFromControl
            ? placeControlMenu(point_, panel->width(), panel->height(), size(card_), flyoutSize)
            : placeContextMenu(point_, panel->width(), panel->height(), currentUIScale(), size(card_), flyoutSize);
    const auto toRect = [](const RectF& r) {
        return QRect(int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)),
                     int(std::lround(r.height)));
    };
    QRect bounds = toRect(placed.card);
    if (placed.flyout) bounds |= toRect(*placed.flyout);
    bounds.adjust(-shadowMargin, -shadowMargin, shadowMargin, shadowMargin);
    setGeometry(bounds);
    const QRect card = toRect(placed.card).translated(-bounds.topLeft());
    card_.widget->setGeometry(card);
    card_.widget->clearMask();
    if (!placed.flyout) return;
    const QRect flyout = toRect(*placed.flyout).translated(-bounds.topLeft());
    flyout_.widget->setGeometry(flyout);
    // A flyout laid over the card's end (no room beside it) hides what it covers of the card.
    if (card.intersects(flyout))
        card_.widget->setMask(QRegion(card_.widget->rect()) - QRegion(flyout.translated(-card.topLeft())));
}

void DesignedMenuView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    DesignedMenuCardBackground::paint(painter, QRectF(card_.widget->geometry()), tokens);
    if (flyout_.widget && flyout_.widget->isVisibleTo(this))
        DesignedMenuCardBackground::paint(painter, QRectF(flyout_.widget->geometry()), tokens);
}

void DesignedMenuView::leaveEvent(QEvent* event) {
    // The pointer leaving closes the flyout, unless the keys are in it.
    if (!keysDriving_) hideFlyout();
    QWidget::leaveEvent(event);
}

void DesignedMenuView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // A press on a card's padding does nothing; the shadow's margin belongs to the outside.
    const QPoint at = event->position().toPoint();
    const auto on = [at](const Card& card) {
        return card.widget && card.widget->isVisible() && card.widget->geometry().contains(at);
    };
    if (on(card_) || on(flyout_)) return;
    if (actions_.dismiss) actions_.dismiss();
}

// ----- The host -----

ContextMenuHost::ContextMenuHost(AppState& state, StateBridge& bridge, QWidget* content)
    : QWidget(content), state_(state) {
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(content->rect());
    content->installEventFilter(this);
    connect(&bridge, &StateBridge::changed, this, [this](const StateFieldSet& fields) {
        if (fields.contains(StateField::overlay) || fields.contains(StateField::config) ||
            fields.contains(StateField::recentsFile))
            refresh();
    });
    hide();
    refresh();
}

ContextMenuHost::~ContextMenuHost() {
    if (controlMenu_) KeyRouter::instance().remove(*this);
}

void ContextMenuHost::dropMenu() {
    if (menu_) menu_->deleteLater();
    menu_ = nullptr;
    shownID_.clear();
    if (controlMenu_) {
        controlMenu_ = false;
        KeyRouter::instance().remove(*this);
    }
}

void ContextMenuHost::refresh() {
    const auto& overlay = state_.overlay();
    const auto* menu = overlay ? overlay->as<Overlay::ContextMenu>() : nullptr;
    if (!menu) {
        // A control's menu stays until something covers the panel.
        if (controlMenu_ && !overlay) return;
        dropMenu();
        hide();
        return;
    }
    const std::string id = overlay->id();
    if (menu_ && id == shownID_) return;
    dropMenu();
    AppState* state = &state_;
    DesignedMenuView::FlyoutEntries flyout;
    if (const auto* project = std::get_if<MenuTarget::Project>(&menu->target.value))
        flyout = [state, folder = project->folder](const MenuEntry&) { return openWithEntries(*state, folder); };
    menu_ = new DesignedMenuView(designedMenuEntries(state_, menu->target), std::move(flyout),
                                 {.choose = [state](const MenuEntry& entry) { chooseMenuEntry(*state, entry); },
                                  .dismiss = [this] { dismiss(); }},
                                 this);
    shownID_ = id;
    placedAt_ = menu->location;
    menu_->placeAt(placedAt_);
    menu_->show();
    show();
    raise();
}

DesignedMenuView* ContextMenuHost::showMenu(const std::vector<MenuEntry>& entries,
                                            DesignedMenuView::FlyoutEntries flyout, MenuPoint point,
                                            const QString& accessibleName) {
    dropMenu();
    menu_ = new DesignedMenuView(entries, std::move(flyout),
                                 {.choose =
                                      [this](const MenuEntry& entry) {
                                          // A copy: closing the menu drops the row that holds `entry`.
                                          const auto run = entry.run;
                                          closeControlMenu();
                                          if (run) run();
                                      },
                                  .dismiss = [this] { closeControlMenu(); }},
                                 this, {.flyoutOnHover = true, .openWithHeader = false, .hangsFromControl = true});
    menu_->setAccessibleName(accessibleName);
    controlMenu_ = true;
    KeyRouter::instance().push(*this);
    placedAt_ = point;
    menu_->placeAt(placedAt_);
    menu_->show();
    show();
    raise();
    return menu_;
}

void ContextMenuHost::closeControlMenu() {
    if (!controlMenu_) return;
    dropMenu();
    hide();
}

KeyAnswer ContextMenuHost::handleKey(const RoutedKey& key) {
    if (!controlMenu_ || !menu_ || key.window != KeyRouter::windowOf(this)) return KeyAnswer::pass;
    // The menu has the keys while it is shown: none reaches the panel under it.
    if (key.isRelease()) return KeyAnswer::handled;
    switch (key.press.macKeyCode ? menuKeyCommand(*key.press.macKeyCode) : MenuKeyCommand::none) {
        case MenuKeyCommand::up: menu_->moveCurrent(-1); break;
        case MenuKeyCommand::down: menu_->moveCurrent(+1); break;
        case MenuKeyCommand::open: menu_->enterFlyout(); break;
        case MenuKeyCommand::back: menu_->leaveFlyout(); break;
        case MenuKeyCommand::choose:
            if (!key.isRepeat()) menu_->activateCurrent();
            break;
        case MenuKeyCommand::close:
            if (menu_->openWithShown())
                menu_->leaveFlyout();
            else
                closeControlMenu();
            break;
        case MenuKeyCommand::none: break;
    }
    return KeyAnswer::handled;
}

void ContextMenuHost::dismiss() {
    if (controlMenu_)
        closeControlMenu();
    else
        state_.setOverlay(std::nullopt);
}

void ContextMenuHost::mousePressEvent(QMouseEvent* event) {
    dismiss();
    event->accept();
}

// A press on the backdrop dismisses the menu at once, so a double click whose second press
// lands here is the one that opened the menu (a double click on the actions button): it stays.
void ContextMenuHost::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

bool ContextMenuHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        if (menu_) menu_->placeAt(placedAt_);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace stackyard
