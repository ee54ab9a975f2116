#pragma once
// The texts a person reads that still name the Mac's own things (Mac, macOS, the Dock, the menu
// bar, Finder) or show its key signs (⌘ ⌥ ⌃): Linux words stand in for every one of them.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include <string>
#include <vector>

namespace stackyard::test {

inline bool speaksMac(const QString& text) {
    static const QRegularExpression mac(QString::fromUtf8("\\bMac\\b|macOS|\\bDock\\b|menu bar|Finder|[⌘⌥⌃]"));
    return mac.match(text).hasMatch();
}
inline bool speaksMac(const std::string& text) { return speaksMac(QString::fromStdString(text)); }

// The texts of `root` and every widget in it that speak Mac: what labels and buttons show, the
// placeholders, tooltips and what screen readers are told.
inline std::vector<std::string> macTextsIn(const QWidget& root) {
    std::vector<std::string> found;
    const auto check = [&](const QString& text) {
        if (speaksMac(text)) found.push_back(text.toStdString());
    };
    QList<const QWidget*> widgets{&root};
    for (const QWidget* child : root.findChildren<const QWidget*>()) widgets.push_back(child);
    for (const QWidget* widget : widgets) {
        check(widget->windowTitle());
        check(widget->toolTip());
        check(widget->accessibleName());
        check(widget->accessibleDescription());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) check(label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) check(button->text());
        if (const auto* field = qobject_cast<const QLineEdit*>(widget)) check(field->placeholderText());
    }
    return found;
}

}  // namespace stackyard::test
