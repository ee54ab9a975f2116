#pragma once
// Draws a list row's chrome by its treatment: the fill and shadow behind the content, the
// outline and the leading bar over it. The rows' delegates call both halves around their
// content.
#include <QRectF>

#include "theme/RowChromeStyle.hpp"

class QPainter;

namespace stackyard::RowChrome {

void paintBehind(QPainter& painter, const QRectF& row, const Tokens& tokens, RowTreatment treatment, double radius);
void paintOver(QPainter& painter, const QRectF& row, const Tokens& tokens, RowTreatment treatment, double radius,
               double scale);

}  // namespace stackyard::RowChrome
