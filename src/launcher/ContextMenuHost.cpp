#include "launcher/ContextMenuHost.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/UIScale.hpp"
#include "launcher/ContextMenuEntries.hpp"
#include "state/AppState.hpp"
#include "theme/DesignedMenuCardBackground.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

namespace {

constexpr double kCardWidth = 232, kFlyoutWidth = 210, kCardGap = 6, kRowSpacing = 2, kCardPadding = 5;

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
    layoutCards();
}

QWidget* DesignedMenuView::buildCard(const std::vector<MenuEntry>& entries, bool flyout) {
    auto* card = new QWidget(this);
    card->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, flyout ? 0 : static_cast<int>(kCardPadding), 0, static_cast<int>(kCardPadding));
    column->setSpacing(static_cast<int>(kRowSpacing));
    if (flyout) column->addWidget(new FlyoutHeader(card));
    for (const auto& entry : entries) {
        if (entry.kind == MenuEntry::Kind::separator) {
            column->addWidget(new MenuSeparator(card));
            continue;
        }
        MenuRowView* row = nullptr;
        if (entry.kind == MenuEntry::Kind::openWithFlyout) {
            row = new MenuRowView(
                entry, openWithShown_, [this] { setOpenWithShown(!openWithShown_); }, {}, card);
            flyoutRows_.push_back(row);
        } else {
            std::function<void(bool)> onHover;
            if (!flyout)
                onHover = [this](bool entered) {
                    if (entered) setOpenWithShown(false);
                };
            row = new MenuRowView(
                entry, false,
                [this, entry] {
                    if (actions_.choose) actions_.choose(entry);
                },
                std::move(onHover), card);
        }
        column->addWidget(row);
        // Each flyout row is padded 5 below.
        if (flyout) column->addSpacing(static_cast<int>(kCardPadding - kRowSpacing));
    }
    // The card keeps its width unless a title needs more ("Open location in the file manager"
    // is longer than the titles the width was chosen for).
    int width = static_cast<int>(std::ceil((flyout ? kFlyoutWidth : kCardWidth) * currentUIScale()));
    for (const auto* row : card->findChildren<MenuRowView*>(Qt::FindDirectChildrenOnly))
        width = std::max(width, row->sizeHint().width());
    card->setFixedWidth(width);
    card->adjustSize();
    return card;
}

void DesignedMenuView::setOpenWithShown(bool shown) {
    if (shown == openWithShown_) return;
    openWithShown_ = shown;
    for (auto* row : flyoutRows_) row->setHighlighted(shown);
    if (shown && !flyout_ && flyoutEntries_) flyout_ = buildCard(flyoutEntries_(), true);
    if (flyout_) flyout_->setVisible(shown);
    layoutCards();
    update();
}

void DesignedMenuView::layoutCards() {
    card_->move(shadowMargin, shadowMargin);
    if (flyout_) flyout_->move(card_->geometry().right() + 1 + static_cast<int>(kCardGap), shadowMargin);
    resize(sizeHint());
}

int DesignedMenuView::cardHeight() const { return card_->height(); }

QSize DesignedMenuView::sizeHint() const {
    int width = card_->width(), height = card_->height();
    if (flyout_ && flyout_->isVisibleTo(this)) {
        width += static_cast<int>(kCardGap) + flyout_->width();
        height = std::max(height, flyout_->height());
    }
    return {width + 2 * shadowMargin, height + 2 * shadowMargin};
}

void DesignedMenuView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    DesignedMenuCardBackground::paint(painter, QRectF(card_->geometry()), tokens);
    if (flyout_ && flyout_->isVisibleTo(this))
        DesignedMenuCardBackground::paint(painter, QRectF(flyout_->geometry()), tokens);
}

void DesignedMenuView::leaveEvent(QEvent* event) {
    setOpenWithShown(false);
    QWidget::leaveEvent(event);
}

void DesignedMenuView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // A press on a card's padding does nothing; the shadow's margin belongs to the outside.
    const QPoint at = event->position().toPoint();
    if (card_->geometry().contains(at) || (flyout_ && flyout_->isVisible() && flyout_->geometry().contains(at))) return;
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
    const MenuPoint placed = placedMenuPoint(menu->location, width(), height(), currentUIScale(), menu_->cardHeight());
    menu_->move(static_cast<int>(std::lround(placed.x)) - DesignedMenuView::shadowMargin,
                static_cast<int>(std::lround(placed.y)) - DesignedMenuView::shadowMargin);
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
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace stackyard
