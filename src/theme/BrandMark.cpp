/*
 * Converts the folder outline into a Qt path and paints the brand mark with it. brandMarkLayout()
 * turns a side length into tile and folder rectangles, and paint() moves the painter so they land
 * in the middle of the target, then restores its state. The desktop icon takes another route: it
 * is loaded as an image and does not use this drawing.
 */
#include "theme/BrandMark.hpp"

#include <QPainter>

#include <cmath>

#include "theme/FolderMarkPath.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

QPainterPath folderMarkPainterPath(const QRectF& rect) {
    QPainterPath path;
    for (const PathElement& e : folderMarkPath({rect.x(), rect.y(), rect.width(), rect.height()})) {
        switch (e.kind) {
            case PathElement::Kind::moveTo: path.moveTo(e.point.x, e.point.y); break;
            case PathElement::Kind::lineTo: path.lineTo(e.point.x, e.point.y); break;
            case PathElement::Kind::arc:
                // Qt wants the circle's bounding box, not its centre: centre (10, 10) with radius
                // 4 becomes an 8 by 8 box at (6, 6). The angles pass through unchanged, so they
                // must be in degrees with positive sweeps counter-clockwise.
                path.arcTo(QRectF(e.center.x - e.radius, e.center.y - e.radius, 2 * e.radius, 2 * e.radius),
                           e.startAngle, e.sweep);
                break;
            case PathElement::Kind::close: path.closeSubpath(); break;
        }
    }
    return path;
}

QIcon brandMarkIcon() {
    ensureThemeResources();
    return QIcon::fromTheme(QStringLiteral("stackyard"), QIcon(QStringLiteral(":/brand/stackyard.svg")));
}

BrandMark::BrandMark(double side, QWidget* parent) : KitWidget(parent), side_(side) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize BrandMark::sizeHint() const {
    const int side = static_cast<int>(std::ceil(side_));
    return {side, side};
}

void BrandMark::paint(QPainter& painter, const QRectF& rect, const Tokens& tokens) {
    const BrandMarkLayout mark = brandMarkLayout(std::min(rect.width(), rect.height()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The layout is given a side but no position, so the painter moves instead and tile and folder
    // shift together.
    painter.translate(rect.center().x() - mark.tile.width / 2, rect.center().y() - mark.tile.height / 2);
    fillRoundedRect(painter, toQRectF(mark.tile), mark.cornerRadius, toQColor(tokens.accent()));
    painter.fillPath(folderMarkPainterPath(toQRectF(mark.folder)), toQColor(tokens.accentText()));
    painter.restore();
}

void BrandMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(0, 0, side_, side_).translated((width() - side_) / 2, (height() - side_) / 2), tokens());
}

}  // namespace stackyard
