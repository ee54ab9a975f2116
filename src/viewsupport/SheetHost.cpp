/*
 * Keeps a stack of layers, each a backdrop, a sheet and an outline that are siblings inside the
 * host, and derives stacking order, enabling and key routing from that stack. present and dismiss
 * change the stack first, then restack the widgets, then move the focus, because a covered sheet
 * is disabled and cannot take the focus until restack enables it. The host joins the key router
 * with its first sheet and leaves it with its last, and attachmentChanged marks those same two
 * moments. Resizes of the panel and layout requests of a sheet come in through the event filter
 * and lead back to placeSheet.
 */
#include "viewsupport/SheetHost.hpp"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "keys/KeyRouter.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SoftShadow.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

constexpr int kMargin = 12;  // the least room kept between a sheet and the panel's edges

// Dims what lies under a sheet, with the shadow of the sheet's card, and keeps the pointer
// from reaching it.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }
    // Clears itself when the sheet is destroyed, so a late paint draws the dim without a shadow.
    QPointer<QWidget> sheet;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), toQColor(SheetHost::backdropColor(ThemeEnvironment::tokensFor(this).isDark)));
        if (sheet && sheet->isVisible())
            SoftShadow::paint(painter, QRectF(sheet->geometry()), SheetHost::cornerRadius, 28, 10,
                              QColor(0, 0, 0, static_cast<int>(std::lround(0.25 * 255))));
    }
    // The empty handlers leave the event accepted; QWidget's own would ignore it and let it travel
    // up to the host and the panel.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void wheelEvent(QWheelEvent*) override {}
};

// The card's outline over the sheet's edge, which the card's mask leaves stepped; it takes no
// input.
class CardOutline : public QWidget {
public:
    explicit CardOutline(QWidget* parent) : QWidget(parent) {
        // The outline lies above the whole sheet, so without this it would take the clicks meant
        // for the sheet's controls.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        strokeRoundedRectInside(painter, QRectF(rect()), SheetHost::cornerRadius,
                                toQColor(ThemeEnvironment::tokensFor(this).border()), 1);
    }
};

}  // namespace

std::vector<QWidget*> SheetHost::tabStops(const QWidget* sheet) {
    std::vector<QWidget*> stops;
    // The focus chain is a ring through the whole window: the walk ends when it comes back to the
    // sheet, and widgets outside the sheet are passed over.
    for (QWidget* widget = sheet->nextInFocusChain(); widget && widget != sheet; widget = widget->nextInFocusChain())
        if (sheet->isAncestorOf(widget) && widget->isVisibleTo(sheet) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus))
            stops.push_back(widget);
    return stops;
}

namespace {

// The first widget inside `sheet` that takes the focus by tabbing, or the sheet itself.
QWidget* firstFocus(QWidget* sheet) {
    const auto stops = SheetHost::tabStops(sheet);
    return stops.empty() ? sheet : stops.front();
}

}  // namespace

SheetHost::SheetHost(QWidget* panel) : QWidget(panel) {
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(panel->rect());
    panel->installEventFilter(this);
    hide();
}

// A host destroyed while it still holds sheets has not been through the last dismiss, so it leaves
// the router here.
SheetHost::~SheetHost() { KeyRouter::instance().remove(*this); }

std::vector<std::string> SheetHost::ids() const {
    std::vector<std::string> out;
    for (const auto& layer : stack_) out.push_back(layer.id);
    return out;
}

QWidget* SheetHost::sheet(const std::string& id) const {
    for (const auto& layer : stack_)
        if (layer.id == id) return layer.sheet;
    return nullptr;
}

QWidget* SheetHost::topmostSheet() const { return stack_.empty() ? nullptr : stack_.back().sheet.data(); }

void SheetHost::present(const std::string& id, QWidget* sheet) {
    const bool wasAttached = hasAttachedSheet();
    auto found = std::find_if(stack_.begin(), stack_.end(), [&](const Layer& layer) { return layer.id == id; });
    if (found != stack_.end()) {
        // Presenting the same sheet again changes nothing, neither its place nor the focus.
        if (found->sheet == sheet) return;
        // Only the sheet is exchanged: the layer keeps its position, backdrop, outline and the
        // focus to give back.
        if (found->sheet) found->sheet->deleteLater();
        found->sheet = sheet;
    } else {
        // The focus is recorded here, before the sheet is shown and can take it.
        Layer layer{.id = id,
                    .backdrop = new Backdrop(this),
                    .outline = new CardOutline(this),
                    .sheet = sheet,
                    .focusBefore = QApplication::focusWidget()};
        stack_.push_back(std::move(layer));
        // The push may have moved the vector's storage, so the iterator is taken anew.
        found = stack_.end() - 1;
    }
    static_cast<Backdrop*>(found->backdrop)->sheet = sheet;
    sheet->setParent(this);
    sheet->installEventFilter(this);
    // Must follow the layer's entry in the stack, where placeSheet looks up the outline and
    // backdrop that go with the sheet.
    placeSheet(sheet);
    restack();
    show();
    raise();
    // A sheet that placed the focus itself as it was shown (New Project on its location cards)
    // keeps it; any other starts at its first control.
    if (topmostSheet() == sheet) {
        // The window's own focus widget is asked, which is known even while the window is not
        // active.
        const QWidget* placed = window()->focusWidget();
        if (!placed || !sheet->isAncestorOf(placed)) firstFocus(sheet)->setFocus(Qt::OtherFocusReason);
    }
    KeyRouter& router = KeyRouter::instance();
    // One router entry serves the whole stack, however many sheets are added.
    if (!wasAttached) router.push(*this);
    // Modifiers already down when the sheet appears would otherwise stay unknown to it until the
    // next change.
    if (auto* handler = dynamic_cast<KeyHandler*>(sheet)) handler->heldModifiersChanged(router.heldModifiers());
    router.followHeldModifiers();
    if (!wasAttached) emit attachmentChanged(true);
}

void SheetHost::dismiss(const std::string& id) {
    auto found = std::find_if(stack_.begin(), stack_.end(), [&](const Layer& layer) { return layer.id == id; });
    if (found == stack_.end()) return;
    const bool wasTopmost = found + 1 == stack_.end();
    // Taken out of the stack before anything is torn down, so restack and topmostSheet below see
    // only the layers that remain.
    Layer layer = std::move(*found);
    stack_.erase(found);
    if (layer.sheet) {
        layer.sheet->hide();
        // Deletion waits for the event loop, since the call may come from one of the sheet's own
        // buttons.
        layer.sheet->deleteLater();
    }
    delete layer.backdrop;
    delete layer.outline;
    restack();
    // With sheet B over A, closing B returns the focus to the control of A that had it, or to A's
    // first tab stop if that control is gone or disabled. Closing a covered sheet leaves the focus
    // alone.
    if (wasTopmost && layer.focusBefore && layer.focusBefore->isEnabled())
        layer.focusBefore->setFocus(Qt::OtherFocusReason);
    else if (wasTopmost && topmostSheet())
        firstFocus(topmostSheet())->setFocus(Qt::OtherFocusReason);
    if (stack_.empty()) {
        hide();
        KeyRouter::instance().remove(*this);
        emit attachmentChanged(false);
    } else {
        KeyRouter::instance().followHeldModifiers();
    }
}

// Closes from the top down, so each step hands the focus to the layer beneath and ends with what
// had it before the first sheet.
void SheetHost::dismissAll() {
    while (!stack_.empty()) dismiss(stack_.back().id);
}

void SheetHost::restack() {
    // Raising from the bottom up yields backdrop, sheet, outline for each layer in turn, so a
    // layer's backdrop also dims the sheets under it.
    for (std::size_t i = 0; i < stack_.size(); ++i) {
        Layer& layer = stack_[i];
        const bool topmost = i + 1 == stack_.size();
        layer.backdrop->setGeometry(rect());
        layer.backdrop->show();
        layer.backdrop->raise();
        if (!layer.sheet) continue;
        layer.sheet->show();
        layer.sheet->raise();
        layer.outline->show();
        layer.outline->raise();
        layer.sheet->setEnabled(topmost);
    }
}

void SheetHost::placeSheet(QWidget* sheet) const {
    QSize size = sheet->sizeHint().expandedTo(sheet->minimumSizeHint()).expandedTo(sheet->minimumSize());
    // A sheet of a fixed width keeps it when its content asks for more (long texts at a large
    // UI scale): it is centred at the width it will take.
    size = size.boundedTo(sheet->maximumSize());
    // In a host of 400 × 300, a sheet asking for 500 × 200 is cut to 376 × 200 and stands at (12,
    // 50). The floor of 0 covers a host narrower than its two margins.
    size = size.boundedTo(QSize(std::max(width() - 2 * kMargin, 0), std::max(height() - 2 * kMargin, 0)));
    sheet->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    // The sheet's own ground stops at the card's rounded corners.
    QPainterPath corners;
    corners.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), cornerRadius, cornerRadius);
    sheet->setMask(QRegion(corners.toFillPolygon().toPolygon()));
    for (const auto& layer : stack_)
        if (layer.sheet == sheet) {
            layer.outline->setGeometry(sheet->geometry());
            // The shadow is painted from the sheet's geometry, so it has to be redrawn when the
            // sheet moves or grows.
            layer.backdrop->update();
        }
}

void SheetHost::placeSheets() {
    for (auto& layer : stack_) {
        layer.backdrop->setGeometry(rect());
        if (layer.sheet) placeSheet(layer.sheet);
    }
}

void SheetHost::moveFocusInSheet(QWidget* sheet, bool forward) {
    const auto stops = tabStops(sheet);
    if (stops.empty()) return;
    const auto at = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
    QWidget* next = nullptr;
    // When the focus is on none of the stops, Tab enters at the first and Shift+Tab at the last.
    // With stops A, B, C, Tab on C goes to A and Shift+Tab on A to C.
    if (at == stops.end())
        next = forward ? stops.front() : stops.back();
    else if (forward)
        next = at + 1 == stops.end() ? stops.front() : *(at + 1);
    else
        next = at == stops.begin() ? stops.back() : *(at - 1);
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

KeyAnswer SheetHost::handleKey(const RoutedKey& key) {
    QWidget* sheet = topmostSheet();
    // Keys of other windows are passed on, so a sheet here does not hold them up.
    if (!sheet || key.window != KeyRouter::windowOf(this)) return KeyAnswer::pass;
    // The sheet is asked before Tab is looked at, so it can give Tab a meaning of its own.
    if (auto* handler = dynamic_cast<KeyHandler*>(sheet); handler && handler->handleKey(key) == KeyAnswer::handled)
        return KeyAnswer::handled;
    const bool otherModifiers = (key.press.qtModifiers & (QtModifier::control | QtModifier::alt | QtModifier::meta));
    if (!key.is(MacKeyCodes::tab) || otherModifiers) return KeyAnswer::deliver;
    // A control the host holds beside the sheet (a popover of the sheet) tabs on its own.
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && !sheet->isAncestorOf(focus)) return KeyAnswer::deliver;
    // The press moves the focus; the release is swallowed too, without moving it a second time.
    if (!key.isRelease()) moveFocusInSheet(sheet, !(key.press.qtModifiers & QtModifier::shift));
    return KeyAnswer::handled;
}

void SheetHost::heldModifiersChanged(KeyCombo held) {
    // Covered sheets are told as well, so they are up to date when uncovered; a destroyed sheet
    // casts to null and is skipped.
    for (const Layer& layer : stack_)
        if (auto* handler = dynamic_cast<KeyHandler*>(layer.sheet.data())) handler->heldModifiersChanged(held);
}

bool SheetHost::followsHeldModifiers() const {
    return std::any_of(stack_.begin(), stack_.end(), [](const Layer& layer) {
        const auto* handler = dynamic_cast<const KeyHandler*>(layer.sheet.data());
        return handler && handler->followsHeldModifiers();
    });
}

bool SheetHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeSheets();
    }
    // Sent when a sheet's content changes what it asks for: the sheet is sized and centred again.
    if (event->type() == QEvent::LayoutRequest)
        for (auto& layer : stack_)
            if (watched == layer.sheet) placeSheet(layer.sheet);
    // The events are only observed here and still reach the widget they were sent to.
    return QWidget::eventFilter(watched, event);
}

}  // namespace stackyard
