/*
 * Draws an application's icon centred in a square, trying up to three pictures in turn: the
 * source's, the icon theme's generic one and a drawn symbol. The widget's paint event works out
 * the square and calls paint(), which asks the source and hands the result to paintImage(), where
 * the picture is chosen. Code that already holds an image can start at paintImage(). The source is
 * one pointer shared by the whole process.
 */
#include "theme/ApplicationIcon.hpp"

#include <QIcon>
#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard {

namespace {

// Not owned: nothing here deletes it, so a source must stay alive until setSource() replaces it.
ApplicationIconSource* gSource = nullptr;

// The icon theme's generic application icon, read once, before anything is drawn when the
// launcher installs its icon source; a null image when the theme has none.
const QImage& themeGenericApplicationImage() {
    static const QImage image = [] {
        const QIcon icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
        return icon.isNull() ? QImage() : icon.pixmap(QSize(128, 128)).toImage();
    }();
    return image;
}

void drawImage(QPainter& painter, const QRectF& square, const QImage& image) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Dividing by the pixel ratio gives the logical size, of which only the proportions survive
    // the scaling: a 128 by 64 image in a 32 pixel square is drawn 32 by 16.
    const QSizeF fitted = (QSizeF(image.size()) / image.devicePixelRatio()).scaled(square.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(square.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image);
    painter.restore();
}

}  // namespace

ApplicationIcon::ApplicationIcon(ConnectiveApp app, std::optional<std::string> folderPath, double size, QWidget* parent)
    : KitWidget(parent), app_(std::move(app)), folderPath_(std::move(folderPath)), size_(size) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ApplicationIcon::setSource(ApplicationIconSource* source) {
    gSource = source;
    // The result is dropped; the call only fills the cached image.
    themeGenericApplicationImage();
}

ApplicationIconSource* ApplicationIcon::source() { return gSource; }

void ApplicationIcon::paint(QPainter& painter, const QRectF& square, const ConnectiveApp& app,
                            const std::optional<std::string>& folderPath, const Tokens& tokens) {
    paintImage(painter, square,
               gSource ? gSource->icon(app, folderPath, std::min(square.width(), square.height()),
                                       effectivePixelRatio(painter))
                       : QImage(),
               tokens);
}

void ApplicationIcon::paintImage(QPainter& painter, const QRectF& square, const QImage& icon, const Tokens& tokens) {
    if (!icon.isNull()) {
        drawImage(painter, square, icon);
        return;
    }
    // Without an icon: a generic application, never an empty square (it reads as a checkbox).
    if (const QImage& generic = themeGenericApplicationImage(); !generic.isNull()) {
        drawImage(painter, square, generic);
        return;
    }
    SymbolImages::paint(painter, square, "app", std::min(square.width(), square.height()), toQColor(tokens.muted()));
}

QSize ApplicationIcon::sizeHint() const {
    // Rounded up so a fractional side still fits: 13 at a scale of 1.25 is 16.25 and asks for 17,
    // while paintEvent() centres the exact 16.25.
    const int side = static_cast<int>(std::ceil(size_ * currentUIScale()));
    return {side, side};
}

void ApplicationIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double side = size_ * currentUIScale();
    paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), app_, folderPath_, tokens());
}

}  // namespace stackyard
