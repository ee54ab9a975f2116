#pragma once
// The kit's look for the standard Qt widgets, as one style over Fusion: every top-level window
// takes the theme's palette and font when it is polished; menus and drop-down lists are the
// kit's menu card (rounded, on the popup ground, outlined, shaped by a window mask so their
// corners stay clear without a compositor) with its rows (the app's font, an `accentSoft`
// highlight, key chips, a chevron for a submenu); scroll bars are the kit's thin bar, a rounded
// thumb in `muted` on no track and without arrow buttons; tooltips stand on `surface2` with
// the card's outline. It reads the tokens of the widget it draws (its themed root's, else the
// application's).
#include <QProxyStyle>

class QScrollBar;

namespace stackyard {

class KitStyle : public QProxyStyle {
    Q_OBJECT
public:
    KitStyle();

    // Makes this the application's style, unless it is already.
    static void installForApplication();

    // Keeps the thumb of `bar` at least `inset` from the ends of its track, where the track
    // runs into a rounded corner.
    static void setScrollBarEndInset(QScrollBar* bar, int inset);

    static constexpr int scrollBarExtent = 8;  // the thumb is 6 wide, 2 from the edge
    static constexpr double popupCornerRadius = 12;

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
};

}  // namespace stackyard
