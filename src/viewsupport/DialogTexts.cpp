/*
 * Builds a dialog's wrapping labels and, at each paint, colours them and fills the ground from the
 * theme's current tokens; the object name given at creation is what later picks out the title.
 */
#include "viewsupport/DialogTexts.hpp"

#include <QLabel>
#include <QPainter>

#include "core/UIScale.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

QLabel* dialogText(const std::string& text, FontWeight weight, double size, const char* objectName) {
    auto* label = new QLabel(QString::fromStdString(text));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(appQFont(false, weight, size * currentUIScale(), screenDpiY()));
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

void paintDialogGround(QWidget& dialog, QPainter& painter, const char* titleName) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(&dialog);
    // The search goes through nested widgets too, so labels inside a control added to the dialog
    // are muted as well.
    for (auto* label : dialog.findChildren<QLabel*>()) {
        setLabelColor(label, label->objectName() == QLatin1String(titleName) ? tokens.text() : tokens.muted());
    }
    painter.fillRect(dialog.rect(), toQColor(tokens.base()));
}

}  // namespace stackyard
