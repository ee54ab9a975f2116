#pragma once
// The text of a key or key combination as keycaps and key chips draw it: the words as text,
// and the Return key's arrow "↵" as the symbol set's return symbol rather than a font's glyph
// (the kit's fonts have none, and a fallback font's arrow sits off the text's centre line).
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include "theme/AppFonts.hpp"
#include "theme/Geometry.hpp"

class QPainter;

namespace stackyard::KeyText {

// The box the text takes in `font`, each "↵" counted as a symbol `symbolSide` pixels square
// (the font's size in pixels).
TextBox measure(const QFont& font, const QString& text, double symbolSide);

// Draws the text centred in `rect` in `color`. A lone "↵" is centred in the rectangle; next
// to words it is centred on the middle of their capital letters. `weight` is the symbol's.
void draw(QPainter& painter, const QRectF& rect, const QFont& font, const QColor& color, const QString& text,
          double symbolSide, FontWeight weight);

}  // namespace stackyard::KeyText
