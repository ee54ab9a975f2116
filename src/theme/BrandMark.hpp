#pragma once
// The app's folder outline as a painter path, and the brand mark: that folder in `accentText`
// on a rounded `accent` tile. The mark's side is used as given, not scaled.
#include <QPainterPath>

#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

QPainterPath folderMarkPainterPath(const QRectF& rect);

class BrandMark : public KitWidget {
    Q_OBJECT
public:
    explicit BrandMark(double side, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    static void paint(QPainter& painter, const QRectF& rect, const Tokens& tokens);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double side_;
};

}  // namespace stackyard
