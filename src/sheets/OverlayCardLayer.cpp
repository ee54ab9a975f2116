#include "sheets/OverlayCardLayer.hpp"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

#include "theme/QtTheme.hpp"
#include "theme/SoftShadow.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// The card's outline, laid over the card so that nothing the card draws covers it; clicks go
// through to the card.
class CardOutline : public QWidget {
public:
    explicit CardOutline(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        strokeRoundedRectInside(p, rect(), OverlayCardLayer::cornerRadius,
                                toQColor(ThemeEnvironment::tokensFor(this).border()), 1);
    }
};

}  // namespace

OverlayCardLayer::OverlayCardLayer(QWidget* content)
    : QWidget(content), outline_(new CardOutline(this)), fade_(new QVariantAnimation(this)) {
    setGeometry(content->rect());
    content->installEventFilter(this);
    fade_->setDuration(fadeMilliseconds);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect()))
            effect->setOpacity(value.toDouble());
    });
    connect(fade_, &QVariantAnimation::finished, this, [this] { fadeEnded(); });
    hide();
}

void OverlayCardLayer::fade(double to, bool animated) {
    // Only a layer on screen fades; one drawn off screen (or not yet shown) is simply there.
    const double from = isVisible() ? opacity() : 0;
    fade_->stop();
    if (!animated || !parentWidget()->isVisible()) {
        setGraphicsEffect(nullptr);
        return fadeEnded(to);
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!effect) setGraphicsEffect(effect = new QGraphicsOpacityEffect(this));
    effect->setOpacity(from);
    fade_->setStartValue(from);
    fade_->setEndValue(to);
    fade_->start();
}

double OverlayCardLayer::opacity() const {
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void OverlayCardLayer::fadeEnded(std::optional<double> to) {
    const double reached = to.value_or(fade_->endValue().toDouble());
    if (reached > 0) {
        setGraphicsEffect(nullptr);  // drawn directly again
        return;
    }
    if (leaving_) leaving_->deleteLater();
    leaving_ = nullptr;
    setGraphicsEffect(nullptr);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    hide();
}

void OverlayCardLayer::showCard(QWidget* card, bool animated) {
    if (leaving_) {
        leaving_->hide();
        leaving_->deleteLater();
        leaving_ = nullptr;
    }
    if (card_ && card_ != card) {
        card_->hide();
        card_->deleteLater();
    }
    const bool wasShown = isVisible() && card_;
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    card_ = card;
    card->setParent(this);
    card->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    placeCard();
    card->show();
    outline_->raise();
    outline_->show();
    if (!wasShown) fade(1, animated);
    show();
    raise();
}

void OverlayCardLayer::clear(bool animated) {
    if (!card_) return;
    // The card fades out with the dim; it takes no clicks meanwhile and is gone for the host.
    leaving_ = card_;
    card_ = nullptr;
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    fade(0, animated);
}

void OverlayCardLayer::placeCard() {
    QWidget* card = card_ ? card_.data() : leaving_.data();
    if (!card) return;
    QSize size = card->sizeHint().expandedTo(card->minimumSize()).boundedTo(card->maximumSize());
    size = size.boundedTo(QSize(std::max(width() - 16, 0), std::max(height() - 16, 0)));
    card->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    outline_->setGeometry(card->geometry());
    // The card's own children (a scroll bar, say) stay inside the rounded corners; the outline
    // covers the mask's stepped edge.
    QPainterPath corners;
    corners.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), cornerRadius, cornerRadius);
    card->setMask(QRegion(corners.toFillPolygon().toPolygon()));
    update();
}

void OverlayCardLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(std::lround(0.18 * 255))));
    const QWidget* shown = card_ ? card_.data() : leaving_.data();
    if (!shown) return;
    const QRectF card = QRectF(shown->geometry());
    SoftShadow::paint(p, card, cornerRadius, 28, 10, QColor(0, 0, 0, static_cast<int>(std::lround(0.25 * 255))));
    // The card's base: cards draw no background of their own, so their corners stay round.
    fillRoundedRect(p, card, cornerRadius, toQColor(ThemeEnvironment::tokensFor(this).base()));
}

void OverlayCardLayer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (card_ && card_->geometry().contains(event->position().toPoint())) return;
    if (onBackdropClick) onBackdropClick();
}

// A press on the backdrop closes the layer at once, so a double click whose second press lands
// on it is the one that opened it (a double click on a row's folder chip): it stays open.
void OverlayCardLayer::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

bool OverlayCardLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeCard();
    }
    if (watched == card_ && event->type() == QEvent::LayoutRequest) placeCard();
    return QWidget::eventFilter(watched, event);
}

}  // namespace stackyard
