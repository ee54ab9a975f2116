#pragma once
// The app's folder outline as a painter path, and the brand mark: that folder in `accentText`
// on a rounded `accent` tile. The mark's side is used as given, not scaled. And the app's icon
// for the desktop (the tray).
#include <QIcon>
#include <QPainterPath>

#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

QPainterPath folderMarkPainterPath(const QRectF& rect);

// The app's icon as the desktop shows it: the icon theme's "stackyard" where one is installed,
// else the same picture carried in the app, so it never shows a blank square.
QIcon brandMarkIcon();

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
