#pragma once
// The frame of the tour's inert miniatures of the launcher and of the New Project sheet: a
// rounded `base` card with a `border` outline and a soft shadow below it. The widget keeps a
// margin for the shadow around the card; subclasses lay out and paint inside `card()`.
// Nothing in a miniature takes clicks, the keyboard focus or the pointer's hover.
#include <QWidget>

#include "theme/Tokens.hpp"

namespace stackyard {

// Makes `widget` a demonstration for assistive technology: one picture with its accessible
// name, whose parts are not elements of their own. Call first in the widget's constructor,
// before anything asks about it.
void makeTourDemonstration(QWidget* widget);

class TourMiniWindow : public QWidget {
    Q_OBJECT
public:
    // The card's side margins for the shadow, and above and below it.
    static constexpr double shadowSide = 14, shadowTop = 9, shadowBottom = 19;

    explicit TourMiniWindow(QWidget* parent = nullptr);

    QRectF card() const;
    const Tokens& tokens() const;
    // Makes the widget and everything in it inert: no clicks, no focus, no hover.
    void makeInert();

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void paintContent(QPainter& painter, const QRectF& card, const Tokens& tokens) = 0;
};

}  // namespace stackyard
