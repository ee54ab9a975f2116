#pragma once
// What the labels, buttons and tooltips of a view show a person, as characters. Qt reads a
// label's text as markup when the label says so, or (its default) when the text looks like
// markup, and a tooltip whenever it looks like markup: a name such as "<h1>SPOOF" would then
// show as a heading "SPOOF". Tests give names like that and look for them here, character for
// character.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QWidget>

#include <vector>

namespace stackyard::test {

// The characters a text shows in a place that reads it as `format`. Never used on markup
// naming images: laying it out would load them.
inline QString shownCharacters(const QString& text, Qt::TextFormat format) {
    const bool markup = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!markup) return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Everything `root` and the widgets in it show as text: labels, buttons, fields and tooltips.
inline std::vector<QString> shownTexts(const QWidget& root) {
    std::vector<QString> shown;
    QList<const QWidget*> widgets{&root};
    for (const QWidget* child : root.findChildren<const QWidget*>()) widgets.push_back(child);
    for (const QWidget* widget : widgets) {
        if (!widget->toolTip().isEmpty()) shown.push_back(shownCharacters(widget->toolTip(), Qt::AutoText));
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            shown.push_back(shownCharacters(label->text(), label->textFormat()));
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) shown.push_back(button->text());
        if (const auto* field = qobject_cast<const QLineEdit*>(widget)) shown.push_back(field->text());
    }
    return shown;
}

// Whether some text of the view shows `text` as its characters.
inline bool showsCharacters(const QWidget& root, const QString& text) {
    for (const QString& shown : shownTexts(root))
        if (shown.contains(text)) return true;
    return false;
}

}  // namespace stackyard::test
