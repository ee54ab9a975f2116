/*
 * Turns toolkit-free values into Qt objects and holds the text layout and outline drawing that
 * views share. Both wrapping functions lay text out with QTextLayout and return plain trimmed
 * strings, leaving the drawing to the caller. Fills, strokes and capsules all get their path from
 * roundedRectPath, which limits the radius, and the inside stroke is a centred stroke on a smaller
 * rectangle. The only state kept between calls is the flag that registers the resources once.
 */
#include "theme/QtTheme.hpp"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/DisplayText.hpp"

// Stands outside the namespace because Q_INIT_RESOURCE declares an external function and cannot be
// used inside one.
static void initThemeResources() { Q_INIT_RESOURCE(theme); }

namespace stackyard {

QColor toQColor(const Color& color) {
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue), static_cast<float>(color.opacity));
}

QString styleSheetColor(const Color& color) { return toQColor(color).name(QColor::HexArgb); }

QString plainToolTip(const QString& shownText) {
    // An empty text skips the markup, which would make it non-empty; Qt shows no tooltip for an
    // empty string.
    return shownText.isEmpty() ? QString() : toQString(plainTextMarkup(shownText.toStdString()));
}

QBrush gradientBrush(const LinearGradient& gradient, const QRectF& rect) {
    // The gradient runs in the painter's coordinates from the top edge to the bottom edge of this
    // very rectangle, so a brush made for one rectangle does not suit another.
    QLinearGradient linear(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
    linear.setColorAt(0, toQColor(gradient.top));
    linear.setColorAt(1, toQColor(gradient.bottom));
    return QBrush(linear);
}

QFont appQFont(bool mono, FontWeight weight, double pixelSize, double dpiY) {
    const FontFace face = fontFaceForName(mono ? appMonoFont(weight) : appFont(weight));
    QFont font;
    font.setFamilies(
        {toQString(face.family), mono ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans")});
    font.setWeight(static_cast<QFont::Weight>(face.weight));
    font.setStyle(QFont::StyleNormal);
    // Given in points because QFont takes whole numbers only for pixel sizes: 13 pixels at 96 dpi
    // become 9.75 points. Sizes under 0.5 are raised to it, as Qt rejects sizes of zero or less,
    // and a DPI of zero or less counts as 96.
    font.setPointSizeF(std::max(pixelSize, 0.5) * 72.0 / (dpiY > 0 ? dpiY : 96));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont appQFont(const TextStyle& style, double dpiY) {
    QFont font = appQFont(style.mono, style.weight, style.size, dpiY);
    if (style.letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    return font;
}

double screenDpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96;
}

TextBox measureText(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    return {.width = metrics.horizontalAdvance(text), .height = metrics.height(), .ascent = metrics.ascent()};
}

QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList lines;
    if (maxLines < 1) return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        // With maxLines 2, the first line is stored as wrapped and the second takes all text from
        // its start onwards. elidedText returns that text unchanged if it fits and shortens it
        // otherwise.
        if (lines.size() == maxLines - 1) {
            // The last line allowed holds the rest, shortened at its end.
            const QString rest = text.mid(line.textStart()).trimmed();
            lines.push_back(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

namespace {

// The lines of `text` wrapped to `width`, at most `limit` of them (the rest left out).
QStringList layoutLines(const QString& text, const QFont& font, double width, int limit) {
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < limit; line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1.0));
        lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

}  // namespace

QStringList wrappedLinesCutInTheMiddle(const QString& text, const QFont& font, double width, int maxLines) {
    if (maxLines < 1) return {};
    // One line more than allowed is enough to tell that the text is too long, without laying out
    // all of it.
    QStringList lines = layoutLines(text, font, width, maxLines + 1);
    if (lines.size() <= maxLines) return lines;
    // As many characters of both ends as still fit, half from each.
    const auto cut = [&](qsizetype kept) {
        // An odd count gives the extra character to the start: "abcdefghij" with 5 kept has head 3
        // and tail 2, giving "abc…ij".
        qsizetype head = kept - kept / 2, tail = kept / 2;
        // A cut between the two halves of a surrogate pair would leave half a character, so the
        // half at the cut is dropped too. One or two fewer units than asked for may therefore
        // remain.
        if (head > 0 && text.at(head - 1).isHighSurrogate()) --head;
        if (tail > 0 && text.at(text.size() - tail).isLowSurrogate()) --tail;
        return text.left(head) + QChar(0x2026) + text.right(tail);
    };
    // The fallback when not even one kept character fits: the ellipsis alone.
    QStringList best = layoutLines(cut(0), font, width, maxLines);
    // Binary search for the largest count that fits, on the assumption that keeping more never
    // takes fewer lines. `best` holds the lines of the last count that fitted, and each fit moves
    // `low` past it. The range stops one short of the full length, which is already known not to
    // fit.
    qsizetype low = 1, high = text.size() - 1;
    while (low <= high) {
        const qsizetype kept = low + (high - low) / 2;
        QStringList candidate = layoutLines(cut(kept), font, width, maxLines + 1);
        if (candidate.size() <= maxLines) {
            best = std::move(candidate);
            low = kept + 1;
        } else {
            high = kept - 1;
        }
    }
    return best;
}

QPainterPath roundedRectPath(const QRectF& rect, double radius) {
    QPainterPath path;
    // A radius over half the shorter side is reduced to that half, so a 100 by 20 rectangle never
    // gets more than 10; a negative one gives square corners.
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

QPainterPath capsulePath(const QRectF& rect) {
    return roundedRectPath(rect, std::min(rect.width(), rect.height()) / 2);
}

void fillRoundedRect(QPainter& painter, const QRectF& rect, double radius, const QBrush& fill) {
    painter.fillPath(roundedRectPath(rect, radius), fill);
}

void strokeRoundedRectInside(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double width) {
    if (color.alpha() == 0 || width <= 0) return;
    // A pen draws half its width on each side of the path. With width 2 and radius 10, the path
    // moves in by 1 and its radius drops to 9, so the outer edge of the stroke meets `rect` with
    // the original radius.
    strokeRoundedRectCentred(painter, rect.adjusted(width / 2, width / 2, -width / 2, -width / 2),
                             std::max(radius - width / 2, 0.0), color, width);
}

void strokeRoundedRectCentred(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double width) {
    if (color.alpha() == 0 || width <= 0) return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, width));
    painter.drawPath(roundedRectPath(rect, radius));
    painter.restore();
}

double effectivePixelRatio(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    // The length of the transformed horizontal unit vector, which rotation leaves unchanged: a
    // quarter turn at double scale has m11 0 and m12 2, giving 2. Vertical scaling is not
    // considered. The limits of 1 and 8 bound the size of images made from the result.
    const double scale = std::sqrt(t.m11() * t.m11() + t.m12() * t.m12());
    return std::clamp(scale > 0 ? scale : 1.0, 1.0, 8.0);
}

void ensureThemeResources() {
    static std::once_flag once;
    std::call_once(once, [] { initThemeResources(); });
}

}  // namespace stackyard
