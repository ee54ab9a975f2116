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

// A row or a column of an image: its first pixel and the distance to the next, in pixels.
struct PixelRun {
    QRgb* first;
    qsizetype step;
    int length;
    QRgb& operator[](int i) const { return first[i * step]; }
};

// Each pixel of `run` becomes the mean alpha of the 2 * radius + 1 pixels around it, those past
// either end counting as transparent. `alpha` holds the run's alpha before it is overwritten.
void blurRun(const PixelRun& run, int radius, int* alpha) {
    for (int i = 0; i < run.length; ++i) alpha[i] = qAlpha(run[i]);
    int sum = 0;
    for (int i = 0; i <= std::min(radius, run.length - 1); ++i) sum += alpha[i];
    const int window = 2 * radius + 1;
    for (int i = 0; i < run.length; ++i) {
        const int a = sum / window;
        run[i] = qRgba(a, a, a, a);
        const int out = i - radius, in = i + radius + 1;
        if (out >= 0) sum -= alpha[out];
        if (in < run.length) sum += alpha[in];
    }
}

// One box blur of the alpha channel, horizontally then vertically; three passes approach a
// Gaussian.
void boxBlur(QImage& image, int radius) {
    if (radius < 1) return;
    const int w = image.width(), h = image.height();
    std::vector<int> alpha(static_cast<std::size_t>(std::max(w, h)));
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype{sizeof(QRgb)};
    for (int y = 0; y < h; ++y) blurRun({.first = pixels + y * stride, .step = 1, .length = w}, radius, alpha.data());
    for (int x = 0; x < w; ++x) blurRun({.first = pixels + x, .step = stride, .length = h}, radius, alpha.data());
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
