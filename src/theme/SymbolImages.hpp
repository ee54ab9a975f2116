#pragma once
// Draws the symbols the app names (and its own two asset images) as single-colour images:
// the SVG of the symbol table in the style of the weight asked, rendered at the size asked,
// tinted, and kept per name, style, pixel size and colour so repainting a list does not
// render again.
#include <QColor>
#include <QImage>
#include <QRectF>

#include <string_view>

#include "theme/AppFonts.hpp"

class QPainter;

namespace stackyard {

namespace SymbolImages {

// Whether `name` has an image (a symbol of the table or an asset).
bool has(std::string_view name);
// The tinted image of `name` at `weight`, `side` logical pixels square at `devicePixelRatio`;
// a null image for an unknown name.
QImage image(std::string_view name, double side, const QColor& color, double devicePixelRatio = 1,
             FontWeight weight = FontWeight::regular);
// Draws `name` at `weight`, `side` pixels square, centred in `rect`. Returns false for an
// unknown name.
bool paint(QPainter& painter, const QRectF& rect, std::string_view name, double side, const QColor& color,
           FontWeight weight = FontWeight::regular);
// How many images were rendered (not found in the cache) so far.
int renderCount();

}  // namespace SymbolImages

}  // namespace stackyard
