#include "theme/SymbolImages.hpp"

#include <QCache>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

#include "theme/QtTheme.hpp"
#include "theme/SymbolTable.hpp"

namespace stackyard::SymbolImages {

namespace {

QCache<QString, QImage>& cache() {
    // Cost in kilobytes: a few thousand small glyphs.
    static QCache<QString, QImage> images(qsizetype{8} * 1024);
    return images;
}

int gRenders = 0;

// The resource files drawn for a name in a style: the icon, and the badge when it has one.
struct Art {
    QString icon, badge;
};

Art artFor(std::string_view name, FontWeight weight) {
    if (SymbolTable::isAsset(name)) return {QStringLiteral(":/assets/") + toQString(name) + QStringLiteral(".svg"), {}};
    const auto art = SymbolTable::artFor(name);
    if (!art) return {};
    const SymbolTable::SymbolStyle style = SymbolTable::styleFor(name, weight);
    const auto path = [style](std::string_view icon) {
        return QStringLiteral(":/symbols/") + toQString(SymbolTable::iconFile(icon, style));
    };
    return {path(art->icon), art->badge.empty() ? QString() : path(art->badge)};
}

// Renders an SVG into `target` (in pixels), keeping its aspect ratio.
bool renderInto(QPainter& painter, const QString& path, const QRectF& target) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return false;
    const QSizeF art = renderer.defaultSize().isEmpty() ? QSizeF(16, 16) : QSizeF(renderer.defaultSize());
    const double scale = std::min(target.width() / art.width(), target.height() / art.height());
    const QSizeF drawn = art * scale;
    renderer.render(&painter, QRectF(target.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn));
    return true;
}

// At small pixel sizes a stroke is narrower than a pixel, and antialiasing spreads it thinly
// over two, so that no pixel reaches the symbol's colour and it reads as a smudge. Like the
// stem darkening of font rasterisers, raise the coverage so that the most covered pixel is
// solid (at most by kMaxDarkening, so that specks of a tiny render do not become blots).
// Symbols with solid parts are unchanged.
constexpr double kMaxDarkening = 2.5;

void darkenThinStrokes(QImage& image) {
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) strongest = std::max(strongest, qAlpha(line[x]));
    }
    if (strongest == 0 || strongest == 255) return;
    const double factor = std::min(255.0 / strongest, kMaxDarkening);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Only the coverage matters: the tint that follows replaces the colour.
            const int alpha = std::min(255, static_cast<int>(std::lround(qAlpha(line[x]) * factor)));
            line[x] = qRgba(0, 0, 0, alpha);
        }
    }
}

}  // namespace

bool has(std::string_view name) { return !artFor(name, FontWeight::regular).icon.isEmpty(); }

QImage image(std::string_view name, double side, const QColor& color, double devicePixelRatio, FontWeight weight) {
    ensureThemeResources();
    const Art art = artFor(name, weight);
    const int pixels = std::max(1, static_cast<int>(std::lround(side * devicePixelRatio)));
    if (art.icon.isEmpty()) return {};
    const QString key = art.icon + QLatin1Char('|') + art.badge + QLatin1Char('|') + QString::number(pixels) +
                        QLatin1Char('|') + QString::number(color.rgba64(), 16) + QLatin1Char('|') +
                        QString::number(devicePixelRatio);
    if (const QImage* cached = cache().object(key)) return *cached;

    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!renderInto(painter, art.icon, QRectF(0, 0, pixels, pixels))) return {};
        if (!art.badge.isEmpty()) {
            // The badge sits in the lower right quarter on a cleared disc a little larger
            // than itself, so that it reads apart from the icon's strokes.
            const double badgeSide = pixels * 0.52;
            const QPointF centre(pixels - badgeSide / 2, pixels - badgeSide / 2);
            painter.save();
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawEllipse(centre, badgeSide * 0.58, badgeSide * 0.58);
            painter.restore();
            renderInto(painter, art.badge,
                       QRectF(centre - QPointF(badgeSide / 2, badgeSide / 2), QSizeF(badgeSide, badgeSide)));
        }
    }
    darkenThinStrokes(image);
    {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    ++gRenders;
    cache().insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

bool paint(QPainter& painter, const QRectF& rect, std::string_view name, double side, const QColor& color,
           FontWeight weight) {
    const double ratio = effectivePixelRatio(painter);
    const QImage symbol = image(name, side, color, ratio, weight);
    if (symbol.isNull()) return false;
    const QRectF target(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.drawImage(target, symbol);
    return true;
}

int renderCount() { return gRenders; }

}  // namespace stackyard::SymbolImages
