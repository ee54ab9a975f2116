/*
 * Provides the labels, boxes, buttons and pickers that settings tabs are put together from.
 * Buttons and pickers paint themselves: the size hint and the painting measure text with the same
 * font, so a change to one has to be matched in the other. Colours come from the caller's look or
 * from the theme tokens read while painting, and a change of hover, look or selection takes effect
 * by asking for a repaint. Link buttons and pickers also describe themselves to screen readers
 * through factories that are installed on first use.
 */
#include "settings/SettingsControls.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>
#include <map>

#include "core/UIScale.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// The dynamic property that marks a button as a link: makeAccessibleLink() sets it and
// linkFactory() reads it.
constexpr const char* linkProperty = "stackyardAccessibleLink";

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Link) {
        // Objects connected to the button's clicked signal are reported to assistive tools as
        // controlled by it.
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }
    QString text(QAccessible::Text kind) const override {
        QString text = QAccessibleWidget::text(kind);
        // An accessible name set on the widget wins; without one the button's title is read, which
        // the base class does not supply for a button.
        if (kind == QAccessible::Name && text.isEmpty()) return button()->text();
        return text;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            // click() takes the same path as a mouse click, so the connected handlers run. A
            // disabled button ignores the request.
            if (button()->isEnabled()) button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Qt offers objects to the installed factories. Null means "not mine", and the object then gets
// its interface from elsewhere, so ordinary buttons keep their usual role.
QAccessibleInterface* linkFactory(const QString&, QObject* object) {
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (!button || !button->property(linkProperty).toBool()) return nullptr;
    return new LinkAccessible(button);
}

// Before the button's first accessible interface is made: the one made is kept for its life.
void makeAccessibleLink(QAbstractButton* button) {
    // A static initialiser runs once per process, so the factory is installed with the first link
    // and not again for each button.
    static const bool installed = [] {
        QAccessible::installFactory(linkFactory);
        return true;
    }();
    (void)installed;
    button->setProperty(linkProperty, true);
}

// One segment of a picker, as a screen reader reads it: a tab of its list, checked when chosen.
class SegmentAccessible : public QAccessibleInterface {
public:
    SegmentAccessible(SegmentedPicker* picker, std::size_t index) : picker_(picker), index_(index) {}
    // Becomes false when the picker is destroyed, since the guarded pointer turns null, or when
    // the index lies outside the titles. The text, rectangle and checked state below ask this
    // first.
    bool isValid() const override { return picker_ && index_ < picker_->count(); }
    // A segment is painted, not a widget, so there is no object to return; tools reach it through
    // its parent's child().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent()->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(picker_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && isValid() ? picker_->segmentTitle(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect local = picker_->segmentRect(index_);
        // Accessibility rectangles are in screen coordinates, while segmentRect() works in the
        // picker's own.
        return {picker_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.checkable = true;
        state.selectable = true;
        // selected() may be empty, which equals no index, so then no segment reads as checked.
        state.checked = isValid() && picker_->selected() == index_;
        state.selected = state.checked;
        return state;
    }

private:
    QPointer<SegmentedPicker> picker_;
    std::size_t index_;
};

// The picker as a list of tabs, one child per segment.
class SegmentedPickerAccessible : public QAccessibleWidget {
public:
    explicit SegmentedPickerAccessible(SegmentedPicker* picker) : QAccessibleWidget(picker, QAccessible::PageTabList) {}
    int childCount() const override { return static_cast<int>(picker()->count()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Each segment's interface is made on first request and its id kept, so the same index
        // gives the same pointer each time; indexOfChild() compares pointers and depends on that.
        // A new map entry starts as 0, which means not yet made.
        auto& made = children_[static_cast<std::size_t>(index)];
        if (!made) made = QAccessible::registerAccessibleInterface(new SegmentAccessible(picker(), std::size_t(index)));
        return QAccessible::accessibleInterface(made);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Goes through child(), so the search may create interfaces that nobody had asked for yet.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    ~SegmentedPickerAccessible() override {
        // The registered interfaces sit in Qt's cache and have no object whose end would remove
        // them, so they are deleted here by id.
        for (const auto& [index, id] : children_) QAccessible::deleteAccessibleInterface(id);
    }

private:
    SegmentedPicker* picker() const { return static_cast<SegmentedPicker*>(widget()); }
    // Mutable because child() is const in Qt's interface but fills this on demand.
    mutable std::map<std::size_t, QAccessible::Id> children_;
};

QAccessibleInterface* segmentedPickerFactory(const QString&, QObject* object) {
    if (auto* picker = qobject_cast<SegmentedPicker*>(object)) return new SegmentedPickerAccessible(picker);
    return nullptr;
}

}  // namespace

// Returns a label without a parent; the layout it is added to gives it one. The size is multiplied
// by the current UI scale when the label is made: 10 at a scale of 1.5 asks for 15.
QLabel* settingsText(const QString& text, bool mono, FontWeight weight, double size, const Color& color, bool wraps) {
    auto* label = new QLabel(text);
    label->setFont(appQFont(mono, weight, size * currentUIScale(), screenDpiY()));
    setLabelColor(label, color);
    // Names and paths can contain anything. Left to guess, QLabel would render text that looks
    // like markup as rich text instead of showing it as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wraps);
    return label;
}

QWidget* framedBox(QLayout* layout, const Color& fill, const std::optional<Color>& border, double radius,
                   const char* objectName) {
    auto* box = new QWidget;
    box->setObjectName(QString::fromLatin1(objectName));
    box->setAttribute(Qt::WA_StyledBackground);
    // The "#name" selector keeps the border and background off the widgets inside the box. The
    // first arg() fills %1 to %3 in one pass and the second fills %4: "locationCard" with radius 9
    // yields "#locationCard { ... border-radius: 9px; }". Without a border colour the border is
    // "none".
    box->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: %3; border-radius: %4px; }")
            .arg(QString::fromLatin1(objectName), styleSheetColor(fill),
                 border ? QStringLiteral("1px solid %1").arg(styleSheetColor(*border)) : QStringLiteral("none"))
            .arg(radius));
    box->setLayout(layout);
    return box;
}

QWidget* ruleLine(const Color& color) {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(styleSheetColor(color)));
    return line;
}

QWidget* boxed(QLayout* layout) {
    auto* widget = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
    return widget;
}

void popUpMenuUnder(QMenu& menu, QWidget& button, int gap) {
    // Read before the menu opens, because the popup can take the focus. Focus stands for keyboard
    // use here: a SettingsButton takes it by Tab but not by a click.
    const bool fromKeyboard = button.hasFocus();
    // popup() returns at once, so the menu has to outlive this call.
    menu.popup(button.mapToGlobal(QPoint(0, button.height() + gap)));
    if (!fromKeyboard) return;
    for (QAction* action : menu.actions()) {
        // For a keyboard user the first entry that can be chosen is highlighted, so Return works
        // straight away; separators and disabled or hidden entries are passed over.
        if (action->isSeparator() || !action->isEnabled() || !action->isVisible()) continue;
        menu.setActiveAction(action);
        break;
    }
}

// ---------------------------------------------------------------------------------------------

SettingsButton::SettingsButton(const QString& title, SettingsButtonLook look, std::function<void()> action,
                               QWidget* parent)
    : QAbstractButton(parent), look_(std::move(look)) {
    // Comes before setText(), which can already cause the accessible interface to be made while a
    // screen reader is running.
    if (look_.link) makeAccessibleLink(this);
    setText(title);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // With an empty action nothing is connected, and the caller may connect clicked itself, as the
    // folder card's More button does.
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

// A new look can change the size hint as well as the drawing, hence both calls. The link role is
// not set here; only the constructor marks a button as a link.
void SettingsButton::setLook(SettingsButtonLook look) {
    look_ = std::move(look);
    updateGeometry();
    update();
}

// Text, symbol and insets without the focus ring's room. With text 70 by 14, a symbol of 9,
// spacing 4 and insets 11 and 6, this gives 70 + 9 + 4 + 22 = 105 by 14 + 12 = 26. A symbol
// without text adds no spacing.
QSizeF SettingsButton::labelSize() const {
    const QFont font = appQFont(look_.mono, look_.weight, look_.size * currentUIScale(), logicalDpiY());
    const TextBox box = measureText(font, text());
    double width = box.width, height = box.height;
    if (look_.symbol) {
        width += look_.symbolSize + (text().isEmpty() ? 0 : look_.spacing);
        height = std::max(height, look_.symbolSize);
    }
    return {width + 2 * look_.insetX, height + 2 * look_.insetY};
}

// A label with no fill, border or fixed size has no edge for the focus ring to follow, so 3 pixels
// are kept free on each side of it. Other buttons need none.
double SettingsButton::ringRoom() const {
    constexpr double room = 3;
    const bool bare = !look_.fill && !look_.border && !look_.fixedSize && (look_.symbol || !text().isEmpty());
    return bare ? room : 0;
}

QSize SettingsButton::sizeHint() const {
    if (look_.fixedSize) return *look_.fixedSize;
    const QSizeF size = labelSize();
    const double room = 2 * ringRoom();
    // Rounded up so that fractions are not cut off: a bare label 80.2 wide becomes 80.2 + 6 =
    // 86.2, and so 87.
    return {static_cast<int>(std::ceil(size.width() + room)), static_cast<int>(std::ceil(size.height() + room))};
}

void SettingsButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Disabled is tested first, so it outranks pressed.
    painter.setOpacity(!isEnabled() ? 0.5 : (isDown() ? designedPressOpacity : 1.0));
    const QRectF frame = QRectF(rect());
    const QSizeF size = labelSize();
    // A fixed size fills the whole widget; otherwise the label is centred, which leaves ringRoom()
    // free around a bare one.
    const QRectF label =
        look_.fixedSize ? frame : QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    // Moving the outline in by half a pixel keeps a border 1 wide inside the label and on whole
    // pixels. Without a radius the shape is a capsule.
    const QPainterPath shape = look_.radius ? roundedRectPath(label.adjusted(0.5, 0.5, -0.5, -0.5), *look_.radius)
                                            : capsulePath(label.adjusted(0.5, 0.5, -0.5, -0.5));
    // The hover fill applies only while hovering and only when the look has one; otherwise the
    // normal fill is used, and with neither no background is drawn.
    if (const auto& fill = hovering_ && look_.hoverFill ? look_.hoverFill : look_.fill)
        painter.fillPath(shape, toQColor(*fill));
    if (look_.border) {
        QPen pen(toQColor(*look_.border), 1);
        if (look_.dashed) pen.setDashPattern({3, 2});
        painter.strokePath(shape, pen);
    }
    QFont font = appQFont(look_.mono, look_.weight, look_.size * currentUIScale(), logicalDpiY());
    font.setUnderline(look_.underlineWhileHovering && hovering_);
    const TextBox box = measureText(font, text());
    // The same sum as in labelSize() but without insets, used to centre symbol and text as one
    // group: text 60, symbol 9 and spacing 4 make 73, so the group starts 36.5 left of the centre.
    double contentWidth = box.width + (look_.symbol ? look_.symbolSize + (text().isEmpty() ? 0 : look_.spacing) : 0);
    double x = label.center().x() - contentWidth / 2;
    const QColor color = toQColor(look_.foreground);
    if (look_.symbol) {
        SymbolImages::paint(painter,
                            QRectF(x, label.center().y() - look_.symbolSize / 2, look_.symbolSize, look_.symbolSize),
                            *look_.symbol, look_.symbolSize, color, look_.symbolWeight);
        x += look_.symbolSize + look_.spacing;
    }
    if (!text().isEmpty()) {
        painter.setFont(font);
        painter.setPen(color);
        // The 2 extra pixels are slack, in case the text is drawn slightly wider than it was
        // measured.
        painter.drawText(QRectF(x, label.top(), box.width + 2, label.height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
    }
    if (hasFocus()) {
        // Round the label, or round the whole button where the label is its own children or
        // fills a fixed frame.
        const bool whole = look_.fixedSize || (text().isEmpty() && !look_.symbol);
        const double room = ringRoom();
        const QRectF ring = whole ? frame : label.adjusted(-room, -room, room, room).intersected(frame);
        // A bare label gets a softly rounded box; a background or outline is followed.
        constexpr double bareRadius = 5;
        // Where a look has no radius, half the ring's height repeats the capsule: a ring 24 high
        // gets 12.
        const double radius = room > 0 ? bareRadius : look_.radius.value_or(ring.height() / 2);
        // The ring is drawn at full strength even while the button is dimmed by a press.
        painter.setOpacity(1);
        paintFocusRing(painter, ring, radius, ThemeEnvironment::tokensFor(this));
    }
}

void SettingsButton::enterEvent(QEnterEvent* event) {
    // Both the hover fill and the hover underline are chosen in paintEvent() from this flag, so a
    // change needs a repaint.
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SettingsButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

SettingsButtonLook addPillLook(const Tokens& tokens) {
    return {.symbol = "plus",
            .symbolSize = 9,
            .symbolWeight = FontWeight::bold,
            .weight = FontWeight::semibold,
            .size = 11.5,
            .foreground = tokens.buttonText(),
            .fill = tokens.buttonBG(),
            .insetX = 11,
            .insetY = 6};
}

// ---------------------------------------------------------------------------------------------

namespace {
// The height is the least for the whole picker, not for a segment: with a padding of 2 above and
// below, segments in a picker 24 high are 20 high.
constexpr double segmentHeight = 24, segmentPadding = 2;

QFont segmentFont(const QWidget* widget) {
    return appQFont(false, FontWeight::medium, 11 * currentUIScale(), widget->logicalDpiY());
}
}  // namespace

// An empty selection shows no segment as chosen. The callback is not called for the initial
// selection, only from choose().
SegmentedPicker::SegmentedPicker(std::vector<QString> titles, std::optional<std::size_t> selected,
                                 std::function<void(std::size_t)> onChoose, QWidget* parent)
    : QWidget(parent), titles_(std::move(titles)), selected_(selected), onChoose_(std::move(onChoose)) {
    static const bool installed = [] {
        QAccessible::installFactory(segmentedPickerFactory);
        return true;
    }();
    (void)installed;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize SegmentedPicker::sizeHint() const {
    double widest = 0;
    for (const QString& title : titles_) widest = std::max(widest, measureText(segmentFont(this), title).width);
    const double height = std::max(segmentHeight, measureText(segmentFont(this), QStringLiteral("Ag")).height + 10);
    // Segments share the width equally, so the widest title sets the size: three titles of at most
    // 50 need (50 + 20) * 3 + 4 = 214. The height is 24 until the text plus 10 exceeds it, so text
    // 16 high gives 26.
    return {static_cast<int>(std::ceil((widest + 20) * static_cast<double>(titles_.size()) + 2 * segmentPadding)),
            static_cast<int>(std::ceil(height))};
}

// Painting, clicks and screen readers share this geometry. At width 214 with three titles, 210 is
// divided into 70 each, and index 1 starts at 72. The result is rounded outwards, so with
// fractional widths neighbours can overlap by a pixel. The index is not checked against the count.
QRect SegmentedPicker::segmentRect(std::size_t index) const {
    if (titles_.empty()) return {};
    const double inner = width() - 2 * segmentPadding;
    const double each = inner / static_cast<double>(titles_.size());
    return QRectF(segmentPadding + each * static_cast<double>(index), segmentPadding, each,
                  height() - 2 * segmentPadding)
        .toAlignedRect();
}

void SegmentedPicker::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(painter, QRectF(rect()), 7, toQColor(tokens.surface2()));
    painter.setFont(segmentFont(this));
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        const QRectF segment = QRectF(segmentRect(i));
        const bool chosen = selected_ == i;
        if (chosen) {
            fillRoundedRect(painter, segment, 5.5,
                            toQColor(tokens.isDark ? tokens.faint().withOpacity(0.55) : tokens.base()));
            strokeRoundedRectInside(painter, segment, 5.5, toQColor(tokens.border()), 1);
        } else if (i > 0 && selected_ != i - 1) {
            // A divider is drawn only between two segments that are both not chosen. With four
            // segments and index 1 chosen, the one divider left is that between 2 and 3.
            painter.setPen(QPen(toQColor(tokens.border()), 1));
            painter.drawLine(QPointF(segment.left(), segment.top() + 5), QPointF(segment.left(), segment.bottom() - 5));
        }
        painter.setPen(toQColor(chosen ? tokens.text() : tokens.muted()));
        painter.drawText(segment, Qt::AlignCenter, titles_[i]);
    }
    if (hasFocus()) paintFocusRing(painter, QRectF(rect()), 7, tokens);
}

void SegmentedPicker::mouseReleaseEvent(QMouseEvent* event) {
    // The choice is made on release, so letting go outside the segments changes nothing. Where two
    // segments share a pixel the first one wins. Clicking the chosen segment again calls the
    // callback again, unlike the keyboard path.
    if (event->button() != Qt::LeftButton) return;
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        if (!segmentRect(i).contains(event->position().toPoint())) continue;
        choose(i);
        return;
    }
}

void SegmentedPicker::applyControlKey(ControlKey key) {
    if (titles_.empty()) return;
    const bool back = key == ControlKey::previous;
    const std::size_t last = titles_.size() - 1;
    // With nothing selected, previous starts at the last segment and next at the first. Otherwise
    // the selection moves by one and stops at the ends instead of wrapping.
    std::size_t next = back ? last : 0;
    if (selected_) next = back ? (*selected_ == 0 ? 0 : *selected_ - 1) : std::min(*selected_ + 1, last);
    // At an end the index stays the same, so no callback runs: with three segments and 2 selected,
    // next gives min(3, 2) = 2. An empty selection differs from any index, so the first key press
    // always chooses.
    if (next != selected_) choose(next);
}

// Mouse and keyboard both end here. The selection is stored before the screen reader and the
// callback are told, so either can already read the new value; the callback comes last. The index
// must be below count().
void SegmentedPicker::choose(std::size_t index) {
    selected_ = index;
    update();
    if (QAccessible::isActive()) {
        // The flags in this event name which states changed, not their new values; a screen reader
        // then reads the current state from the segments.
        QAccessibleStateChangeEvent changed(this, [] {
            QAccessible::State state;
            state.checked = true;
            return state;
        }());
        QAccessible::updateAccessibility(&changed);
    }
    if (onChoose_) onChoose_(index);
}

// ---------------------------------------------------------------------------------------------

PaintedBox::PaintedBox(QSize size, Painter painter, QWidget* parent) : QWidget(parent), painter_(std::move(painter)) {
    // The painter runs at each repaint, so whatever it captures must live as long as the box;
    // capturing by value takes care of that.
    setFixedSize(size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PaintedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (painter_) painter_(painter, QRectF(rect()), ThemeEnvironment::tokensFor(this));
}

PaintedBox* symbolBox(std::string name, double side, const Color& color, double frameWidth, FontWeight weight,
                      double frameHeight) {
    // Without a positive frame height the box is 2 higher than the symbol: side 14 gives 16.
    const int height = static_cast<int>(std::ceil(frameHeight > 0 ? frameHeight : side + 2));
    return new PaintedBox(
        QSize(static_cast<int>(std::ceil(frameWidth)), height),
        [name = std::move(name), side, color, weight](QPainter& painter, const QRectF& rect, const Tokens&) {
            // The colour is fixed when the box is made and the tokens passed in are not used, so a
            // new theme's colour needs a new box.
            SymbolImages::paint(painter, rect, name, side, toQColor(color), weight);
        });
}

}  // namespace stackyard
