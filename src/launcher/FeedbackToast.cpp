/*
 * Shows a short message in a capsule that fades in and out. `present` stores the message and sizes
 * the widget, `dismiss` starts the way back, and both go through `animateTo`, which moves
 * `progress_` towards `target_`. `setProgress` is where each step lands: it decides visibility,
 * tells the listener and repaints with the progress as opacity. `present` sets no time limit, so
 * the toast stays until `dismiss` is called.
 */
#include "launcher/FeedbackToast.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/DisplayText.hpp"
#include "core/UIScale.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SoftShadow.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// These stay fixed at every UI scale; only the message font grows with it.
constexpr double symbolSide = 12, toastSpacing = 7, toastHorizontalInset = 14, toastVerticalInset = 8;
constexpr double shadowRadius = 14, shadowOffset = 4;

// Room for a sentence around a name of the usual length.
constexpr std::size_t maxMessageCharacters = 240;

QFont messageFont() { return appQFont(false, FontWeight::medium, 12 * currentUIScale()); }

}  // namespace

FeedbackToast::FeedbackToast(QWidget* parent) : QWidget(parent) {
    // Clicks go to whatever lies beneath, also in the transparent room around the capsule.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animation_.setEasingCurve(QEasingCurve::OutQuad);
    animation_.setDuration(durationMilliseconds);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgress(value.toDouble()); });
    connect(&animation_, &QVariantAnimation::finished, this, [this] { setProgress(target_); });
    hide();
}

// The shadow is shifted down, so the bottom needs more room: 16 on the other sides, 14 + 4 + 2 =
// 20 below.
QMargins FeedbackToast::shadowMargins() {
    const int side = static_cast<int>(shadowRadius + 2);
    return {side, side, side, static_cast<int>(shadowRadius + shadowOffset + 2)};
}

QRectF FeedbackToast::capsuleRect() const { return QRectF(rect()).marginsRemoved(shadowMargins().toMarginsF()); }

// A message 100 wide and 15 high needs 14 * 2 + 12 + 7 + 100 = 147 by 8 * 2 + 15 = 31, and with
// the margins 179 by 67. Fractions are rounded up so that the text is not cut.
QSize FeedbackToast::sizeHint() const {
    const QFontMetricsF metrics(messageFont());
    const double width =
        toastHorizontalInset * 2 + symbolSide + toastSpacing + metrics.horizontalAdvance(toQString(feedback_.message));
    const double height = toastVerticalInset * 2 + std::max(symbolSide, metrics.height());
    const QMargins margins = shadowMargins();
    return {static_cast<int>(std::ceil(width)) + margins.left() + margins.right(),
            static_cast<int>(std::ceil(height)) + margins.top() + margins.bottom()};
}

void FeedbackToast::present(const Feedback& feedback, bool animated) {
    feedback_ = feedback;
    // A message names folders and locations: shown bounded like every stored name.
    feedback_.message = displayText(feedback.message, TextUse::label, maxMessageCharacters);
    // Comes after the message is bounded, because `sizeHint` measures the stored text. The repaint
    // is asked for separately, as `animateTo` may return without doing anything.
    adjustSize();
    update();
    animateTo(1, animated);
}

void FeedbackToast::dismiss(bool animated) { animateTo(0, animated); }

void FeedbackToast::animateTo(double target, bool animated) {
    // Already there or on the way: a second message during the fade-in changes the text without
    // restarting the fade.
    if (target_ == target && (progress_ == target || animation_.state() == QAbstractAnimation::Running)) return;
    target_ = target;
    animation_.stop();
    if (!animated) {
        setProgress(target);
        return;
    }
    if (target > 0) show();
    // Starts from where the last fade stopped, so a dismissal at 0.4 fades from 0.4 instead of
    // jumping to full opacity first.
    animation_.setStartValue(progress_);
    animation_.setEndValue(target);
    animation_.start();
}

void FeedbackToast::setProgress(double progress) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    // The target keeps the toast visible at the start of a fade-in, when the progress is still 0.
    // On the way out it hides only on reaching 0.
    setVisible(progress_ > 0 || target_ > 0);
    if (onProgress_) onProgress_();
    update();
}

void FeedbackToast::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(progress_);
    const QRectF capsule = capsuleRect();
    const double radius = capsule.height() / 2;
    SoftShadow::paint(p, capsule, radius, shadowRadius, shadowOffset, QColor(0, 0, 0, static_cast<int>(0.18 * 255)));
    p.fillPath(capsulePath(capsule), toQColor(tokens.surface()));
    p.setPen(QPen(toQColor(tokens.border()), 1));
    // Half a pixel inwards, so that the 1-wide line lies wholly inside the capsule's edge.
    p.drawPath(capsulePath(capsule.adjusted(0.5, 0.5, -0.5, -0.5)));

    const bool error = feedback_.kind == Feedback::Kind::error;
    const QRectF symbol(capsule.left() + toastHorizontalInset, capsule.center().y() - symbolSide / 2, symbolSide,
                        symbolSide);
    SymbolImages::paint(p, symbol, error ? "exclamationmark.triangle.fill" : "checkmark.circle.fill", symbolSide,
                        toQColor(error ? tokens.dangerColor() : tokens.successColor()), FontWeight::semibold);
    p.setFont(messageFont());
    p.setPen(toQColor(tokens.text()));
    // What remains is the width `sizeHint` gave the text: 147 - 14 - 26 - 7 = 100 in the example
    // there. A change to the spacing has to be made in both places.
    p.drawText(QRectF(symbol.right() + toastSpacing, capsule.top(),
                      capsule.right() - toastHorizontalInset - symbol.right() - toastSpacing, capsule.height()),
               Qt::AlignVCenter | Qt::AlignLeft, toQString(feedback_.message));
}

}  // namespace stackyard
