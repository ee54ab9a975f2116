#include "launcher/ContextMenuHost.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/UIScale.hpp"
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

DesignedMenuView::DesignedMenuView(const std::vector<MenuEntry>& entries,
                                   std::function<std::vector<MenuEntry>()> flyoutEntries, Actions actions,
                                   QWidget* parent)
    : QWidget(parent), flyoutEntries_(std::move(flyoutEntries)), actions_(std::move(actions)) {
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
    QWidget* header = flyout ? new FlyoutHeader(card) : nullptr;
    if (header) column->addWidget(header);
    auto* rows = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rows);
    rowsColumn->setContentsMargins(0, flyout ? 0 : static_cast<int>(kCardPadding), 0, static_cast<int>(kCardPadding));
    rowsColumn->setSpacing(static_cast<int>(kRowSpacing));
    for (const auto& entry : entries) {
        if (entry.kind == MenuEntry::Kind::separator) {
            rowsColumn->addWidget(new MenuSeparator(rows));
            continue;
        }
        rowsColumn->addWidget(makeRow(entry, flyout, rows));
        // Each flyout row is padded 5 below.
        if (flyout) rowsColumn->addSpacing(static_cast<int>(kCardPadding - kRowSpacing));
    }
    QScrollArea* scroll = makeCardScrollArea(card);
    scroll->setWidget(rows);
    column->addWidget(scroll);
    // The card keeps its width unless a title needs more ("Open location in the file manager"
    // is longer than the titles the width was chosen for).
    int width = static_cast<int>(std::ceil((flyout ? kFlyoutWidth : kCardWidth) * currentUIScale()));
    for (const auto* row : rows->findChildren<MenuRowView*>(Qt::FindDirectChildrenOnly))
        width = std::max(width, row->sizeHint().width());
    const int height = (header ? header->height() : 0) + rows->sizeHint().height();
    return {.widget = card, .rows = scroll, .width = width, .height = height};
}

MenuRowView* DesignedMenuView::makeRow(const MenuEntry& entry, bool inFlyout, QWidget* parent) {
    if (entry.kind == MenuEntry::Kind::openWithFlyout) {
        auto* row = new MenuRowView(
            entry, openWithShown_, [this] { setOpenWithShown(!openWithShown_); }, {}, parent);
        flyoutRows_.push_back(row);
        return row;
    }
    // Entering another row of the main card hides the flyout.
    std::function<void(bool)> onHover;
    if (!inFlyout)
        onHover = [this](bool entered) {
            if (entered) setOpenWithShown(false);
        };
    return new MenuRowView(
        entry, false,
        [this, entry] {
            if (actions_.choose) actions_.choose(entry);
        },
        std::move(onHover), parent);
}

void DesignedMenuView::setOpenWithShown(bool shown) {
    if (shown == openWithShown_) return;
    openWithShown_ = shown;
    for (auto* row : flyoutRows_) row->setHighlighted(shown);
    if (shown && !flyout_.widget && flyoutEntries_) flyout_ = buildCard(flyoutEntries_(), true);
    if (flyout_.widget) flyout_.widget->setVisible(shown);
    layoutCards();
    update();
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
    const auto size = [room](const Card& card) {
        const int bar = card.height > room ? card.rows->verticalScrollBar()->sizeHint().width() : 0;
        return SizeF{double(card.width + bar), double(card.height)};
    };
    const bool flyoutShown = flyout_.widget && openWithShown_;
    const ContextMenuLayout placed =
        placeContextMenu(point_, panel->width(), panel->height(), currentUIScale(), size(card_),
                         flyoutShown ? std::optional(size(flyout_)) : std::nullopt);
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
    setOpenWithShown(false);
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

void ContextMenuHost::refresh() {
    const auto& overlay = state_.overlay();
    const auto* menu = overlay ? overlay->as<Overlay::ContextMenu>() : nullptr;
    if (!menu) {
        if (menu_) menu_->deleteLater();
        menu_ = nullptr;
        shownID_.clear();
        hide();
        return;
    }
    const std::string id = overlay->id();
    if (menu_ && id == shownID_) return;
    if (menu_) menu_->deleteLater();
    AppState* state = &state_;
    std::function<std::vector<MenuEntry>()> flyout;
    if (const auto* project = std::get_if<MenuTarget::Project>(&menu->target.value))
        flyout = [state, folder = project->folder] { return openWithEntries(*state, folder); };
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

void ContextMenuHost::dismiss() { state_.setOverlay(std::nullopt); }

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
