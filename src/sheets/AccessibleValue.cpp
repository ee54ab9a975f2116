#include "sheets/AccessibleValue.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace stackyard {

namespace {

constexpr const char* valueProperty = "stackyardAccessibleValue";

class ValuedWidgetAccessible : public QAccessibleWidget {
public:
    explicit ValuedWidgetAccessible(QWidget* widget) : QAccessibleWidget(widget) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return accessibleValue(widget());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* valuedWidgetFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType() || !object->property(valueProperty).isValid()) return nullptr;
    return new ValuedWidgetAccessible(static_cast<QWidget*>(object));
}

}  // namespace

void setAccessibleValue(QWidget* widget, const QString& value) {
    static const bool installed = [] {
        QAccessible::installFactory(valuedWidgetFactory);
        return true;
    }();
    (void)installed;
    if (widget->property(valueProperty).toString() == value && widget->property(valueProperty).isValid()) return;
    widget->setProperty(valueProperty, value);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(widget, value);
        QAccessible::updateAccessibility(&changed);
    }
}

QString accessibleValue(const QWidget* widget) { return widget->property(valueProperty).toString(); }

}  // namespace stackyard
