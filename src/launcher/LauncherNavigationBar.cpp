#include "launcher/LauncherNavigationBar.hpp"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "launcher/NavigationBarModel.hpp"
#include "state/AppState.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

LauncherNavigationBar::LauncherNavigationBar(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setFixedHeight(static_cast<int>(std::ceil(36 * currentUIScale())));
    setToolTip(toQString(NavigationBarModel::scopeAccessibilityHint));
}

void LauncherNavigationBar::mousePressEvent(QMouseEvent* event) {
    if (favoritesRect().contains(event->position())) {
        state_.setFavoritesOnly(!state_.favoritesOnly());
        return;
    }
    if (!titleRect().contains(event->position())) return;
    QMenu menu(this);
    for (const ScopeMenuItem& item : NavigationBarModel::scopeMenu(state_)) {
        if (item.kind == ScopeMenuItem::Kind::divider) {
            menu.addSeparator();
            continue;
        }
        if (item.kind == ScopeMenuItem::Kind::manageLocation) continue;
        QAction* action = menu.addAction(toQString(item.title));
        if (item.scope) {
            action->setCheckable(true);
            action->setChecked(*item.scope == state_.scope());
        }
        connect(action, &QAction::triggered, this, [this, item] {
            if (item.scope) NavigationBarModel::selectScope(state_, *item.scope);
            else NavigationBarModel::activate(state_, item);
        });
    }
    menu.exec(mapToGlobal(titleRect().bottomLeft().toPoint()));
}

void LauncherNavigationBar::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF title = titleRect();
    if (NavigationBarModel::showsFocusDot(state_)) {
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(tokens.accent()));
        p.drawEllipse(QRectF(6, height() / 2.0 - 3, 6, 6));
    }
    p.setFont(titleFont());
    p.setPen(toQColor(tokens.text()));
    p.drawText(title, Qt::AlignVCenter | Qt::AlignLeft, titleText() + QStringLiteral("  ▾"));
    if (NavigationBarModel::showsUnderline(state_)) {
        p.fillRect(QRectF(title.left(), title.bottom() - 3, title.width(), 2), toQColor(tokens.accent()));
    }
    const QRectF favorites = favoritesRect();
    const bool on = state_.favoritesOnly();
    p.fillPath(capsulePath(favorites), toQColor(on ? tokens.accentSoft() : tokens.surface2()));
    p.setFont(appQFont(false, FontWeight::medium, 11.5 * scale));
    p.setPen(toQColor(on ? tokens.accentSoftText() : tokens.muted()));
    p.drawText(favorites, Qt::AlignCenter, QStringLiteral("★ ") + toQString(NavigationBarModel::favoritesTitle));
}

QFont LauncherNavigationBar::titleFont() const { return appQFont(false, FontWeight::semibold, 13 * currentUIScale()); }

QString LauncherNavigationBar::titleText() const { return toQString(NavigationBarModel::scopeTitle(state_)); }

QRectF LauncherNavigationBar::titleRect() const {
    const double w = QFontMetricsF(titleFont()).horizontalAdvance(titleText() + QStringLiteral("  ▾")) + 4;
    return {18, 0, w, double(height())};
}

QRectF LauncherNavigationBar::favoritesRect() const {
    const double scale = currentUIScale();
    const double w = QFontMetricsF(appQFont(false, FontWeight::medium, 11.5 * scale))
                         .horizontalAdvance(QStringLiteral("★ Favorites")) + 20 * scale;
    const double h = 22 * scale;
    return {width() - 12 - w, height() / 2.0 - h / 2, w, h};
}

}  // namespace stackyard
