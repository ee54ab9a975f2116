/*
 * Answers Qt's style calls for menus, scroll bars, tooltips and drop-down list frames, and passes
 * the rest to Fusion. A menu row is measured through sizeFromContents and painted through
 * drawControl; both split the item's text with partsOf and use the measures of MenuRowView and
 * KeyChip, so a change to one side has to be matched in the other. Scroll bars rest on
 * subControlRect, which gives the same thumb rectangle to Qt's hit testing and to
 * drawComplexControl. The style holds no state: tokens and UI scale are asked for at each call,
 * and a bar's end inset is kept as a property on the bar.
 */
#include "theme/KitStyle.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

#include "core/UIScale.hpp"
#include "theme/KeyChip.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/MenuText.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "theme/WindowLook.hpp"

namespace stackyard {

namespace {

constexpr const char* kEndInsetProperty = "stackyardScrollBarEndInset";
constexpr int kDefaultEndInset = 3;
// The radius is half the width, so the thumb's ends are full half circles.
constexpr double kThumbWidth = 6, kThumbRadius = 3;
constexpr int kSeparatorHeight = 9;
constexpr double kChevronSide = 8.5;

double dpiOf(const QWidget* widget) { return widget ? widget->logicalDpiY() : screenDpiY(); }

// Without a widget, or on a bar that was never given an inset, the default of 3 applies.
int endInset(const QWidget* widget) {
    const QVariant inset = widget ? widget->property(kEndInsetProperty) : QVariant();
    return inset.isValid() ? inset.toInt() : kDefaultEndInset;
}

// A menu item's title as shown and its shortcut (after the tab Qt puts between them).
struct MenuItemParts {
    QString title;
    QString shortcut;
};

// Splits at the first tab: "Open\tCtrl+O" gives a title made from "Open" and the shortcut
// "Ctrl+O". Text without a tab is all title, and the empty shortcut then means no key chip.
MenuItemParts partsOf(const QStyleOptionMenuItem& item) {
    const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    return {shownMenuText(tab < 0 ? item.text : item.text.left(tab)), tab < 0 ? QString() : item.text.mid(tab + 1)};
}

// A column for icons and check marks leads every row of a menu where one row has either.
bool reservesLeading(const QStyleOptionMenuItem& item) {
    return item.maxIconWidth > 0 || item.checkType != QStyleOptionMenuItem::NotCheckable || !item.icon.isNull();
}

// QRegion works in whole pixels, so the curve is flattened to a polygon with integer corners.
QRegion roundedRegion(const QRect& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

// Lays the row out from both ends: the leading column moves x to the right, the chevron and key
// chip move the right edge inwards, and the title gets what is left between them.
void drawMenuItem(const QStyleOptionMenuItem& item, QPainter& painter, const QWidget* widget) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(widget);
    const double scale = currentUIScale();
    const double dpiY = dpiOf(widget);
    const QRectF row(item.rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        const double inset = MenuRowView::outerMargin + MenuRowView::innerMargin;
        // Flooring puts the line on one pixel row: a separator 9 high at top 0 has its centre at
        // 4.5, so the line covers 4 to 5 instead of being smeared by antialiasing over two rows.
        painter.fillRect(QRectF(row.left() + inset, std::floor(row.center().y()), row.width() - 2 * inset, 1),
                         toQColor(popupOutline(tokens)));
        painter.restore();
        return;
    }
    const bool enabled = item.state & QStyle::State_Enabled;
    // A disabled item takes no highlight even while Qt marks it as selected.
    const bool highlighted = enabled && (item.state & QStyle::State_Selected);
    const QRectF label = row.adjusted(MenuRowView::outerMargin, 0, -MenuRowView::outerMargin, 0);
    if (highlighted)
        fillRoundedRect(painter, label, MenuRowView::cornerRadius, toQColor(MenuRowView::highlightColor(tokens)));

    const QColor ink = toQColor(enabled ? tokens.text() : tokens.faint());
    double x = label.left() + MenuRowView::innerMargin;
    if (reservesLeading(item)) {
        const double side = MenuRowView::badgeSize * scale;
        const QRectF slot(x, label.center().y() - side / 2, side, side);
        if (!item.icon.isNull()) {
            // The icon is asked for in device pixels, so it stays sharp: a slot of 20 on a screen
            // with ratio 2 asks for 40 × 40. An item with both an icon and a check mark shows the
            // icon.
            const QSize pixels = (slot.size() * painter.device()->devicePixelRatioF()).toSize();
            const QPixmap icon = item.icon.pixmap(pixels, enabled ? QIcon::Normal : QIcon::Disabled);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(slot, icon, QRectF(icon.rect()));
        } else if (item.checked) {
            SymbolImages::paint(painter, slot, "checkmark", 11 * scale, toQColor(tokens.accent()), FontWeight::bold);
        }
        // The title moves over even when the slot stayed empty, which keeps it in line with rows
        // that do have an icon.
        x = slot.right() + MenuRowView::spacing;
    }

    double right = label.right() - MenuRowView::innerMargin;
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        const double side = kChevronSide * scale;
        SymbolImages::paint(painter, QRectF(right - side, label.top(), side, label.height()), "chevron.right", side,
                            toQColor(tokens.faint()), FontWeight::semibold);
        right -= side + MenuRowView::spacing;
    }
    const MenuItemParts parts = partsOf(item);
    if (!parts.shortcut.isEmpty()) {
        const QSizeF chip = KeyChip::measure(parts.shortcut, tokens, false, false, scale, dpiY);
        KeyChip::paint(painter, QPointF(right - chip.width(), label.center().y() - chip.height() / 2), parts.shortcut,
                       tokens, false, false, scale, dpiY);
        right -= chip.width() + MenuRowView::spacing;
    }

    const QFont font = MenuRowView::titleFont(false, scale, dpiY);
    // On a row too narrow for its trailing items the width stops at 0 rather than going negative.
    const QRectF title(x, label.top(), std::max(right - x, 0.0), label.height());
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(parts.title, Qt::ElideRight, title.width()));
    painter.restore();
}

// Adds up the widths that drawMenuItem uses, plus the reserve after the title. At scale 1 a title
// 100 wide needs 28 + 100 + 18 = 146; a leading column adds 28 and a submenu chevron 16.5, giving
// 190.5, rounded up to 191 so that the title is not elided for a fraction of a pixel.
QSize menuItemSize(const QStyleOptionMenuItem& item, const QSize& contentsSize, const QWidget* widget) {
    if (item.menuItemType == QStyleOptionMenuItem::Separator) return {contentsSize.width(), kSeparatorHeight};
    const Tokens& tokens = ThemeEnvironment::tokensFor(widget);
    const double scale = currentUIScale();
    const double dpiY = dpiOf(widget);
    const MenuItemParts parts = partsOf(item);
    double width = 2 * (MenuRowView::outerMargin + MenuRowView::innerMargin) +
                   QFontMetricsF(MenuRowView::titleFont(false, scale, dpiY)).horizontalAdvance(parts.title) +
                   MenuRowView::titleReserve;
    if (reservesLeading(item)) width += MenuRowView::badgeSize * scale + MenuRowView::spacing;
    if (!parts.shortcut.isEmpty())
        width += KeyChip::measure(parts.shortcut, tokens, false, false, scale, dpiY).width() + MenuRowView::spacing;
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) width += kChevronSide * scale + MenuRowView::spacing;
    return {static_cast<int>(std::ceil(width)),
            static_cast<int>(std::ceil(MenuRowView::rowHeight(tokens, scale, dpiY)))};
}

}  // namespace

// The proxy takes ownership of the Fusion style it wraps.
KitStyle::KitStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void KitStyle::installForApplication() {
    // Widget styles need a QApplication; without an application object, or with one that has no
    // widgets, the cast gives null and nothing is installed.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (qobject_cast<KitStyle*>(QApplication::style())) return;
    // QApplication takes ownership of the style and deletes it.
    QApplication::setStyle(new KitStyle);
}

void KitStyle::setScrollBarEndInset(QScrollBar* bar, int inset) {
    bar->setProperty(kEndInsetProperty, inset);
    // Qt does not repaint a widget when a dynamic property changes, so the new inset needs an
    // explicit update to show.
    bar->update();
}

// A view inside a popup card passes the look on to its window, so the same window can be given it
// more than once.
void KitStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (widget->isWindow())
        applyWindowLook(widget);
    else if (qobject_cast<QAbstractItemView*>(widget) && isPopupCard(widget->window()))
        applyWindowLook(widget->window());
}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
        case PM_ScrollBarExtent: return scrollBarExtent;
        case PM_ScrollBarSliderMin: return 24;
        // One pixel leaves room for the outline that PE_FrameMenu strokes. The side margin is 0
        // because each row already insets its own highlight by MenuRowView::outerMargin.
        case PM_MenuPanelWidth: return 1;
        case PM_MenuHMargin: return 0;
        case PM_MenuVMargin: return 4;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int KitStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
    switch (hint) {
        case SH_Menu_Mask:
            // The card's rounded outline, shaping the window: without a compositor nothing
            // else would keep its corners clear.
            if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData); mask && option) {
                mask->region = roundedRegion(option->rect, popupCornerRadius);
                return 1;
            }
            return 0;
        // A styled panel is drawn through PE_Frame, which drawPrimitive turns into the menu card's
        // outline for a drop-down list.
        case SH_ComboBox_PopupFrameStyle: return QFrame::StyledPanel | QFrame::Plain;
        case SH_Menu_AllowActiveAndDisabled: return 0;
        default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

// Works along the bar's own axis, so one calculation serves both orientations. A vertical bar 200
// high at top 0 with inset 3 has a track of 194 from 3. With values 0 to 300 and a page of 100 the
// thumb is 194 × 100 / 400 = 48 long; at value 150 it lies 73 into the free 146, so at 76. The
// page areas before and after it are 73 each, and the three parts fill the track exactly.
QRect KitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                               const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) return QProxyStyle::subControlRect(control, option, subControl, widget);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect r = bar->rect;
    // A quarter of the bar at most goes to each inset, so a very short bar keeps half its length
    // as track: 8 long gives insets of 2 and a track of 4.
    const int inset = std::min(endInset(widget), (horizontal ? r.width() : r.height()) / 4);
    const int start = (horizontal ? r.left() : r.top()) + inset;
    const int length = std::max((horizontal ? r.width() : r.height()) - 2 * inset, 0);
    const auto along = [&](int from, int size) {
        return horizontal ? QRect(from, r.top(), std::max(size, 0), r.height())
                          : QRect(r.left(), from, r.width(), std::max(size, 0));
    };
    const int range = bar->maximum - bar->minimum;
    // With nothing to scroll the thumb fills the track, and the division below is skipped.
    int thumb = length;
    if (range > 0)
        thumb = std::max(pixelMetric(PM_ScrollBarSliderMin, option, widget),
                         static_cast<int>(length * double(bar->pageStep) / (range + bar->pageStep)));
    // The cap comes after the minimum of 24, so a track shorter than that still contains its thumb
    // and the free length passed on below cannot be negative.
    thumb = std::min(thumb, length);
    const int position = start + sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                         length - thumb, bar->upsideDown);
    switch (subControl) {
        case SC_ScrollBarGroove: return along(start, length);
        case SC_ScrollBarSlider: return along(position, thumb);
        case SC_ScrollBarSubPage: return along(start, position - start);
        case SC_ScrollBarAddPage: return along(position + thumb, start + length - position - thumb);
        default: return {};  // no arrow buttons
    }
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // A bar whose content fits draws nothing at all, though it keeps its space in the layout.
    if (bar->maximum <= bar->minimum) return;
    const QRectF slider(subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget));
    const bool horizontal = bar->orientation == Qt::Horizontal;
    // The thumb lies against the left or top side of its rectangle, so the spare 2 of the bar's 8
    // are on the right or below. The clickable slider keeps the full 8.
    const QRectF thumb = horizontal ? QRectF(slider.left(), slider.top(), slider.width(), kThumbWidth)
                                    : QRectF(slider.left(), slider.top(), kThumbWidth, slider.height());
    // Pressing the bar darkens the thumb, and so does the pointer when it is over the thumb
    // itself; over the empty track it stays pale.
    const bool active = (bar->state & State_Sunken) ||
                        ((bar->state & State_MouseOver) && (bar->activeSubControls & SC_ScrollBarSlider));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(*painter, thumb, kThumbRadius,
                    toQColor(ThemeEnvironment::tokensFor(widget).muted().withOpacity(active ? 0.7 : 0.45)));
    painter->restore();
}

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    switch (element) {
        case PE_PanelMenu:
            // The ground is filled with square corners, since the mask from SH_Menu_Mask cuts them
            // round.
            painter->fillRect(option->rect, toQColor(popupGround(ThemeEnvironment::tokensFor(widget))));
            return;
        case PE_FrameMenu: {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            strokeRoundedRectInside(*painter, QRectF(option->rect), popupCornerRadius,
                                    toQColor(popupOutline(ThemeEnvironment::tokensFor(widget))), 1);
            painter->restore();
            return;
        }
        case PE_PanelTipLabel: {
            const Tokens& tokens = ThemeEnvironment::tokensFor(widget);
            painter->fillRect(option->rect, toQColor(tokens.surface2()));
            painter->save();
            strokeRoundedRectInside(*painter, QRectF(option->rect), 0, toQColor(popupOutline(tokens)), 1);
            painter->restore();
            return;
        }
        case PE_Frame:
            // A drop-down list's window: the menu card's outline.
            if (widget && widget->inherits("QComboBoxPrivateContainer")) {
                drawPrimitive(PE_FrameMenu, option, painter, widget);
                return;
            }
            break;
        default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void KitStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
    if (element == CE_MenuItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            drawMenuItem(*item, *painter, widget);
            return;
        }
    }
    if (element == CE_MenuEmptyArea) return;  // the card's ground is drawn already
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize KitStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                 const QWidget* widget) const {
    // Menu items ignore the base style's size altogether; a differently typed option falls through
    // to it.
    if (type == CT_MenuItem)
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
            return menuItemSize(*item, contentsSize, widget);
    return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

}  // namespace stackyard
