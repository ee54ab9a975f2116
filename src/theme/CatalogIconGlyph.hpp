#pragma once
// The glyph of a catalogue icon: its own image for the two asset icons, else its symbol,
// else the fallback symbol, in the foreground colour it is given.
#include <QColor>
#include <QRectF>

#include <optional>
#include <string>
#include <string_view>

#include "theme/AppFonts.hpp"

class QPainter;

namespace stackyard::CatalogIconGlyph {

// The image name drawn for `iconID` (an asset or symbol name).
std::string imageName(const std::optional<std::string>& iconID, std::string_view fallbackSymbol);
// Draws it `size` pixels square, centred in `rect`, a symbol at `weight`.
void paint(QPainter& painter, const QRectF& rect, const std::optional<std::string>& iconID,
           std::string_view fallbackSymbol, double size, const QColor& color, FontWeight weight = FontWeight::regular);

}  // namespace stackyard::CatalogIconGlyph
