/*
 * Draws and runs a capsule button with two segments, turning clicks and assistive actions into two
 * callbacks. What it shows comes from the look last handed to setLook; the widget itself keeps
 * only the hover and press state. Painting, hit tests and the accessible elements share the same
 * segment rectangles, all derived from the capsule's, so what is drawn is also what reacts. The
 * title and the key chip are fitted to the create segment each time they are painted, with the
 * same width sum that the size hints use.
 */
#include "sheets/SplitCreateButton.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

#include "core/UIScale.hpp"
#include "sheets/NewProjectOpener.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/KeyChip.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SoftShadow.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard {

namespace {

// The shadow's blur and offset are used unscaled throughout, while the icon's side is multiplied
// by the UI scale wherever it is used.
constexpr double kIcon = 16 /* before the UI scale */, kShadowBlur = 6, kShadowY = 2;

QFont titleFont(double scale, double dpiY) { return appQFont(false, FontWeight::semibold, 12.5 * scale, dpiY); }

// One segment of the button as an element of its own: a button with the segment's label whose
// press action is the segment's click.
class SegmentAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SegmentAccessible(SplitCreateButton* button, SplitCreateButton::Segment segment)
        : button_(button), segment_(segment) {}

    bool isValid() const override { return button_; }
    // A segment has no QObject behind it, so it can't be looked up through one; the group
    // registers it by hand and finds it again by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return button_ ? button_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(button_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        return button_ && kind == QAccessible::Name ? button_->segmentAccessibleName(segment_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!button_) return {};
        // Rounds outwards to whole pixels, so the reported area covers the whole segment, then
        // moves it to screen coordinates.
        const QRect local = button_->segmentRect(segment_).toAlignedRect();
        return QRect(button_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!button_) return state;
        state.disabled = !button_->segmentEnabled(segment_);
        state.invisible = !button_->isVisible();
        // The widget has a single focus, reported as the arrow segment's; the create segment is
        // never focusable here, even while the widget holds the focus.
        state.focusable = segment_ == SplitCreateButton::Segment::arrow && button_->focusPolicy() != Qt::NoFocus;
        state.focused = state.focusable && button_->hasFocus();
        state.hasPopup = segment_ == SplitCreateButton::Segment::arrow;
        state.expanded = state.hasPopup && button_->look().menuOpen;
        return state;
    }
    // Qt asks here for the action side of the element. The cast matters: with two base classes the
    // action part may lie at another address than the object itself.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (button_ && name == pressAction()) button_->pressSegment(segment_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Goes null when the button is destroyed, which makes isValid false and lets the other calls
    // answer with empty values instead of reaching a dead widget.
    QPointer<SplitCreateButton> button_;
    SplitCreateButton::Segment segment_;
};

// The button as a group of its two segments; the keyboard focus is the arrow segment's.
class SplitCreateButtonAccessible : public QAccessibleWidget {
public:
    explicit SplitCreateButtonAccessible(SplitCreateButton* button) : QAccessibleWidget(button, QAccessible::Grouping) {
        // The order fixes the child indexes: create is 0 and arrow is 1, which focusChild relies
        // on.
        for (const auto segment : {SplitCreateButton::Segment::create, SplitCreateButton::Segment::arrow})
            ids_.push_back(QAccessible::registerAccessibleInterface(new SegmentAccessible(button, segment)));
    }
    ~SplitCreateButtonAccessible() override {
        // At exit the cache may have gone through the segments already.
        for (const auto id : ids_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return static_cast<int>(ids_.size()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount()
                   ? QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override { return widget()->hasFocus() ? child(1) : nullptr; }

private:
    // Ids, not pointers: Qt's accessibility cache owns the segments, and looking up one it has
    // already deleted gives null.
    std::vector<QAccessible::Id> ids_;
};

// Qt offers its factories objects of other classes too; null leaves those to the other factories.
QAccessibleInterface* splitCreateButtonFactory(const QString&, QObject* object) {
    if (auto* button = qobject_cast<SplitCreateButton*>(object)) return new SplitCreateButtonAccessible(button);
    return nullptr;
}

}  // namespace

SplitCreateButton::SplitCreateButton(std::function<void()> onCreate, std::function<void()> onToggleMenu,
                                     QWidget* parent)
    : KitWidget(parent), onCreate_(std::move(onCreate)), onToggleMenu_(std::move(onToggleMenu)) {
    // A static local runs its initialiser once, so the factory is installed by the first button
    // made and not again by later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(splitCreateButtonFactory);
        return true;
    }();
    (void)accessible;
    // Without tracking, moves would arrive only while a mouse button is held, and the hover shades
    // would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SplitCreateButton::setLook(Look look) {
    // An equal look stops here, so an owner may pass its look on every update without causing a
    // new layout, a repaint or an accessibility event.
    if (look == look_) return;
    look_ = std::move(look);
    // The arrow segment takes the keyboard focus only while the sheet can create.
    setFocusPolicy(look_.canCreate ? Qt::StrongFocus : Qt::NoFocus);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    // The size hints depend on the application, the keys and the chip, so a new look can change
    // the width the layout should give.
    updateGeometry();
    update();
}

QString SplitCreateButton::segmentAccessibleName(Segment segment) const {
    return segment == Segment::create ? toQString(createButtonAccessibilityLabel(look_.app, look_.combo))
                                      : QStringLiteral("Other ways to open, menu");
}

// The arrow segment needs only canCreate: with keys that have no opener assigned, create is
// disabled but the menu can still be opened.
bool SplitCreateButton::segmentEnabled(Segment segment) const {
    return segment == Segment::create ? isAssigned() && look_.canCreate : look_.canCreate;
}

QRectF SplitCreateButton::segmentRect(Segment segment) const {
    return segment == Segment::create ? createSegmentRect() : arrowSegmentRect();
}

void SplitCreateButton::pressSegment(Segment segment) {
    // Checked again here because an assistive tool can ask for the action at any time, whatever
    // state it last read.
    if (!segmentEnabled(segment)) return;
    if (segment == Segment::create) {
        if (onCreate_) onCreate_();
    } else if (onToggleMenu_) {
        onToggleMenu_();
    }
}

bool SplitCreateButton::isAssigned() const { return comboIsAssigned(look_.app, look_.combo); }

// Comes to 6 on the left, top and right and 8 at the bottom, where the shadow's offset of 2 adds
// to its blur.
QMargins SplitCreateButton::shadowRoom() {
    return {static_cast<int>(kShadowBlur), static_cast<int>(kShadowBlur), static_cast<int>(kShadowBlur),
            static_cast<int>(kShadowBlur + kShadowY)};
}

// Centres the capsule after setting the shadow's offset aside. At scale 1 the hinted height is 30
// + 12 + 2 = 44, so the top is (44 - 30 - 2) / 2 = 6, which leaves 8 below for the lowered shadow.
QRectF SplitCreateButton::capsuleRect() const {
    const double h = capsuleHeight * currentUIScale();
    return {kShadowBlur, (height() - h - kShadowY) / 2, width() - 2 * kShadowBlur, h};
}

QRectF SplitCreateButton::arrowSegmentRect() const {
    const QRectF c = capsuleRect();
    const double w = arrowWidth * currentUIScale();
    return {c.right() - w, c.top(), w, c.height()};
}

// Leaves one unit between the segments for the divider: a capsule 200 wide at scale 1 gives 172 to
// create, 1 to the divider and 27 to the arrow. The divider's unit belongs to neither segment.
QRectF SplitCreateButton::createSegmentRect() const {
    const QRectF c = capsuleRect();
    return {c.left(), c.top(), c.width() - arrowWidth * currentUIScale() - 1, c.height()};
}

// The create segment's width apart from the title's.
double SplitCreateButton::labelWidthWithout(bool withChip) const {
    // These paddings and gaps mirror the steps of x in paintCreateSegment; change both together or
    // the title will be fitted to the wrong room. At scale 1 and without the chip they come to 10
    // + 10 + 16 + 7 = 43 with an icon and 13 + 10 = 23 without.
    const double scale = currentUIScale();
    const bool icon = isAssigned() && look_.app;
    double w = (icon ? 10 : 13) * scale + 10 * scale;
    if (icon) w += (kIcon + 7) * scale;
    if (withChip)
        w += 7 * scale +
             KeyChip::measure(toQString(look_.combo.symbols()), tokens(), isAssigned(), !isAssigned(), scale, dpiY())
                 .width();
    return w;
}

QString SplitCreateButton::titleFor(double segmentWidth) const {
    const auto candidates = createButtonTitle(look_.app, look_.combo);
    const QFont font = titleFont(currentUIScale(), dpiY());
    // Takes the first candidate that fits, counting the chip's room if a chip is wanted. With 172
    // for the segment and 43 for the rest, a title up to 129.5 wide passes; the half unit absorbs
    // rounding. If none fits, the last candidate is used anyway.
    for (const auto& candidate : candidates) {
        QString title = toQString(candidate);
        if (labelWidthWithout(look_.showsKeyChip) + measureText(font, title).width <= segmentWidth + 0.5) return title;
    }
    return candidates.empty() ? QString() : toQString(candidates.back());
}

bool SplitCreateButton::showsChipNow() const {
    // The key chip gives way before the title overruns the arrow segment (Linux key names are
    // longer than the signs, and the sheet keeps its width at large interface scales).
    if (!look_.showsKeyChip) return false;
    // The title was already chosen with the chip's room set aside, so the test below fails only
    // when even the last candidate is too wide beside the chip.
    const QString title = shownTitle();
    return labelWidthWithout(true) + measureText(titleFont(currentUIScale(), dpiY()), title).width <=
           createSegmentRect().width() + 0.5;
}

QString SplitCreateButton::shownTitle() const { return titleFor(createSegmentRect().width()); }

// Asks for room for the first title candidate, with the chip if wanted. The 1 is the divider's
// unit, and rounding up keeps a fraction from pushing the title to a later candidate.
QSize SplitCreateButton::sizeHint() const {
    const auto candidates = createButtonTitle(look_.app, look_.combo);
    const QString longest = candidates.empty() ? QString() : toQString(candidates.front());
    const double w = labelWidthWithout(look_.showsKeyChip) +
                     measureText(titleFont(currentUIScale(), dpiY()), longest).width + 1 +
                     arrowWidth * currentUIScale() + 2 * kShadowBlur;
    return {static_cast<int>(std::ceil(w)),
            static_cast<int>(std::ceil(capsuleHeight * currentUIScale() + 2 * kShadowBlur + kShadowY))};
}

// The width at which the last candidate still fits without the chip, so a layout can narrow the
// button through the other titles first. The height doesn't give way.
QSize SplitCreateButton::minimumSizeHint() const {
    const auto candidates = createButtonTitle(look_.app, look_.combo);
    const QString shortest = candidates.empty() ? QString() : toQString(candidates.back());
    const double w = labelWidthWithout(false) + measureText(titleFont(currentUIScale(), dpiY()), shortest).width + 1 +
                     arrowWidth * currentUIScale() + 2 * kShadowBlur;
    return {static_cast<int>(std::ceil(w)), sizeHint().height()};
}

void SplitCreateButton::paintEvent(QPaintEvent*) {
    const Tokens& t = tokens();
    const bool assigned = isAssigned();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(look_.canCreate ? 1 : 0.5);
    const QRectF capsule = capsuleRect();
    const double radius = capsule.height() / 2;
    if (assigned) SoftShadow::paint(painter, capsule, radius, kShadowBlur, kShadowY, toQColor(t.accentWash()));
    if (assigned)
        fillRoundedRect(painter, capsule, radius, gradientBrush(t.accentGradient(), capsule));
    else
        fillRoundedRect(painter, capsule, radius, toQColor(t.surface2()));
    painter.save();
    // The segments' shades are plain rectangles, and the clip keeps them inside the round ends. It
    // is lifted again before the border, which is drawn last so that no shade covers it.
    painter.setClipPath(capsulePath(capsule));
    paintCreateSegment(painter, t, assigned);
    paintArrowSegment(painter, t, assigned);
    painter.restore();
    if (!assigned) strokeRoundedRectInside(painter, capsule, radius, toQColor(t.border()), 1);
}

void SplitCreateButton::paintCreateSegment(QPainter& painter, const Tokens& t, bool assigned) const {
    const double scale = currentUIScale();
    const QRectF create = createSegmentRect();
    // The press shade goes before the hover one, as the pointer is usually over the segment in
    // both cases.
    if (createPressed_)
        painter.fillRect(create, toQColor(Color::black(0.14)));
    else if (createHovering_ && assigned && look_.canCreate)
        painter.fillRect(create, toQColor(Color::white(t.isDark ? 0.08 : 0.1)));
    const QColor ink = toQColor(assigned ? t.accentText() : t.muted());
    const bool icon = assigned && look_.app;
    double x = create.left() + (icon ? 10 : 13) * scale;
    if (icon) {
        const double side = kIcon * scale;
        ApplicationIcon::paint(painter, QRectF(x, create.center().y() - side / 2, side, side), *look_.app, std::nullopt,
                               t);
        x += side + 7 * scale;
    }
    const QString title = shownTitle();
    const QFont font = titleFont(scale, dpiY());
    const double titleWidth = measureText(font, title).width;
    painter.setFont(font);
    painter.setPen(ink);
    // One unit wider than measured, so that rounding doesn't clip the last letter.
    painter.drawText(QRectF(x, create.top(), titleWidth + 1, create.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    x += titleWidth + 7 * scale;
    if (showsChipNow()) {
        const QString chip = toQString(look_.combo.symbols());
        const QSizeF size = KeyChip::measure(chip, t, assigned, !assigned, scale, dpiY());
        KeyChip::paint(painter, QPointF(x, create.center().y() - size.height() / 2), chip, t, assigned, !assigned,
                       scale, dpiY());
    }
}

void SplitCreateButton::paintArrowSegment(QPainter& painter, const Tokens& t, bool assigned) const {
    const double scale = currentUIScale();
    const QRectF arrow = arrowSegmentRect();
    const double dividerHeight = 16 * scale;
    // Drawn in the unit left free between the two segments, just outside the arrow's rectangle, so
    // the arrow's shades don't cover it.
    painter.fillRect(QRectF(arrow.left() - 1, arrow.center().y() - dividerHeight / 2, 1, dividerHeight),
                     toQColor(assigned ? t.accentText().withOpacity(0.32) : t.border()));
    if (look_.menuOpen)
        painter.fillRect(arrow, toQColor(Color::black(t.isDark ? 0.22 : 0.16)));
    else if (arrowHovering_ && look_.canCreate)
        painter.fillRect(arrow, toQColor(Color::black(t.isDark ? 0.12 : 0.08)));
    SymbolImages::paint(painter, arrow, "chevron.down", 9 * scale, toQColor(assigned ? t.accentText() : t.text()),
                        FontWeight::bold);
    // Follows the owner's focus value in the look, not the widget's own hasFocus, so the ring
    // appears once the owner has passed on a new look.
    if (look_.arrowFocused) {
        const double inset = 4 * scale;
        strokeRoundedRectInside(painter, arrow.adjusted(inset, inset, -inset, -inset), 6 * scale,
                                toQColor(assigned ? t.accentText().withOpacity(0.85) : t.accent()), 1.5);
    }
}

void SplitCreateButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF at = event->position();
    // The arrow acts on the press, while create waits for the release and can still be called off
    // by dragging away.
    if (arrowSegmentRect().contains(at)) {
        if (!look_.canCreate) return;
        setFocus(Qt::MouseFocusReason);
        // Sent here as well as from focusInEvent, because setFocus on a widget that already has
        // the focus brings no focus event. The owner hears of the focus before the menu is
        // toggled.
        emit arrowFocusTaken();
        if (onToggleMenu_) onToggleMenu_();
        return;
    }
    if (createSegmentRect().contains(at) && isAssigned() && look_.canCreate) {
        createPressed_ = true;
        update();
    }
}

void SplitCreateButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!createPressed_) return;
    // Cleared before the callback, so the press is over whatever onCreate_ goes on to do.
    createPressed_ = false;
    update();
    // The keys or canCreate may have changed through setLook while the button was held, so the
    // conditions of the press are tested again.
    if (createSegmentRect().contains(event->position()) && isAssigned() && look_.canCreate && onCreate_) onCreate_();
}

void SplitCreateButton::mouseMoveEvent(QMouseEvent* event) {
    const bool create = createSegmentRect().contains(event->position());
    const bool arrow = arrowSegmentRect().contains(event->position());
    // Repaints only when the pointer crosses into or out of a segment, not on every move.
    if (create != createHovering_ || arrow != arrowHovering_) {
        createHovering_ = create;
        arrowHovering_ = arrow;
        update();
    }
}

void SplitCreateButton::leaveEvent(QEvent* event) {
    KitWidget::leaveEvent(event);
    // No further move arrives once the pointer is outside, so the hover shades have to be dropped
    // here.
    createHovering_ = arrowHovering_ = false;
    update();
}

// Reports focus that came without a click, such as by Tab, so the owner can bring its own focus
// value into line.
void SplitCreateButton::focusInEvent(QFocusEvent* event) {
    KitWidget::focusInEvent(event);
    emit arrowFocusTaken();
}

}  // namespace stackyard
