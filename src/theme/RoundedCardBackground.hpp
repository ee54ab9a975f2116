#pragma once
// The rounded card behind grouped controls, as a painter and as a container widget that
// spans the full width it is given and holds its content leading-aligned.
#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

class RoundedCardBackground : public KitWidget {
    Q_OBJECT
public:
    explicit RoundedCardBackground(QWidget* parent = nullptr);

    static void paint(QPainter& painter, const QRectF& rect, const Tokens& tokens);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace stackyard
