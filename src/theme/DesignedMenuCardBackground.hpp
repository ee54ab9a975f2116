#pragma once
// The card behind a designed menu: a rounded `surface` card with a `border` outline and a
// soft drop shadow, stronger in dark themes.
#include <QRectF>

#include "theme/Tokens.hpp"

class QPainter;

namespace stackyard::DesignedMenuCardBackground {

inline constexpr double cornerRadius = 12, shadowBlur = 22, shadowOffsetY = 8;

void paint(QPainter& painter, const QRectF& card, const Tokens& tokens);

}  // namespace stackyard::DesignedMenuCardBackground
