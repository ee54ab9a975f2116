#include "platform/qt/PortalSystemAppearance.hpp"

#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include "platform/qt/PortalAppearanceSetting.hpp"

namespace stackyard {

namespace {

const QString kSchemeKey = QStringLiteral("color-scheme");

}  // namespace

PortalSystemAppearance::PortalSystemAppearance(QDBusConnection bus, int timeoutMs, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    scheme_ = portalAppearance::readAndFollow(bus_, kSchemeKey, timeoutMs, this,
                                              SLOT(settingChanged(QString, QString, QDBusVariant)));
    if (qApp) qApp->installEventFilter(this);
    dark_ = appearanceIsDark(scheme_, QGuiApplication::palette().color(QPalette::Window).lightnessF());
}

bool PortalSystemAppearance::isDark() const { return dark_; }

void PortalSystemAppearance::setObserver(Observer observer) { observer_ = std::move(observer); }

bool PortalSystemAppearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) recompute();
    return QObject::eventFilter(watched, event);
}

void PortalSystemAppearance::settingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
    if (!portalAppearance::names(nameSpace, key, kSchemeKey)) return;
    scheme_ = portalAppearance::numberFrom(value.variant());
    recompute();
}

void PortalSystemAppearance::recompute() {
    const bool dark = appearanceIsDark(scheme_, QGuiApplication::palette().color(QPalette::Window).lightnessF());
    if (dark == dark_) return;
    dark_ = dark;
    if (observer_) observer_(dark_);
    emit darkChanged(dark_);
}

}  // namespace stackyard
