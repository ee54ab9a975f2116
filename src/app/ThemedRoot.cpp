/*
 * Resolves the configured theme and the desktop's appearance into tokens and lays an outline
 * widget over the content. A config change from the bridge or a change of appearance leads to
 * `retheme`, which updates the environment only when the tokens differ but always reapplies the
 * window palette. A change of summon mode only shows or hides the outline, which is outside the
 * layout and so is sized by hand.
 */
#include "app/ThemedRoot.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "platform/SystemAppearance.hpp"
#include "state/AppState.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "theme/ThemeWindowPalette.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

namespace {

Tokens tokensOf(const AppState& state, const SystemAppearance* appearance) {
    return makeTokens(state.config().theme, appearance && appearance->isDark());
}

}  // namespace

// Drawn above the content: it clears the corners outside the rounded outline (the summon-mode
// panel is translucent, so the desktop shows there) and strokes the outline itself. It takes
// no input.
class ThemedRoot::Outline : public QWidget {
public:
    explicit Outline(ThemedRoot* root) : QWidget(root), root_(root) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        // Child widgets paint into the window's shared surface, so clearing here also erases what
        // the content has drawn in the corners. That works only while the outline is painted last,
        // on top of its siblings.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillPath(outside.subtracted(shape), Qt::transparent);
        // Without this switch back, the pen would erase pixels instead of colouring them.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The 1-point line just inside the edge: the window's edge would cut away the outer
        // half of a line centred on it.
        QPainterPath line;
        // A radius of 16 gives a line of radius 15.5; its outer edge lies half a point further out
        // and meets the cleared corner at 16.
        line.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
        QPen pen(toQColor(root_->resolvedTokens().border()), 1);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(10);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
    }

private:
    ThemedRoot* root_;
};

ThemedRoot::ThemedRoot(AppState& state, StateBridge& bridge, SystemAppearance* appearance, QWidget* content)
    : state_(state), appearance_(appearance), content_(content), outline_(nullptr), environment_(nullptr) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content_);
    setFocusProxy(content_);
    outline_ = new Outline(this);
    outline_->setGeometry(rect());
    outline_->raise();
    // The outline reads its colour through `environment_`, so this must be set before the first
    // paint.
    environment_ = ThemeEnvironment::install(this, tokensOf(state_, appearance_));
    connect(&bridge, &StateBridge::changed, this, [this](const StateFieldSet& fields) {
        if (fields.contains(StateField::config)) retheme();
        if (fields.contains(StateField::isSpotlight)) {
            outline_->setVisible(showsOutline());
            outline_->raise();
        }
    });
    if (appearance_) {
        // The observer is held outside the root, so it keeps a guarded pointer that turns null
        // with the root. The flag it is given is ignored because `retheme` asks the appearance
        // again.
        const QPointer<ThemedRoot> self(this);
        appearance_->setObserver([self](bool) {
            if (self) self->retheme();
        });
    }
    outline_->setVisible(showsOutline());
}

ThemedRoot::~ThemedRoot() {
    if (appearance_) appearance_->setObserver({});
}

const Tokens& ThemedRoot::resolvedTokens() const { return environment_->tokens(); }

bool ThemedRoot::showsOutline() const { return state_.isSpotlight(); }

void ThemedRoot::retheme() {
    const Tokens tokens = tokensOf(state_, appearance_);
    // Equal tokens spare the views a refresh. The palette is still applied, since it follows the
    // chosen theme: going from "system" to a fixed theme can leave the tokens equal and yet change
    // the palette.
    if (tokens != environment_->tokens()) {
        environment_->setTokens(tokens);
        environment_->refresh();
    }
    applyAppearance();
}

void ThemedRoot::applyAppearance() { applyThemeWindowPalette(window(), state_.config().theme); }

void ThemedRoot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    outline_->setGeometry(rect());
    outline_->raise();
}

// A parent change is reported after it has happened, so `window()` already gives the new window.
bool ThemedRoot::event(QEvent* event) {
    // Once shown, and whenever it moves into another window: that window takes the theme.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) applyAppearance();
    return QWidget::event(event);
}

}  // namespace stackyard
