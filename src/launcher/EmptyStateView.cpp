#include "launcher/EmptyStateView.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "core/UIScale.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

EmptyStateView::EmptyStateView(QWidget* parent) : QWidget(parent) {}

namespace {

QFont titleFont() { return appQFont(false, FontWeight::medium, 12.5 * currentUIScale()); }
QFont bodyFont() { return appQFont(false, FontWeight::regular, 11 * currentUIScale()); }
QFont buttonFont() { return appQFont(false, FontWeight::semibold, 12 * currentUIScale()); }

}  // namespace

void EmptyStateView::setTexts(QString title, QString body, QString button, std::function<void()> action) {
    title_ = std::move(title);
    body_ = std::move(body);
    button_ = std::move(button);
    action_ = std::move(action);
    update();
}

EmptyStateView::Layout EmptyStateView::layout() const {
    const double scale = currentUIScale();
    const QRectF area = QRectF(rect()).adjusted(24, 0, -24, 0);
    Layout l;
    l.titleHeight = QFontMetricsF(titleFont()).height();
    l.bodyHeight = QFontMetricsF(bodyFont()).boundingRect(area, Qt::TextWordWrap | Qt::AlignHCenter, body_).height();
    const double buttonHeight = button_.isEmpty() ? 0 : 30 * scale + 8;
    l.top = area.center().y() - (l.titleHeight + 8 + l.bodyHeight + buttonHeight) / 2;
    if (!button_.isEmpty()) {
        const double w = QFontMetricsF(buttonFont()).horizontalAdvance(button_) + 28 * scale;
        l.button = QRectF(area.center().x() - w / 2, l.top + l.titleHeight + 8 + l.bodyHeight + 8, w, 30 * scale);
    }
    return l;
}

QRectF EmptyStateView::buttonRect() const { return layout().button; }

void EmptyStateView::mousePressEvent(QMouseEvent* event) {
    if (action_ && buttonRect().contains(event->position())) {
        event->accept();
        action_();
        return;
    }
    QWidget::mousePressEvent(event);
}

void EmptyStateView::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(24, 0, -24, 0);
    const Layout l = layout();
    double y = l.top;
    p.setFont(titleFont());
    p.setPen(toQColor(tokens.text()));
    p.drawText(QRectF(area.left(), y, area.width(), l.titleHeight), Qt::AlignHCenter, title_);
    y += l.titleHeight + 8;
    p.setFont(bodyFont());
    p.setPen(toQColor(tokens.muted()));
    p.drawText(QRectF(area.left(), y, area.width(), l.bodyHeight), Qt::TextWordWrap | Qt::AlignHCenter, body_);
    if (!button_.isEmpty()) {
        p.fillPath(capsulePath(l.button), toQColor(tokens.accent()));
        p.setFont(buttonFont());
        p.setPen(toQColor(tokens.accentText()));
        p.drawText(l.button, Qt::AlignCenter, button_);
    }
}

}  // namespace stackyard
