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
    static QCache<QString, QImage> images(8 * 1024);
    return images;
}

int gRenders = 0;

QString resourcePath(std::string_view name) {
    if (SymbolTable::isAsset(name)) return QStringLiteral(":/assets/") + toQString(name) + QStringLiteral(".svg");
    if (const auto file = SymbolTable::iconFileFor(name))
        return QStringLiteral(":/symbols/") + toQString(*file) + QStringLiteral(".svg");
    return {};
}

}  // namespace

bool has(std::string_view name) { return !resourcePath(name).isEmpty(); }

QImage image(std::string_view name, double side, const QColor& color, double devicePixelRatio) {
    ensureThemeResources();
    const QString path = resourcePath(name);
    const int pixels = std::max(1, static_cast<int>(std::lround(side * devicePixelRatio)));
    if (path.isEmpty()) return {};
    const QString key = path + QLatin1Char('|') + QString::number(pixels) + QLatin1Char('|') +
                        QString::number(color.rgba64(), 16) + QLatin1Char('|') + QString::number(devicePixelRatio);
    if (const QImage* cached = cache().object(key)) return *cached;

    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Keep the artwork's aspect ratio inside the square.
        const QSizeF art = renderer.defaultSize().isEmpty() ? QSizeF(16, 16) : QSizeF(renderer.defaultSize());
        const double scale = std::min(pixels / art.width(), pixels / art.height());
        const QSizeF drawn = art * scale;
        renderer.render(&painter, QRectF(QPointF((pixels - drawn.width()) / 2, (pixels - drawn.height()) / 2), drawn));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    ++gRenders;
    cache().insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

bool paint(QPainter& painter, const QRectF& rect, std::string_view name, double side, const QColor& color) {
    const double ratio = effectivePixelRatio(painter);
    const QImage symbol = image(name, side, color, ratio);
    if (symbol.isNull()) return false;
    const QRectF target(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.drawImage(target, symbol);
    return true;
}

int renderCount() { return gRenders; }

}  // namespace stackyard::SymbolImages
