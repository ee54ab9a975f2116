/*
 * Presents the painted controls of a widget to Qt's accessibility layer as children of that
 * widget. The factory recognises a widget that mixes in AccessibleParts and gives it a group
 * interface, which creates one child interface per index on demand. A child stores just its index
 * and asks the widget for the current list whenever it is questioned, so it follows changes
 * without being rebuilt. A press travels the other way, from doAction to the widget's
 * pressAccessiblePart with the same index.
 */
#include "viewsupport/AccessibleParts.hpp"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace stackyard {

namespace {

// The part at one index of its widget, read afresh on every question.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PartAccessible(QWidget* widget, const AccessibleParts* parts, int index)
        : widget_(widget), parts_(parts), index_(index) {}

    bool isValid() const override { return current().has_value(); }
    // A painted part has no QObject of its own; assistive tools reach it through parent() and the
    // index.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        const auto part = current();
        if (!part) return {};
        switch (kind) {
            case QAccessible::Name: return part->name;
            case QAccessible::Value: return part->value;
            case QAccessible::Description: return part->description;
            default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const auto part = current();
        if (!part) return {};
        // Rounds outward so that the whole painted part is covered: a span from x 10.4 to 20.2
        // becomes 10 to 21.
        const QRect local = part->rect.toAlignedRect();
        return QRect(widget_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override {
        const auto part = current();
        return part ? part->role : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const auto part = current();
        if (!part) return state;
        state.disabled = !part->enabled;
        // current() gives a part only while the widget exists, so widget_ needs no test of its own
        // here. Visibility is the widget's, as parts carry none.
        state.invisible = !widget_->isVisible();
        state.checkable = part->checkable;
        state.checked = part->checkable && part->checked;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // With two base classes the action interface can sit at another address than the object,
        // so the cast must come before the conversion to void*.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override {
        const auto part = current();
        if (!part || !part->pressable || !part->enabled) return {};
        return {part->checkable ? toggleAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        // Checks against the actions offered at this moment, so a part that has since been
        // disabled or removed is not pressed. The const_cast is needed because the list is held as
        // const while pressing changes the widget.
        if (actionNames().contains(name)) const_cast<AccessibleParts*>(parts_)->pressAccessiblePart(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::optional<AccessiblePart> current() const {
        // parts_ is a plain pointer into the same object as widget_, so this test must come first:
        // once the widget is deleted, only the QPointer turns null.
        if (!widget_) return std::nullopt;
        auto parts = parts_->accessibleParts();
        if (index_ >= static_cast<int>(parts.size())) return std::nullopt;
        return std::move(parts[static_cast<std::size_t>(index_)]);
    }

    QPointer<QWidget> widget_;
    const AccessibleParts* parts_;
    int index_;
};

// The widget as a group of its parts. Their interfaces are made as they are first asked for
// and kept while the widget's interface lives; one past the parts of the moment is invalid.
class PartsWidgetAccessible : public QAccessibleWidget {
public:
    PartsWidgetAccessible(QWidget* widget, const AccessibleParts* parts)
        : QAccessibleWidget(widget, QAccessible::Grouping), parts_(parts) {}
    ~PartsWidgetAccessible() override {
        // At exit the cache may have gone through the parts already.
        for (const auto id : ids_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return static_cast<int>(parts_->accessibleParts().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Fills the gap in order, so that a position in ids_ equals the part's index: asking for
        // index 3 first creates 0 to 3. When the parts become fewer the surplus ids stay, and
        // serve again if the number grows.
        while (static_cast<int>(ids_.size()) <= index)
            ids_.push_back(QAccessible::registerAccessibleInterface(
                new PartAccessible(widget(), parts_, static_cast<int>(ids_.size()))));
        return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (QAccessible::accessibleInterface(ids_[i]) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Where parts overlap, the one listed first wins. The point and the rectangles are both in
        // screen coordinates.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* part = child(i); part && part->rect().contains(x, y)) return part;
        return nullptr;
    }

private:
    const AccessibleParts* parts_;
    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* partsFactory(const QString&, QObject* object) {
    // Returning null lets Qt try its other factories. The widget test also makes the static_cast
    // below valid.
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (const auto* parts = dynamic_cast<const AccessibleParts*>(widget))
        return new PartsWidgetAccessible(widget, parts);
    return nullptr;
}

}  // namespace

void AccessibleParts::enableAccessibleParts() {
    // The static's initialiser runs once per process, so the factory is installed a single time
    // however many widgets call this.
    static const bool installed = [] {
        QAccessible::installFactory(partsFactory);
        return true;
    }();
    (void)installed;
}

void AccessibleParts::accessiblePartsChanged(QWidget* widget) {
    if (!QAccessible::isActive() || !widget) return;
    // One event on the widget stands for whatever changed in its parts; the new values are read
    // when they are next asked for.
    QAccessibleEvent changed(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace stackyard
