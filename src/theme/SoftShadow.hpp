#pragma once
// Soft shadows behind rounded shapes, painted from a blurred image made once per shape size,
// radius, blur and pixel ratio, then tinted with the shadow's colour.
#include <QColor>
#include <QRectF>

class QPainter;

namespace stackyard::SoftShadow {

// Paints the shadow of a rounded rectangle `rect` (corner radius `radius`), blurred by
// `blurRadius` and moved by `offsetY`, in `color`.
void paint(QPainter& painter, const QRectF& rect, double radius, double blurRadius, double offsetY,
           const QColor& color);

}  // namespace stackyard::SoftShadow
