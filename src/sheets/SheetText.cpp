#include "sheets/SheetText.hpp"

#include <QLabel>
#include <QPalette>

#include "core/UIScale.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

QLabel* textLabel(const QString& text, bool mono, FontWeight weight, double size, const Color& color) {
    auto* label = new QLabel(text);
    label->setFont(appQFont(mono, weight, size * currentUIScale(), screenDpiY()));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    label->setPalette(palette);
    return label;
}

}  // namespace stackyard
