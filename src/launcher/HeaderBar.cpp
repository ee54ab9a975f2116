/*
 * Builds the header out of small self-painting widgets: the brand with its drag handle, round
 * buttons for settings and pin, a "New project" button, and the search row with its clear button.
 * Clicks go to HeaderActions, which changes AppState; sync() then brings the clear button, the
 * drag handle, the tooltips and the pin up to date. rescale() renews the sizes and fonts that were
 * fixed for one UI scale, and runs at construction and on each theme environment change. The
 * painters read the tokens and the scale as they draw.
 */
#include "launcher/HeaderBar.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "core/UIScale.hpp"
#include "launcher/HeaderActions.hpp"
#include "launcher/SearchField.hpp"
#include "launcher/WindowDragHandle.hpp"
#include "state/AppState.hpp"
#include "theme/BrandMark.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/FieldFrame.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// A plain button of the header: no bezel, drawn by `paint`, acting on a click inside it (or
// inside its circle when it is round). It never takes the focus from the search field.
class HeaderButton : public QWidget {
public:
    using Paint = std::function<void(QPainter&, const QRectF&, const Tokens&)>;
    // `paint` is called on every paint without a check, so it must not be empty; an empty `action`
    // just makes clicks do nothing.
    HeaderButton(QSize size, bool round, Paint paint, std::function<void()> action, QWidget* parent)
        : QWidget(parent), size_(size), round_(round), paint_(std::move(paint)), action_(std::move(action)) {
        setFixedSize(size);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return size_; }
    void setButtonSize(QSize size) {
        // sizeHint() reports the stored size, so it has to change along with the fixed one.
        size_ = size;
        setFixedSize(size);
    }

protected:
    bool hits(const QPointF& point) const {
        if (!round_) return rect().contains(point.toPoint());
        const QPointF centre = QRectF(rect()).center();
        const double radius = std::min(width(), height()) / 2.0;
        // Leaves out the corners of the square: in a 26 by 26 button the radius is 13, and a point
        // 12 across and 12 down from the centre is about 17 away.
        return std::hypot(point.x() - centre.x(), point.y() - centre.y()) <= radius;
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A press that misses the shape is ignored, which lets it go on to the parent.
        pressed_ = event->button() == Qt::LeftButton && hits(event->position());
        if (pressed_)
            event->accept();
        else
            event->ignore();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A click needs both the press and the release inside the shape; dragging off before
        // letting go cancels it.
        const bool click = pressed_ && event->button() == Qt::LeftButton && hits(event->position());
        // Cleared before the action runs, so a press is used up whatever the action does to this
        // button.
        pressed_ = false;
        if (click && action_) action_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paint_(p, QRectF(rect()), ThemeEnvironment::tokensFor(this));
    }

private:
    QSize size_;
    bool round_;
    Paint paint_;
    std::function<void()> action_;
    bool pressed_ = false;
};

// The product's mark and name.
class BrandGroup : public QWidget {
public:
    explicit BrandGroup(QWidget* parent) : QWidget(parent) {}
    static QFont nameFont() { return appQFont(false, FontWeight::semibold, 14 * currentUIScale()); }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(nameFont());
        // 24 for the mark and 8 for the gap put the name at 32, where paintEvent() draws it.
        return {static_cast<int>(std::ceil(24 + 8 + metrics.horizontalAdvance(QStringLiteral("Stackyard")))),
                static_cast<int>(std::ceil(std::max(24.0, metrics.height())))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        BrandMark::paint(p, QRectF(0, height() / 2.0 - 12, 24, 24), tokens);
        p.setFont(nameFont());
        p.setPen(toQColor(tokens.text()));
        p.drawText(QRectF(32, 0, width() - 32, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Stackyard"));
    }
    void resizeEvent(QResizeEvent*) override {
        // The handle is not in a layout, so it is stretched by hand over the whole brand group.
        for (auto* child : findChildren<WindowDragHandle*>(Qt::FindDirectChildrenOnly)) child->setGeometry(rect());
    }
};

QFont newProjectFont() { return appQFont(false, FontWeight::medium, 12.5 * currentUIScale()); }

QSize newProjectSize() {
    const double scale = currentUIScale();
    const QFontMetricsF metrics(newProjectFont());
    // The terms follow the button's painter from left to right: 14 of padding, the plus, a gap of
    // 6, the text and 14 again. At scale 1 that is 44 plus the text. A change here needs the same
    // change in the painter.
    return {static_cast<int>(
                std::ceil(14 + 10 * scale + 6 + metrics.horizontalAdvance(QStringLiteral("New project")) + 14)),
            static_cast<int>(std::ceil(std::max(10 * scale, metrics.height()) + 20))};
}

QSize clearButtonSize() {
    const int side = static_cast<int>(std::ceil(16 * currentUIScale()));
    return {side, side};
}

// The search row's capsule: searchBG, corners of 11, outlined in searchBorder, the
// magnifying glass at its leading edge.
class SearchRow : public QWidget {
public:
    explicit SearchRow(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The field draws on the row: no base of its own, the theme's text colours.
        if (auto* field = findChild<QLineEdit*>()) applyFieldInk(field, tokens);
        fillRoundedRect(p, rect(), 11, toQColor(tokens.searchBG()));
        strokeRoundedRectInside(p, rect(), 11, toQColor(tokens.searchBorder()), 1);
        const double side = 12 * currentUIScale();
        // Starts 13 from the left and is as wide as 12 scaled pixels; HeaderBar::rescale() counts
        // on both to keep the text clear of it.
        SymbolImages::paint(p, QRectF(13, height() / 2.0 - side / 2, side, side), "magnifyingglass", side,
                            toQColor(tokens.muted()));
    }
};

}  // namespace

HeaderBar::HeaderBar(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* headerLayout = new QVBoxLayout(this);
    headerLayout->setContentsMargins(16, 12, 16, 12);
    headerLayout->setSpacing(10);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    brand_ = new BrandGroup(this);
    // Made a child of the brand group, since its resizeEvent() looks for the handle among its
    // direct children.
    dragHandle_ = new WindowDragHandle(brand_);
    top->addWidget(brand_);
    top->addSpacing(8);
    // Takes up the spare width, which pushes the buttons to the trailing edge.
    top->addStretch(1);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(4);
    settings_ = new HeaderButton(
        QSize(26, 26), true,
        [](QPainter& p, const QRectF& r, const Tokens& tokens) {
            SymbolImages::paint(p, r, "gearshape", 11, toQColor(tokens.faint()), FontWeight::medium);
        },
        [this] {
            // Looked up at the click, so the callback may be set after the header is built; until
            // then the button does nothing.
            if (openSettings_) openSettings_();
        },
        this);
    settings_->setObjectName("settingsButton");
    settings_->setToolTip(toQString(HeaderActions::settingsTooltip()));
    settings_->setAccessibleName(QStringLiteral("Settings"));
    pin_ = new HeaderButton(
        QSize(26, 26), true,
        [this](QPainter& p, const QRectF& r, const Tokens& tokens) {
            // Read on each paint, so a repaint is enough to show a changed pin.
            const bool pinned = state_.config().pinned;
            // Half a pixel in on each side, so that the outline of width 1 lies within the widget
            // instead of being cut at its edge.
            const QRectF circle = r.adjusted(0.5, 0.5, -0.5, -0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(toQColor(pinned ? tokens.accentSoft() : tokens.surface2()));
            p.drawEllipse(circle);
            p.setPen(QPen(toQColor(tokens.border()), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(circle);
            SymbolImages::paint(p, r, pinned ? "pin.fill" : "pin", 11,
                                toQColor(pinned ? tokens.accentSoftText() : tokens.muted()), FontWeight::semibold);
        },
        [this] { HeaderActions::togglePinned(state_); }, this);
    pin_->setObjectName("pinButton");
    pair->addWidget(settings_);
    pair->addWidget(pin_);
    top->addLayout(pair);
    newProject_ = new HeaderButton(
        newProjectSize(), false,
        [](QPainter& p, const QRectF& r, const Tokens& tokens) {
            fillRoundedRect(p, r, 11, toQColor(tokens.buttonBG()));
            const QColor ink = toQColor(tokens.buttonText());
            const double plus = 10 * currentUIScale();
            const QRectF symbol(r.left() + 14, r.center().y() - plus / 2, plus, plus);
            SymbolImages::paint(p, symbol, "plus", plus, ink, FontWeight::semibold);
            p.setFont(newProjectFont());
            p.setPen(ink);
            // What is left after the plus, the gap of 6 and the trailing padding of 14, which is
            // the text width newProjectSize() allowed for.
            p.drawText(QRectF(symbol.right() + 6, r.top(), r.right() - 14 - symbol.right() - 6, r.height()),
                       Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("New project"));
        },
        [this] { HeaderActions::newProject(state_); }, this);
    newProject_->setObjectName("newProjectButton");
    newProject_->setAccessibleName(QStringLiteral("New project"));
    top->addWidget(newProject_);
    headerLayout->addLayout(top);

    auto* searchRow = new SearchRow(this);
    searchLayout_ = new QHBoxLayout(searchRow);
    searchLayout_->setSpacing(8);
    search_ = new SearchField(searchRow);
    search_->setPlaceholderText(QStringLiteral("Search your work, or name a new project…"));
    search_->setText(toQString(state.query()));
    searchLayout_->addWidget(search_);
    clear_ = new HeaderButton(
        clearButtonSize(), false,
        [](QPainter& p, const QRectF& r, const Tokens& tokens) {
            SymbolImages::paint(p, r, "xmark.circle.fill", 12 * currentUIScale(), toQColor(tokens.faint()));
        },
        [this] { HeaderActions::clearQuery(state_); }, searchRow);
    clear_->setObjectName("clearButton");
    clear_->setAccessibleName(QStringLiteral("Clear"));
    // The row keeps its height whether the button shows or not.
    QSizePolicy keep = clear_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    clear_->setSizePolicy(keep);
    searchLayout_->addWidget(clear_);
    headerLayout->addWidget(searchRow);
    // Comes after all the widgets are made, because it reaches into the search layout, the field
    // and both resizable buttons. It also sets the search row's margins and font, which are set
    // nowhere above.
    rescale();
    sync();
}

void HeaderBar::rescale() {
    const double scale = currentUIScale();
    // The leading margin is the magnifying glass's offset and width plus a gap of 8: 33 at scale
    // 1, 36 at 1.25.
    searchLayout_->setContentsMargins(static_cast<int>(13 + 12 * scale + 8), 10, 13, 10);
    search_->setFont(appQFont(false, FontWeight::regular, 13.5 * scale));
    // The casts hold because the constructor fills both members with a HeaderButton; another
    // widget type there would break them.
    static_cast<HeaderButton*>(newProject_)->setButtonSize(newProjectSize());
    static_cast<HeaderButton*>(clear_)->setButtonSize(clearButtonSize());
    // The brand's size hint depends on the scaled font, and the layout asks for it again only when
    // told.
    brand_->updateGeometry();
}

bool HeaderBar::event(QEvent* event) {
    if (event->type() == ThemeEnvironment::changeEventType()) rescale();
    return QWidget::event(event);
}

void HeaderBar::sync() {
    clear_->setVisible(!state_.query().empty());
    const bool spotlight = state_.isSpotlight();
    // The brand moves the window only in spotlight mode; its tooltip below changes with the same
    // flag.
    dragHandle_->setHandleEnabled(spotlight);
    brand_->setToolTip(toQString(HeaderActions::brandTooltip(spotlight)));
    pin_->setToolTip(toQString(HeaderActions::pinTooltip(state_.config().pinned)));
    // A new tooltip does not repaint the button, and its symbol and colours depend on the pinned
    // flag as well.
    pin_->update();
}

}  // namespace stackyard
