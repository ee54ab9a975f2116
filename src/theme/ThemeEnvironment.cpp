#include "theme/ThemeEnvironment.hpp"

#include <QEvent>

namespace stackyard {

ThemeEnvironment::ThemeEnvironment(QWidget* root, const Tokens& tokens) : QObject(root), root_(root), tokens_(tokens) {}

ThemeEnvironment* ThemeEnvironment::install(QWidget* root, const Tokens& tokens) {
    auto* environment = root->findChild<ThemeEnvironment*>(QString(), Qt::FindDirectChildrenOnly);
    if (!environment) {
        environment = new ThemeEnvironment(root, tokens);
        environment->refresh();
    } else {
        environment->setTokens(tokens);
    }
    return environment;
}

const Tokens& ThemeEnvironment::tokensFor(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto* environment = w->findChild<ThemeEnvironment*>(QString(), Qt::FindDirectChildrenOnly))
            return environment->tokens_;
    }
    return defaultTokens();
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
    const auto widgets = root_->findChildren<QWidget*>();
    for (QWidget* widget : widgets) widget->updateGeometry();
    root_->updateGeometry();
    root_->update();
    for (QWidget* widget : widgets) widget->update();
}

}  // namespace stackyard
