#include "launcher/BrowseTitleLine.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/UIScale.hpp"
#include "launcher/ListContent.hpp"
#include "state/AppState.hpp"
#include "theme/ChipStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// The button's circle and chevron keep their size at every UI scale; the title grows with it.
constexpr int backSide = 20;
constexpr double backSymbolSide = 10, titleSpacing = 8;
// It lies in the list pane's top block under the navigation bar, which pads the block 14 on
// the sides and 4 below itself: 6 below the bar is 2 more, and the block ends 4 below the line.
constexpr int sidePad = 14, titleLineTopPad = 2, titleLineBottomPad = 4;

QFont titleLineFont() {
    return appQFont(
        TextStyle{.mono = true, .weight = FontWeight::semibold, .size = 10 * currentUIScale(), .letterSpacing = 0.8});
}

// A plain round button: the chevron on surface2, never taking the focus from the search field.
class BackButton : public QAbstractButton {
public:
    explicit BackButton(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(backSide, backSide);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(tokens.surface2()));
        p.drawEllipse(QRectF(rect()));
        SymbolImages::paint(p, QRectF(rect()), "chevron.left", backSymbolSide, toQColor(tokens.muted()),
                            FontWeight::semibold);
    }
    bool hitButton(const QPoint& point) const override {
        const QPointF centre = QRectF(rect()).center();
        return std::hypot(point.x() - centre.x(), point.y() - centre.y()) <= backSide / 2.0;
    }
};

}  // namespace

BrowseTitleLine::BrowseTitleLine(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    back_ = new BackButton(this);
    back_->setObjectName("backButton");
    back_->setToolTip(toQString(BrowseTitle::backTooltip()));
    back_->setAccessibleName(toQString(BrowseTitle::backAccessibilityLabel));
    connect(back_, &QAbstractButton::clicked, this, [this] { state_.browseBack(); });
    fitHeight();
    sync();
}

void BrowseTitleLine::fitHeight() {
    const int line = std::max(backSide, static_cast<int>(std::ceil(QFontMetricsF(titleLineFont()).height())));
    setFixedHeight(titleLineTopPad + line + titleLineBottomPad);
    back_->move(sidePad, titleLineTopPad + (line - backSide) / 2);
}

bool BrowseTitleLine::event(QEvent* event) {
    // The title's height follows the UI scale.
    if (event->type() == ThemeEnvironment::changeEventType()) fitHeight();
    return QWidget::event(event);
}

void BrowseTitleLine::sync() {
    const auto text = BrowseTitle::text(state_);
    const QString title = text ? toQString(*text) : QString();
    if (title != title_) {
        title_ = title;
        setAccessibleName(title_);
        update();
    }
    setVisible(text.has_value());
}

void BrowseTitleLine::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = titleLineFont();
    const double left = sidePad + backSide + titleSpacing;
    const QRectF area(left, titleLineTopPad, width() - sidePad - left, height() - titleLineTopPad - titleLineBottomPad);
    p.setFont(font);
    p.setPen(toQColor(tokens.muted()));
    // The innermost folder matters most: a title too long loses its start.
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font).elidedText(title_, Qt::ElideLeft, area.width()));
}

}  // namespace stackyard
