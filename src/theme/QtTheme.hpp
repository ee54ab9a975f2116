#pragma once
// The kit's plain values in Qt terms: colours, gradients, fonts, rectangles and the rounded
// shapes every view draws with. Corners the design calls continuous are drawn as ordinary
// rounded rectangles.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "theme/ChipStyles.hpp"
#include "theme/Color.hpp"
#include "theme/Geometry.hpp"

class QPainter;
class QPaintDevice;

namespace stackyard {

QColor toQColor(const Color& color);
// A colour as a style sheet writes it (#AARRGGBB, the opacity kept).
QString styleSheetColor(const Color& color);
QBrush gradientBrush(const LinearGradient& gradient, const QRectF& rect);
inline QRectF toQRectF(const RectF& r) { return {r.x, r.y, r.width, r.height}; }
inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// A tooltip showing exactly the characters of a shown text (plainTextMarkup): Qt reads every
// tooltip that looks like markup as markup.
QString plainToolTip(const QString& shownText);

// The app font for a weight at a size in pixels (fractional sizes kept), for a device of
// `dpiY` logical dots per inch. Key glyphs the faces lack fall back to DejaVu.
QFont appQFont(bool mono, FontWeight weight, double pixelSize, double dpiY = 96);
QFont appQFont(const TextStyle& style, double dpiY = 96);
// The logical DPI text is laid out for on the screen (96 without one).
double screenDpiY();
TextBox measureText(const QFont& font, const QString& text);
// The lines of `text` wrapped to `width` at word boundaries (anywhere in a word longer than the
// width); what does not fit in `maxLines` lines is cut from the last one, which ends in "…".
QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines);
// The same, but a text too long for `maxLines` lines loses its middle instead, marked by "…",
// so that both its start and its end stay in view (a path's root and its last folder).
QStringList wrappedLinesCutInTheMiddle(const QString& text, const QFont& font, double width, int maxLines);

QPainterPath roundedRectPath(const QRectF& rect, double radius);
QPainterPath capsulePath(const QRectF& rect);
// Fills `rect` as a rounded rectangle and strokes its outline inside the edge.
void fillRoundedRect(QPainter& painter, const QRectF& rect, double radius, const QBrush& fill);
void strokeRoundedRectInside(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double width);
// The same outline centred on the edge.
void strokeRoundedRectCentred(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double width);

// Device pixels per logical pixel where `painter` draws now: the device's pixel ratio with any
// scaling of the painter, so cached images are made at the resolution they are shown at.
double effectivePixelRatio(const QPainter& painter);

// Makes the kit's embedded resources (fonts, symbol images) available; safe to call often.
void ensureThemeResources();

}  // namespace stackyard
