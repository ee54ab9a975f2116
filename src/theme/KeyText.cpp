/*
 * Measures and draws key text in which each return arrow is replaced by a square symbol. Both
 * functions split the text at the arrows and walk the pieces in the same order with the same
 * advances, so the drawn text fills exactly the measured width. A change to the spacing in one
 * must be made in the other.
 */
#include "theme/KeyText.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include "core/LinuxWords.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard::KeyText {

namespace {

const QString& returnArrow() {
    // Converted once, on first use, then shared by every later call.
    static const QString arrow = toQString(LinuxWords::returnKey);
    return arrow;
}

constexpr std::string_view kReturnSymbol = "return";

}  // namespace

TextBox measure(const QFont& font, const QString& text, double symbolSide) {
    const QFontMetricsF metrics(font);
    const QStringList pieces = text.split(returnArrow());
    double width = 0;
    for (const QString& piece : pieces) width += metrics.horizontalAdvance(piece);
    // Splitting at n arrows gives n + 1 pieces, some perhaps empty: "Ctrl+↵" yields "Ctrl+" and
    // "", so one symbol is added. The height stays the font's, even for an arrow alone.
    width += static_cast<double>(pieces.size() - 1) * symbolSide;
    return {.width = width, .height = metrics.height(), .ascent = metrics.ascent()};
}

void draw(QPainter& painter, const QRectF& rect, const QFont& font, const QColor& color, const QString& text,
          double symbolSide, FontWeight weight) {
    const QFontMetricsF metrics(font);
    const TextBox box = measure(font, text, symbolSide);
    const double side = symbolSide;
    const double top = rect.center().y() - box.height / 2;
    const double baseline = top + box.ascent;
    const double symbolCentreY = text == returnArrow() ? rect.center().y() : baseline - metrics.capHeight() / 2;
    double x = rect.center().x() - box.width / 2;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const QStringList pieces = text.split(returnArrow());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // An arrow stood before every piece but the first, so the symbol is drawn ahead of the
        // piece's text.
        if (i > 0) {
            SymbolImages::paint(painter, QRectF(x, symbolCentreY - side / 2, side, side), kReturnSymbol, side, color,
                                weight);
            x += side;
        }
        // Empty pieces come from an arrow at either end or two in a row; they take no width.
        if (pieces[i].isEmpty()) continue;
        painter.drawText(QPointF(x, baseline), pieces[i]);
        x += metrics.horizontalAdvance(pieces[i]);
    }
    painter.restore();
}

}  // namespace stackyard::KeyText
