#pragma once
// A card laid over the whole launcher content rather than a sheet: black at 0.18 over
// everything, the card centred on it on the base colour in a rounded rectangle of radius 14
// outlined in the border colour (cards draw no background of their own), with a soft shadow (black at 0.25, blurred 28,
// moved 10 down). A click on the dim beside the card calls `onBackdropClick`. The layer fades in when a card comes and
// out when it goes, unless the caller asks for no motion (the desktop asks for less): then it is simply there or gone.
// The command palette and the icon picker over the launcher are shown this way.
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

#include <functional>
#include <optional>

namespace stackyard {

class OverlayCardLayer : public QWidget {
    Q_OBJECT
public:
    // A hidden layer over `content`, which it follows in size.
    explicit OverlayCardLayer(QWidget* content);

    // Shows `card` (the layer takes it over, replacing an earlier one) and raises the layer;
    // `animated`: fading in when no card was shown.
    void showCard(QWidget* card, bool animated);
    // Hides the layer (after its fade when `animated`); the card is deleted then and no longer
    // counts as shown.
    void clear(bool animated);
    QWidget* card() const { return card_; }
    // Places the card again after its size hint changed.
    void placeCard();

    std::function<void()> onBackdropClick;

    static constexpr double cornerRadius = 14;
    static constexpr int fadeMilliseconds = 150;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fade(double to, bool animated);
    void fadeEnded(std::optional<double> to = std::nullopt);
    double opacity() const;

    QPointer<QWidget> card_;
    QPointer<QWidget> leaving_;  // the card fading out
    QWidget* outline_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
};

}  // namespace stackyard
