/*
 * Keeps the inputs and the theme resolved from them, and refreshes every widget when the outcome
 * differs. Changes of the setting and of the desktop both end in resolve, which reads the desktop
 * and the scale afresh.
 */
#include "theme/ThemeResolver.hpp"

#include <QApplication>
#include <QPointer>

#include "theme/KitStyle.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {
ThemeResolver* inForce = nullptr;
}  // namespace

ThemeResolver::ThemeResolver(SystemAppearance* desktop, QObject* parent) : QObject(parent), desktop_(desktop) {
    if (desktop_) {
        inputs_.desktop = desktop_->current();
        const QPointer<ThemeResolver> self(this);
        desktop_->setObserver([self] {
            if (self) self->resolve();
        });
    }
    resolved_ = resolveTheme(inputs_, currentUIScale());
    // Set before the refresh below, since widgets without a themed root read their tokens through
    // it.
    inForce = this;
    KitStyle::installForApplication();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        ThemeEnvironment::refresh(QApplication::allWidgets());
}

ThemeResolver::~ThemeResolver() {
    if (desktop_) desktop_->setObserver({});
    // A resolver made later may have taken over, and must stay in force.
    if (inForce == this) inForce = nullptr;
}

ThemeResolver* ThemeResolver::application() { return inForce; }

void ThemeResolver::setTheme(ThemePreference theme) {
    inputs_.theme = theme;
    resolve();
}

void ThemeResolver::resolve() {
    if (desktop_) inputs_.desktop = desktop_->current();
    const ResolvedTheme next = resolveTheme(inputs_, currentUIScale());
    // An input can change without effect, such as the desktop turning dark under a fixed theme
    // with otherwise equal results; comparing whole results would still see desktopIsDark differ.
    if (next == resolved_) return;
    resolved_ = next;
    if (inForce == this && qobject_cast<QApplication*>(QCoreApplication::instance()))
        ThemeEnvironment::refresh(QApplication::allWidgets());
    emit changed();
}

}  // namespace stackyard
