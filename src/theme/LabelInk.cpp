#include "theme/LabelInk.hpp"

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

void setLabelColor(QWidget* label, const QColor& color) {
    // A colour the label only inherits is set all the same: it must stay when the label moves
    // into a window of another palette.
    if (label->testAttribute(Qt::WA_SetPalette) && label->palette().color(QPalette::WindowText) == color) return;
    // The text is drawn in WindowText wherever the label lies: inside a button it would take the
    // button's ButtonText instead.
    label->setForegroundRole(QPalette::WindowText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void setLabelColor(QWidget* label, const Color& color) { setLabelColor(label, toQColor(color)); }

QLabel* withInk(QLabel* label, LabelInk ink) {
    label->setProperty(inkProperty, static_cast<int>(ink));
    return label;
}

void applyLabelInks(QWidget* root, const Tokens& tokens) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        const QVariant ink = label->property(inkProperty);
        if (ink.isValid()) setLabelColor(label, colorOf(static_cast<LabelInk>(ink.toInt()), tokens));
    }
}

}  // namespace stackyard
