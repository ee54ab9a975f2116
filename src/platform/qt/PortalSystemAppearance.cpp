/*
 * Keeps one snapshot of the desktop's look and calls the observer when it changes. The constructor
 * fills it from two portal reads and the palette. Afterwards portal signals and palette events
 * each work on a copy, and update compares, stores and announces it.
 */
#include "platform/qt/PortalSystemAppearance.hpp"

#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include "platform/qt/PortalAppearanceSetting.hpp"

namespace stackyard {

namespace {

const QString kSchemeKey = QStringLiteral("color-scheme");
const QString kContrastKey = QStringLiteral("contrast");

double paletteLightness() { return QGuiApplication::palette().color(QPalette::Window).lightnessF(); }

}  // namespace

PortalSystemAppearance::PortalSystemAppearance(QDBusConnection bus, int timeoutMs, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    desktop_.portalColorScheme = portalAppearance::read(bus_, kSchemeKey, timeoutMs);
    desktop_.portalContrast = portalAppearance::read(bus_, kContrastKey, timeoutMs);
    portalAppearance::follow(bus_, this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    desktop_.windowLightness = paletteLightness();
    // Palette changes are seen as events sent to the application object, so without one they go
    // unnoticed.
    if (qApp) qApp->installEventFilter(this);
}

bool PortalSystemAppearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        DesktopAppearance next = desktop_;
        next.windowLightness = paletteLightness();
        update(next);
    }
    // The event is only observed here and goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

void PortalSystemAppearance::settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
    DesktopAppearance next = desktop_;
    if (portalAppearance::names(nameSpace, key, kSchemeKey))
        next.portalColorScheme = portalAppearance::numberFrom(value.variant());
    else if (portalAppearance::names(nameSpace, key, kContrastKey))
        next.portalContrast = portalAppearance::numberFrom(value.variant());
    update(next);
}

void PortalSystemAppearance::update(const DesktopAppearance& next) {
    // A signal about some other setting leaves the copy unchanged and ends here, without a call to
    // the observer.
    if (next == desktop_) return;
    // Stored before the observer runs, so current() already gives it the new values.
    desktop_ = next;
    if (observer_) observer_();
}

}  // namespace stackyard
