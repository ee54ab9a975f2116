#include "theme/ApplicationIcon.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"

namespace stackyard {

namespace {
ApplicationIconSource* gSource = nullptr;
}

ApplicationIcon::ApplicationIcon(ConnectiveApp app, std::optional<std::string> folderPath, double size, QWidget* parent)
    : KitWidget(parent), app_(std::move(app)), folderPath_(std::move(folderPath)), size_(size) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ApplicationIcon::setSource(ApplicationIconSource* source) { gSource = source; }

ApplicationIconSource* ApplicationIcon::source() { return gSource; }

void ApplicationIcon::paint(QPainter& painter, const QRectF& square, const ConnectiveApp& app,
                            const std::optional<std::string>& folderPath, const Tokens& tokens) {
    const QImage icon = gSource ? gSource->icon(app, folderPath, std::min(square.width(), square.height()),
                                                effectivePixelRatio(painter))
                                : QImage();
    if (icon.isNull()) {
        SymbolImages::paint(painter, square, "app", std::min(square.width(), square.height()) * 0.9,
                            toQColor(tokens.muted()));
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF fitted = (QSizeF(icon.size()) / icon.devicePixelRatio()).scaled(square.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(square.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), icon);
    painter.restore();
}

QSize ApplicationIcon::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_ * currentUIScale()));
    return {side, side};
}

void ApplicationIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double side = size_ * currentUIScale();
    paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), app_, folderPath_, tokens());
}

}  // namespace stackyard
