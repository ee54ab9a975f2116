/*
 * Builds a fixed-width card from its own copy of a `Confirmation` and brings mouse and keyboard
 * together in two private methods. The capsules and `handleKey` both end in `confirmed()` or
 * `cancelled()`: the first hands the launcher state to the stored operation, the second clears the
 * overlay. Size and fonts are settled once in the constructor, while colours are looked up at each
 * paint.
 */
#include "launcher/ConfirmSheet.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

#include "core/UIScale.hpp"
#include "keys/SheetKeyRouting.hpp"
#include "state/AppState.hpp"
#include "theme/CapsuleLabel.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// A capsule of the kit that acts on a click.
class CapsuleButton : public CapsuleLabel {
public:
    CapsuleButton(CapsuleKind kind, const QString& title, std::function<void()> action, QWidget* parent)
        : CapsuleLabel(kind, title, parent), action_(std::move(action)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Qt sends the release to the widget that took the press even when the pointer has moved
        // off it, so this test lets a press be abandoned by dragging away.
        if (rect().contains(event->position().toPoint()) && action_) action_();
    }

private:
    std::function<void()> action_;
};

}  // namespace

ConfirmSheet::ConfirmSheet(AppState& state, Confirmation confirmation)
    : state_(state), confirmation_(std::move(confirmation)) {
    // Read once: only the fonts follow it, while margins, spacing and the card's width stay the
    // same at every scale.
    const double scale = currentUIScale();
    setObjectName("confirmSheet");
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    auto* title = new QLabel(toQString(confirmation_.title), this);
    title->setFont(appQFont(false, FontWeight::semibold, 15 * scale));
    title->setObjectName("confirmTitle");
    // QLabel guesses the format by default, so a title or message holding markup such as <b> would
    // be drawn as rich text instead of as written.
    title->setTextFormat(Qt::PlainText);
    auto* message = new QLabel(toQString(confirmation_.message), this);
    message->setObjectName("confirmMessage");
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setFont(appQFont(false, FontWeight::regular, 12.5 * scale));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->setSpacing(8);
    buttons->addWidget(new CapsuleButton(
        CapsuleKind::quiet, QStringLiteral("Cancel"), [this] { cancelled(); }, this));
    buttons->addWidget(new CapsuleButton(
        confirmation_.destructive ? CapsuleKind::destructive : CapsuleKind::primary,
        toQString(confirmation_.confirmLabel), [this] { confirmed(); }, this));
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addLayout(buttons);
    // The width is fixed; the message wraps onto as many lines as it needs, and the height
    // follows.
    constexpr int width = 380;
    // Has to come after all rows are in the layout. Less the margins of 20 on each side, the
    // message wraps within 340.
    setFixedSize(width, layout->totalHeightForWidth(width));
}

KeyAnswer ConfirmSheet::handleKey(const RoutedKey& key) {
    // A key the routing doesn't take is passed on, so other handlers can still answer it.
    const bool taken =
        routeConfirmingSheetKey(key, {.confirm = [this] { confirmed(); }, .cancel = [this] { cancelled(); }});
    return taken ? KeyAnswer::handled : KeyAnswer::pass;
}

void ConfirmSheet::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    // The object name set in the constructor is what tells the title from the message here;
    // renaming it would turn the title muted.
    for (auto* label : findChildren<QLabel*>())
        setLabelColor(label, label->objectName() == "confirmTitle" ? tokens.text() : tokens.muted());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(p, rect(), 14, toQColor(tokens.base()));
    strokeRoundedRectInside(p, rect(), 14, toQColor(tokens.border()), 1);
}

void ConfirmSheet::confirmed() {
    // The overlay is left alone here, so with an empty operation the sheet simply stays open.
    if (confirmation_.confirm) confirmation_.confirm(state_);
}

void ConfirmSheet::cancelled() { state_.setOverlay(std::nullopt); }

}  // namespace stackyard
