#include "theme/SoftShadow.hpp"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "theme/QtTheme.hpp"

namespace stackyard::SoftShadow {

namespace {

// One box blur of the alpha channel, horizontally then vertically; three passes approach a
// Gaussian.
void boxBlur(QImage& image, int radius) {
    if (radius < 1) return;
    const int w = image.width(), h = image.height();
    std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
    const auto pass = [&](bool horizontal) {
        const int length = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < length; ++i) {
                const int x = horizontal ? i : l, y = horizontal ? l : i;
                line[static_cast<std::size_t>(i)] = qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
            }
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < length) ? line[static_cast<std::size_t>(i)] : 0;
            const int window = 2 * radius + 1;
            for (int i = 0; i < length; ++i) {
                const int x = horizontal ? i : l, y = horizontal ? l : i;
                const int a = sum / window;
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgba(a, a, a, a);
                const int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
                if (in < length) sum += line[static_cast<std::size_t>(in)];
            }
        }
    };
    pass(true);
    pass(false);
}

}  // namespace

void paint(QPainter& painter, const QRectF& rect, double radius, double blurRadius, double offsetY,
           const QColor& color) {
    if (color.alpha() == 0 || rect.isEmpty()) return;
    const double ratio = effectivePixelRatio(painter);
    const int margin = static_cast<int>(std::ceil(blurRadius * 1.5));
    const QSize logical(static_cast<int>(std::ceil(rect.width())) + 2 * margin,
                        static_cast<int>(std::ceil(rect.height())) + 2 * margin);
    const QString key = QStringLiteral("%1x%2|%3|%4|%5")
                            .arg(logical.width())
                            .arg(logical.height())
                            .arg(radius)
                            .arg(blurRadius)
                            .arg(ratio) +
                        QLatin1Char('|') + QString::number(color.rgba64(), 16);
    static QCache<QString, QImage> masks(qsizetype{4} * 1024);  // tinted shadows, cost in kilobytes
    const QPointF origin(rect.x() - margin, rect.y() - margin + offsetY);
    if (const QImage* cached = masks.object(key)) {
        painter.drawImage(origin, *cached);
        return;
    }
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        p.fillPath(roundedRectPath(QRectF(margin, margin, rect.width(), rect.height()), radius), Qt::black);
    }
    // A blur radius reads as twice the standard deviation; three box passes of this
    // width give about that spread.
    const int box = std::max(1, static_cast<int>(std::lround(blurRadius * ratio / 2 * 0.9)));
    for (int i = 0; i < 3; ++i) boxBlur(image, box);
    {
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), color);
    }
    image.setDevicePixelRatio(ratio);
    painter.drawImage(origin, image);
    // The cache deletes an image that costs more than it holds at once, so nothing may point
    // into it after inserting; a shadow that large is simply made again next time.
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    masks.insert(key, new QImage(std::move(image)), cost);
}

}  // namespace stackyard::SoftShadow
