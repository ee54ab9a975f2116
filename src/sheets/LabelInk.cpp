/*
 * Keeps a label's palette choice on the label itself as a dynamic property and turns it into a
 * text colour later, when tokens are at hand. Marking alone changes no colour.
 */
#include "sheets/LabelInk.hpp"

#include <QLabel>
#include <QVariant>

#include "theme/QtTheme.hpp"

namespace stackyard {

namespace {

constexpr const char* inkProperty = "stackyardInk";

Color colorOf(LabelInk ink, const Tokens& tokens) {
    switch (ink) {
        case LabelInk::text: return tokens.text();
        case LabelInk::muted: return tokens.muted();
        case LabelInk::faint: return tokens.faint();
        case LabelInk::accentSoftText: return tokens.accentSoftText();
    }
    return tokens.text();
}

}  // namespace

QLabel* withInk(QLabel* label, LabelInk ink) {
    label->setProperty(inkProperty, static_cast<int>(ink));
    return label;
}

void applyLabelInks(QWidget* root, const Tokens& tokens) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        const QVariant ink = label->property(inkProperty);
        // A label that was never marked gives an invalid variant and keeps the palette it has. The
        // first ink, stored as 0, still counts as valid.
        if (!ink.isValid()) continue;
        const QColor color = toQColor(colorOf(static_cast<LabelInk>(ink.toInt()), tokens));
        if (label->palette().color(QPalette::WindowText) == color) continue;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}

}  // namespace stackyard
