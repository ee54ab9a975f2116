#include "launcher/HeaderBar.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "core/UIScale.hpp"
#include "launcher/SearchField.hpp"
#include "state/AppState.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// The search row's capsule: searchBG, corners of 11, outlined in searchBorder.
class SearchRow : public QWidget {
public:
    explicit SearchRow(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The field draws on the row: no base of its own, the theme's text colours.
        if (auto* field = findChild<QLineEdit*>()) {
            QPalette palette = field->palette();
            if (palette.color(QPalette::Text) != toQColor(tokens.text()) || palette.color(QPalette::Base) != Qt::transparent) {
                palette.setColor(QPalette::Base, Qt::transparent);
                palette.setColor(QPalette::Text, toQColor(tokens.text()));
                palette.setColor(QPalette::PlaceholderText, toQColor(tokens.faint()));
                field->setPalette(palette);
            }
        }
        fillRoundedRect(p, rect(), 11, toQColor(tokens.searchBG()));
        strokeRoundedRectInside(p, rect(), 11, toQColor(tokens.searchBorder()), 1);
        // The magnifying glass at the row's leading edge.
        const double scale = currentUIScale();
        const double side = 12 * scale;
        const QRectF glass(13, height() / 2.0 - side / 2, side, side);
        p.setPen(QPen(toQColor(tokens.muted()), 1.4 * scale, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF lens(glass.left(), glass.top(), side * 0.72, side * 0.72);
        p.drawEllipse(lens);
        p.drawLine(lens.center() + QPointF(side * 0.26, side * 0.26), glass.bottomRight());
    }
};

// The top row: the brand and the "New project" button.
class TopRow : public QWidget {
public:
    TopRow(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
        setFixedHeight(static_cast<int>(std::ceil(std::max(24.0, 12.5 * currentUIScale() * 1.3 + 20))));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (buttonRect().contains(event->position())) state_.beginNewProject(state_.query());
    }
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        const double scale = currentUIScale();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF mark(0, height() / 2.0 - 12, 24, 24);
        fillRoundedRect(p, mark, 6, toQColor(tokens.accent()));
        p.setPen(toQColor(tokens.accentText()));
        p.setFont(appQFont(false, FontWeight::bold, 13));
        p.drawText(mark, Qt::AlignCenter, QStringLiteral("S"));
        p.setFont(appQFont(false, FontWeight::semibold, 14 * scale));
        p.setPen(toQColor(tokens.text()));
        p.drawText(QRectF(32, 0, 200 * scale, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Stackyard"));
        const QRectF button = buttonRect();
        fillRoundedRect(p, button, 11, toQColor(tokens.buttonBG()));
        p.setPen(toQColor(tokens.buttonText()));
        p.setFont(appQFont(false, FontWeight::medium, 12.5 * scale));
        p.drawText(button.adjusted(14, 0, -14, 0), Qt::AlignCenter, QStringLiteral("+  New project"));
    }

private:
    QRectF buttonRect() const {
        const double scale = currentUIScale();
        const double w = QFontMetricsF(appQFont(false, FontWeight::medium, 12.5 * scale))
                             .horizontalAdvance(QStringLiteral("+  New project")) + 28;
        return {width() - w, 0, w, double(height())};
    }
    AppState& state_;
};

}  // namespace

HeaderBar::HeaderBar(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    const double scale = currentUIScale();
    auto* headerLayout = new QVBoxLayout(this);
    headerLayout->setContentsMargins(16, 12, 16, 12);
    headerLayout->setSpacing(10);
    headerLayout->addWidget(new TopRow(state, this));
    auto* searchRow = new SearchRow(this);
    auto* searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(static_cast<int>(13 + 12 * scale + 8), 10, 13, 10);
    search_ = new SearchField(searchRow);
    search_->setPlaceholderText(QStringLiteral("Search your work, or name a new project…"));
    search_->setFont(appQFont(false, FontWeight::regular, 13.5 * scale));
    search_->setText(toQString(state.query()));
    searchLayout->addWidget(search_);
    headerLayout->addWidget(searchRow);
}

}  // namespace stackyard
