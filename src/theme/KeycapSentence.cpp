#include "theme/KeycapSentence.hpp"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <cmath>

#include "theme/KeyCap.hpp"
#include "theme/KeyCapLayout.hpp"
#include "theme/KeyGlyphs.hpp"
#include "theme/QtTheme.hpp"
#include "core/UIScale.hpp"

namespace stackyard {

ReturnKeycapCache& ReturnKeycapCache::shared() {
    static ReturnKeycapCache cache;
    return cache;
}

QImage ReturnKeycapCache::image(const Tokens& tokens, double size, double scale) {
    const QString key = QString::fromStdString(returnKeycapCacheKey(tokens, size, scale));
    if (const auto found = images_.constFind(key); found != images_.constEnd()) return *found;

    const KeyCapOptions options{.glyph = toQString(KeyGlyphs::returnKey), .label = QStringLiteral("return"), .size = size,
                          .compact = true};
    const double dpi = screenDpiY();
    const SizeF keySize = KeyCap::layout(options, scale, dpi).size;
    const double margin = 1.5 * scale;
    const QSizeF points(keySize.width + 2 * margin, keySize.height);
    QImage image;
    if (points.width() >= 1 && points.height() >= 1) {
        image = QImage((points * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        KeyCap::paint(painter, QPointF(margin, 0), options, tokens, scale, dpi);
    }
    if (image.isNull()) {
        image = QImage(2, 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
    }
    image.setText(QStringLiteral("Description"), QStringLiteral("the Return key"));
    ++renders_;
    if (images_.size() > capacity) images_.clear();
    images_.insert(key, image);
    return image;
}

KeycapSentence::KeycapSentence(TourLine line, double size, FontWeight weight, Color color, QWidget* parent)
    : KitWidget(parent), line_(std::move(line)), size_(size), weight_(weight), color_(color) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(QString::fromStdString(line_.spoken));
}

void KeycapSentence::setLine(TourLine line) {
    line_ = std::move(line);
    setAccessibleName(QString::fromStdString(line_.spoken));
    updateGeometry();
    update();
}

std::unique_ptr<QTextDocument> KeycapSentence::document(double width) const {
    const double scale = currentUIScale();
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setDefaultFont(appQFont(false, weight_, size_ * scale, dpiY()));
    QTextCursor cursor(document.get());
    QTextCharFormat text;
    text.setForeground(toQColor(color_));
    for (const TourLine::Part& part : line_.parts) {
        if (const auto* piece = std::get_if<std::string>(&part)) {
            cursor.insertText(QString::fromStdString(*piece), text);
            continue;
        }
        const QImage keycap = ReturnKeycapCache::shared().image(tokens(), size_, scale);
        const QString name = QStringLiteral("keycap://return/") + QString::number(keycap.cacheKey());
        document->addResource(QTextDocument::ImageResource, QUrl(name), keycap);
        QTextImageFormat image;
        image.setName(name);
        image.setWidth(keycap.width() / keycap.devicePixelRatio());
        image.setHeight(keycap.height() / keycap.devicePixelRatio());
        // The picture's middle sits 0.35 × the text size above the baseline.
        image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        cursor.insertImage(image);
    }
    document->setTextWidth(width);
    return document;
}

QSize KeycapSentence::sizeHint() const {
    const auto doc = document(-1);
    return doc->size().toSize() + QSize(1, 0);
}

int KeycapSentence::heightForWidth(int width) const {
    return static_cast<int>(std::ceil(document(width)->size().height()));
}

void KeycapSentence::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto doc = document(width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, toQColor(color_));
    doc->documentLayout()->draw(&painter, context);
}

}  // namespace stackyard
