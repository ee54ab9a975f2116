#pragma once
// A spoken value for widgets that show one (the location strip's current location, say): Qt
// Widgets carry a name and a description of the caller's choosing but no value. A widget given
// a value here speaks it as its value, keeping its name and description for the label and
// the hint.
#include <QString>

class QWidget;

namespace stackyard {

// Call from the widget's constructor, before assistive technology first asks for the widget,
// and again whenever the value changes.
void setAccessibleValue(QWidget* widget, const QString& value);
QString accessibleValue(const QWidget* widget);

}  // namespace stackyard
