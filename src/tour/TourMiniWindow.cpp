/*
 * Gives the miniatures their shared frame and makes each a single still picture. paintEvent draws
 * shadow, fill and outline, then passes the card's rectangle to the subclass's paintContent, whose
 * drawing therefore lies on top. For accessibility, makeTourDemonstration marks a widget with a
 * dynamic property, and a factory registered with Qt answers for marked widgets with an interface
 * that has no children.
 */
#include "tour/TourMiniWindow.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "theme/QtTheme.hpp"
#include "theme/SoftShadow.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

constexpr double cornerRadius = 14, shadowBlur = 14, shadowOffsetY = 5;
constexpr const char* demonstrationProperty = "tourDemonstration";

class DemonstrationAccessible : public QAccessibleWidget {
public:
    explicit DemonstrationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
    // The four overrides have to agree: with no child counted, found by index or hit at a point,
    // assistive technology stops at the widget itself.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

QAccessibleInterface* demonstrationFactory(const QString&, QObject* object) {
    // Qt asks this factory about other objects too; a null result leaves them to its other
    // factories.
    if (!object || !object->isWidgetType() || !object->property(demonstrationProperty).toBool()) return nullptr;
    return new DemonstrationAccessible(static_cast<QWidget*>(object));
}

}  // namespace

void makeTourDemonstration(QWidget* widget) {
    // The static initialiser runs once per process, however many widgets are marked.
    static const bool installed = [] {
        QAccessible::installFactory(demonstrationFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(demonstrationProperty, true);
}

TourMiniWindow::TourMiniWindow(QWidget* parent) : QWidget(parent) {
    makeTourDemonstration(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QRectF TourMiniWindow::card() const {
    return QRectF(rect()).adjusted(shadowSide, shadowTop, -shadowSide, -shadowBottom);
}

const Tokens& TourMiniWindow::tokens() const { return ThemeEnvironment::tokensFor(this); }

void TourMiniWindow::makeInert() {
    // findChildren searches all levels, but only finds children that exist now, so call this after
    // creating them. Focus policy isn't inherited from the parent, hence the setting on each
    // child.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->setFocusPolicy(Qt::NoFocus);
    }
}

void TourMiniWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Tokens& t = tokens();
    const QRectF body = card();
    SoftShadow::paint(p, body, cornerRadius, shadowBlur, shadowOffsetY, toQColor(Color::black(t.isDark ? 0.35 : 0.1)));
    fillRoundedRect(p, body, cornerRadius, toQColor(t.base()));
    strokeRoundedRectCentred(p, body.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, toQColor(t.border()), 1);
    paintContent(p, body, t);
}

}  // namespace stackyard
