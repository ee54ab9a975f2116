/*
 * Keeps a widget's ground transparent and its size at the size hint, and repaints it as the
 * pointer enters or leaves.
 */
#include "theme/KitWidget.hpp"

#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

KitWidget::KitWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Asked for at each call, with no copy kept here.
const Tokens& KitWidget::tokens() const { return ThemeEnvironment::tokensFor(this); }

void KitWidget::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QWidget::enterEvent(event);
}

void KitWidget::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QWidget::leaveEvent(event);
}

double KitWidget::dpiY() const { return logicalDpiY(); }

}  // namespace stackyard
