/*
 * Paints the panel's base fill from the caller's tokens, the compositor's state and the theme's
 * transparency setting, the last two read afresh at each paint. One observer on the translucency
 * source schedules a repaint when it reports a change, and an event filter repeats the request for
 * an alpha channel when the view gets a new parent.
 */
#include "launcher/LauncherGlassBackground.hpp"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "platform/WindowTranslucency.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeResolver.hpp"

namespace stackyard {

LauncherGlassBackground::LauncherGlassBackground(QWidget* view) : QObject(view), view_(view) {
    view->installEventFilter(this);
}

LauncherGlassBackground::~LauncherGlassBackground() {
    if (source_) source_->removeObserver(observer_);
}

void LauncherGlassBackground::setTranslucency(WindowTranslucency* source) {
    // The old source is left before the new one is stored, since observer_ has a meaning only for
    // the source that issued it.
    if (source_) source_->removeObserver(observer_);
    source_ = source;
    if (source_) {
        observer_ = source_->addObserver([this] {
            if (view_) view_->update();
        });
        askForAlphaChannel();
    }
    if (view_) view_->update();
}

GlassBackdrop LauncherGlassBackground::backdrop(const Tokens& tokens) const {
    const ThemeResolver* theme = ThemeResolver::application();
    return glassBackdrop(tokens, source_ && source_->compositorRunning(),
                         theme && theme->resolved().reducesTransparency);
}

void LauncherGlassBackground::paint(QPainter& painter, const QRect& rect, const Tokens& tokens) const {
    const GlassBackdrop glass = backdrop(tokens);
    painter.save();
    // Source mode writes the fill's alpha as it is instead of blending it; the restore keeps that
    // mode out of the caller's later drawing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, toQColor(glass.fill));
    painter.restore();
}

void LauncherGlassBackground::askForAlphaChannel() {
    if (!view_ || !source_) return;
    QWidget* window = view_->window();
    // A window without an alpha channel cannot gain one once shown; a compositor that starts
    // later would have nothing to show through. Without one, the fill is opaque anyway.
    if (window != view_ && !window->testAttribute(Qt::WA_TranslucentBackground))
        window->setAttribute(Qt::WA_TranslucentBackground);
}

bool LauncherGlassBackground::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::ParentChange) askForAlphaChannel();
    return QObject::eventFilter(watched, event);
}

}  // namespace stackyard
