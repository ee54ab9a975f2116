/*
 * Attaches tokens to a root widget as a child object and finds them again by walking up from any
 * widget below. New tokens are stored first and then announced by a refresh, because views read
 * them back through tokensFor while they handle the event.
 */
#include "theme/ThemeEnvironment.hpp"

#include <QCoreApplication>

#include "theme/ThemeResolver.hpp"
#include "theme/WindowLook.hpp"

namespace stackyard {

ThemeEnvironment::ThemeEnvironment(QWidget* root, const Tokens& tokens) : QObject(root), root_(root), tokens_(tokens) {}

ThemeEnvironment* ThemeEnvironment::install(QWidget* root, const Tokens& tokens) {
    // Direct children only: an environment deeper down belongs to a nested root and must not be
    // taken for this one's.
    auto* environment = root->findChild<ThemeEnvironment*>(QString(), Qt::FindDirectChildrenOnly);
    if (!environment) {
        environment = new ThemeEnvironment(root, tokens);
        // The constructor only stores the tokens, so the first install refreshes here;
        // tokensChanged is not emitted for it.
        environment->refresh();
    } else {
        environment->setTokens(tokens);
    }
    return environment;
}

const Tokens& ThemeEnvironment::tokensFor(const QWidget* widget) {
    // Starts at the widget itself, so a root finds its own environment, and the nearest one wins
    // over those further up.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto* environment = w->findChild<ThemeEnvironment*>(QString(), Qt::FindDirectChildrenOnly))
            return environment->tokens_;
    }
    if (const ThemeResolver* resolver = ThemeResolver::application()) return resolver->tokens();
    return defaultTokens();
}

QEvent::Type ThemeEnvironment::changeEventType() {
    // Registered once, on first use; another registration would give a different number that
    // handlers would not recognise.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void ThemeEnvironment::refresh(const QList<QWidget*>& widgets) {
    // A view may rebuild itself on the event, deleting widgets further down the list.
    QList<QPointer<QWidget>> all;
    all.reserve(widgets.size());
    for (QWidget* widget : widgets) all.append(widget);
    // Windows take their look before any event goes out, so handlers already see it.
    for (const auto& widget : all)
        if (widget && widget->isWindow()) applyWindowLook(widget);
    for (const auto& widget : all) {
        if (!widget) continue;
        QEvent changed(changeEventType());
        QCoreApplication::sendEvent(widget, &changed);
    }
    // A separate pass, so layout and repainting are asked for only after every handler has rebuilt
    // what it keeps.
    for (const auto& widget : all) {
        if (!widget) continue;
        widget->updateGeometry();
        widget->update();
    }
}

void ThemeEnvironment::setTokens(const Tokens& tokens) {
    const bool changed = tokens != tokens_;
    tokens_ = tokens;
    if (!changed) return;
    refresh();
    emit tokensChanged();
}

void ThemeEnvironment::refresh() {
    if (!root_) return;
    QList<QWidget*> widgets{root_};
    widgets.append(root_->findChildren<QWidget*>());
    refresh(widgets);
}

}  // namespace stackyard
