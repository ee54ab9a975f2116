#include "sheets/OverlayCardLayer.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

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

OverlayCardLayer::OverlayCardLayer(QWidget* content) : QWidget(content), outline_(new CardOutline(this)) {
    setGeometry(content->rect());
    content->installEventFilter(this);
    hide();
}

void OverlayCardLayer::showCard(QWidget* card) {
    if (card_ && card_ != card) {
        card_->hide();
        card_->deleteLater();
    }
    card_ = card;
    card->setParent(this);
    card->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    placeCard();
    card->show();
    outline_->raise();
    outline_->show();
    show();
    raise();
}

void OverlayCardLayer::clear() {
    if (card_) {
        card_->hide();
        card_->deleteLater();
    }
    card_ = nullptr;
    hide();
}

void OverlayCardLayer::placeCard() {
    if (!card_) return;
    QSize size = card_->sizeHint().expandedTo(card_->minimumSize()).boundedTo(card_->maximumSize());
    size = size.boundedTo(QSize(std::max(width() - 16, 0), std::max(height() - 16, 0)));
    card_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    outline_->setGeometry(card_->geometry());
    // The card's own children (a scroll bar, say) stay inside the rounded corners; the outline
    // covers the mask's stepped edge.
    QPainterPath corners;
    corners.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), cornerRadius, cornerRadius);
    card_->setMask(QRegion(corners.toFillPolygon().toPolygon()));
    update();
}

void OverlayCardLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(0.18 * 255 + 0.5)));
    if (!card_) return;
    const QRectF card = QRectF(card_->geometry());
    SoftShadow::paint(p, card, cornerRadius, 28, 10, QColor(0, 0, 0, static_cast<int>(0.25 * 255 + 0.5)));
    // The card's base: cards draw no background of their own, so their corners stay round.
    fillRoundedRect(p, card, cornerRadius, toQColor(ThemeEnvironment::tokensFor(this).base()));
}

void OverlayCardLayer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (card_ && card_->geometry().contains(event->position().toPoint())) return;
    if (onBackdropClick) onBackdropClick();
}

bool OverlayCardLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeCard();
    }
    if (watched == card_ && event->type() == QEvent::LayoutRequest) placeCard();
    return QWidget::eventFilter(watched, event);
}

}  // namespace stackyard
