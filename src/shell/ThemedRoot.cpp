/*
 * Hosts the launcher content in a widget and, in summon mode, gives the surrounding panel rounded
 * corners. A child widget stacked above the content paints the outline, while shapeWindow masks
 * the panel's window when no compositor is known to run. A mode change from the state bridge, a
 * resize, a show, a move to another parent and a notice from the translucency source lead to
 * shapeWindow, which works out the mask afresh from the current state, so their order does not
 * matter.
 */
#include "shell/ThemedRoot.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/WindowTranslucency.hpp"
#include "state/AppState.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard {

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
        // Clear erases what the content below has already painted into the same window, so this
        // widget has to stay stacked on top of it. SourceOver must be back before the line is
        // drawn, or the line would erase as well.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillPath(outside.subtracted(shape), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The 1-point line just inside the edge: the window's edge would cut away the outer
        // half of a line centred on it.
        QPainterPath line;
        // The radius drops by the same 0.5, from 16 to 15.5, so the line's curve keeps the centre
        // of the cleared corner.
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

ThemedRoot::ThemedRoot(AppState& state, StateBridge& bridge, QWidget* content)
    : state_(state), content_(content), outline_(nullptr) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content_);
    setFocusProxy(content_);
    outline_ = new Outline(this);
    outline_->setGeometry(rect());
    outline_->raise();
    connect(&bridge, &StateBridge::changed, this, [this](const StateFieldSet& fields) {
        if (!fields.contains(StateField::isSpotlight)) return;
        outline_->setVisible(showsOutline());
        outline_->raise();
        shapeWindow();
    });
    outline_->setVisible(showsOutline());
}

// Unsubscribes from the source, which would otherwise keep a callback for a root that is gone.
ThemedRoot::~ThemedRoot() { setTranslucency(nullptr); }

const Tokens& ThemedRoot::resolvedTokens() const { return ThemeEnvironment::tokensFor(this); }

bool ThemedRoot::showsOutline() const { return state_.isSpotlight(); }

void ThemedRoot::setTranslucency(WindowTranslucency* source) {
    if (translucency_) translucency_->removeObserver(translucencyObserver_);
    translucency_ = source;
    if (translucency_) {
        // The guarded pointer turns a notice that arrives after the root is destroyed into a
        // no-op.
        const QPointer<ThemedRoot> self(this);
        translucencyObserver_ = translucency_->addObserver([self] {
            if (self) self->shapeWindow();
        });
    }
    shapeWindow();
}

void ThemedRoot::shapeWindow() {
    QWidget* panel = window();
    // A root without a panel around it is its own window and is left unshaped.
    if (panel == this) return;
    const bool clearCorners = translucency_ && translucency_->compositorRunning();
    if (!showsOutline() || clearCorners) {
        if (!panel->mask().isEmpty()) panel->clearMask();
        return;
    }
    QPainterPath outline;
    // A mask is given in the panel's coordinates, and the root need not start at the panel's
    // origin.
    outline.addRoundedRect(QRectF(QRect(mapTo(panel, QPoint(0, 0)), size())), cornerRadius, cornerRadius);
    const QRegion shape(outline.toFillPolygon().toPolygon());
    // Shows and resizes repeat this call, so an unchanged region is not set again.
    if (panel->mask() != shape) panel->setMask(shape);
}

void ThemedRoot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    outline_->setGeometry(rect());
    outline_->raise();
    shapeWindow();
}

bool ThemedRoot::event(QEvent* event) {
    // Once shown, and whenever it moves into another window: that window takes the shape.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) shapeWindow();
    return QWidget::event(event);
}

}  // namespace stackyard
