/*
 * Keeps a widget's spoken value in a dynamic property and hands it to assistive technology through
 * an accessible interface of its own. The first setAccessibleValue() call installs the factory
 * that builds these interfaces; each later query reads the property afresh, so the interface holds
 * no copy that could go stale.
 */
#include "sheets/AccessibleValue.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace stackyard {

namespace {

constexpr const char* valueProperty = "stackyardAccessibleValue";

// A button keeps what the toolkit would tell of it: its role (a check box when checkable),
// its checked state and its press or toggle action.
QAccessible::Role roleOf(QWidget* widget) {
    if (const auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    return QAccessible::Client;
}

class ValuedWidgetAccessible : public QAccessibleWidget {
public:
    explicit ValuedWidgetAccessible(QWidget* widget) : QAccessibleWidget(widget, roleOf(widget)) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return accessibleValue(widget());
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const auto* button = this->button(); button && button->isCheckable()) {
            state.checkable = true;
            state.checked = button->isChecked();
        }
        return state;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // The press or toggle action goes first, ahead of the general widget actions; a disabled
        // button offers neither.
        if (const auto* button = this->button(); button && button->isEnabled())
            names.prepend(button->isCheckable() ? toggleAction() : pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        // Either name works on any enabled button. click() takes the same path as a mouse click,
        // so nextCheckState() and the clicked signal run too.
        if (auto* button = this->button();
            button && button->isEnabled() && (name == pressAction() || name == toggleAction()))
            return button->click();
        QAccessibleWidget::doAction(name);
    }

private:
    QAbstractButton* button() const { return qobject_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* valuedWidgetFactory(const QString&, QObject* object) {
    // Returning null leaves the object to Qt's other factories, so widgets without a value keep
    // their usual interface. The widget check also makes the cast below valid.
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
    // A property that was never set also reads as an empty string, so the validity check is what
    // lets a first, empty value be stored.
    if (widget->property(valueProperty).toString() == value && widget->property(valueProperty).isValid()) return;
    widget->setProperty(valueProperty, value);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(widget, value);
        QAccessible::updateAccessibility(&changed);
    }
}

QString accessibleValue(const QWidget* widget) { return widget->property(valueProperty).toString(); }

}  // namespace stackyard
