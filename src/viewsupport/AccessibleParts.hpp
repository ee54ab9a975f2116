#pragma once
// Screen-reader access to a widget that paints its controls itself (a bar of hints, a toggle
// drawn beside a menu title): each painted control is told as a child of the widget, with its
// role, name, value, description, state and rectangle, and a pressable one can be pressed from
// the screen reader as a click would.
#include <QAccessible>
#include <QRectF>
#include <QString>

#include <vector>

class QWidget;

namespace stackyard {

struct AccessiblePart {
    QAccessible::Role role = QAccessible::StaticText;
    QString name, value, description;
    QRectF rect;  // in the widget's coordinates
    bool enabled = true;
    bool pressable = false;
    bool checkable = false, checked = false;
    bool operator==(const AccessiblePart&) const = default;
};

// Mixed into the painting widget, which lists its parts as they stand now.
class AccessibleParts {
public:
    virtual ~AccessibleParts() = default;
    virtual std::vector<AccessiblePart> accessibleParts() const = 0;
    // A screen reader pressed the part at `index` (one that is pressable and enabled).
    virtual void pressAccessiblePart(int index) { (void)index; }

protected:
    // Called once by each such widget's constructor, before Qt asks for the widget's interface.
    static void enableAccessibleParts();
    // Tells a screen reader that `widget`'s parts changed (names, values, states or their number).
    static void accessiblePartsChanged(QWidget* widget);
};

}  // namespace stackyard
