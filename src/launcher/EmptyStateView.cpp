#include "launcher/EmptyStateView.hpp"

#include <QPainter>

#include "core/UIScale.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

EmptyStateView::EmptyStateView(QWidget* parent) : QWidget(parent) {}

void EmptyStateView::setTexts(QString title, QString body, QString button) {
    title_ = std::move(title);
    body_ = std::move(body);
    button_ = std::move(button);
    update();
}

void EmptyStateView::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(24, 0, -24, 0);
    const QFont titleFont = appQFont(false, FontWeight::medium, 12.5 * scale);
    const QFont bodyFont = appQFont(false, FontWeight::regular, 11 * scale);
    const QRectF bodyBox = QFontMetricsF(bodyFont).boundingRect(area, Qt::TextWordWrap | Qt::AlignHCenter, body_);
    const double titleH = QFontMetricsF(titleFont).height();
    const double buttonH = button_.isEmpty() ? 0 : 30 * scale + 8;
    double y = area.center().y() - (titleH + 8 + bodyBox.height() + buttonH) / 2;
    p.setFont(titleFont);
    p.setPen(toQColor(tokens.text()));
    p.drawText(QRectF(area.left(), y, area.width(), titleH), Qt::AlignHCenter, title_);
    y += titleH + 8;
    p.setFont(bodyFont);
    p.setPen(toQColor(tokens.muted()));
    p.drawText(QRectF(area.left(), y, area.width(), bodyBox.height()), Qt::TextWordWrap | Qt::AlignHCenter, body_);
    y += bodyBox.height() + 8;
    if (!button_.isEmpty()) {
        const QFont buttonFont = appQFont(false, FontWeight::semibold, 12 * scale);
        const double w = QFontMetricsF(buttonFont).horizontalAdvance(button_) + 28 * scale;
        const QRectF button(area.center().x() - w / 2, y, w, 30 * scale);
        p.fillPath(capsulePath(button), toQColor(tokens.accent()));
        p.setFont(buttonFont);
        p.setPen(toQColor(tokens.accentText()));
        p.drawText(button, Qt::AlignCenter, button_);
    }
}

}  // namespace stackyard
