#include "launcher/FeedbackToast.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

FeedbackToast::FeedbackToast(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FeedbackToast::show(const Feedback& feedback) {
    feedback_ = feedback;
    adjustSize();
    QWidget::show();
    update();
}

QSize FeedbackToast::sizeHint() const {
    const double scale = currentUIScale();
    const QFontMetricsF metrics(appQFont(false, FontWeight::medium, 12.5 * scale));
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(toQString(feedback_.message)) + 48 * scale)),
            static_cast<int>(std::ceil(34 * scale))};
}

void FeedbackToast::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.fillPath(capsulePath(r), toQColor(tokens.base()));
    p.setPen(QPen(toQColor(tokens.border()), 1));
    p.drawPath(capsulePath(r));
    const Color mark = feedback_.kind == Feedback::Kind::error ? tokens.dangerColor() : tokens.successColor();
    const double dot = 7 * scale;
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(mark));
    p.drawEllipse(QRectF(14 * scale, r.center().y() - dot / 2, dot, dot));
    p.setFont(appQFont(false, FontWeight::medium, 12.5 * scale));
    p.setPen(toQColor(tokens.text()));
    p.drawText(r.adjusted(28 * scale, 0, -14 * scale, 0), Qt::AlignVCenter | Qt::AlignLeft, toQString(feedback_.message));
}

}  // namespace stackyard
