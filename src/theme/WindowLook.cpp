/*
 * Builds Qt palettes and fonts from the theme's tokens and sets them on a top-level widget.
 * applyWindowLook looks up the tokens, asks isPopupCard which of two looks applies, and sets
 * palette and font only where they differ. Both palettes come from paletteOn and differ just in
 * the colours of their ground and fields. Nothing here watches for changes, so a new theme, UI
 * scale or screen density shows once applyWindowLook runs again.
 */
#include "theme/WindowLook.hpp"

#include <QAbstractItemView>
#include <QMenu>
#include <QWidget>

#include "core/UIScale.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// Fills all three colour groups, Disabled included. A role that needs another disabled colour must
// be set after this call.
void setBoth(QPalette& palette, QPalette::ColorRole role, const Color& color) {
    palette.setColor(QPalette::Active, role, toQColor(color));
    palette.setColor(QPalette::Inactive, role, toQColor(color));
    palette.setColor(QPalette::Disabled, role, toQColor(color));
}

QPalette paletteOn(const Tokens& tokens, const Color& ground, const Color& field) {
    QPalette palette;
    setBoth(palette, QPalette::Window, ground);
    setBoth(palette, QPalette::WindowText, tokens.text());
    setBoth(palette, QPalette::Base, field);
    setBoth(palette, QPalette::AlternateBase, tokens.surface2());
    setBoth(palette, QPalette::Text, tokens.text());
    setBoth(palette, QPalette::PlaceholderText, tokens.faint());
    setBoth(palette, QPalette::Button, tokens.surface2());
    setBoth(palette, QPalette::ButtonText, tokens.text());
    setBoth(palette, QPalette::BrightText, tokens.accentText());
    // A selection, in a text field or a list, is the kit's soft accent.
    setBoth(palette, QPalette::Highlight, tokens.accentSoft());
    setBoth(palette, QPalette::HighlightedText, tokens.accentSoftText());
    setBoth(palette, QPalette::Link, tokens.accent());
    setBoth(palette, QPalette::LinkVisited, tokens.accent());
    setBoth(palette, QPalette::ToolTipBase, tokens.surface2());
    setBoth(palette, QPalette::ToolTipText, tokens.text());
    // The shades the style draws frames and bevels with.
    setBoth(palette, QPalette::Light, tokens.surface());
    setBoth(palette, QPalette::Midlight, tokens.surface2());
    setBoth(palette, QPalette::Mid, tokens.border());
    setBoth(palette, QPalette::Dark, tokens.border());
    setBoth(palette, QPalette::Shadow, Color::black(tokens.isDark ? 0.5 : 0.2));
    // Has to follow the setBoth calls, which would otherwise put the full text colour back on
    // disabled widgets.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, toQColor(tokens.faint()));
    return palette;
}

}  // namespace

QPalette windowPalette(const Tokens& tokens) { return paletteOn(tokens, tokens.base(), tokens.searchBG()); }

Color popupGround(const Tokens& tokens) { return tokens.isDark ? tokens.surface2() : tokens.surface(); }

Color popupOutline(const Tokens& tokens) { return tokens.isDark ? tokens.faint().withOpacity(0.45) : tokens.border(); }

// Window and Base get the same colour, so a list's view, which paints on Base, blends with the
// card around it.
QPalette popupPalette(const Tokens& tokens) { return paletteOn(tokens, popupGround(tokens), popupGround(tokens)); }

// The size grows with the UI scale: at 1.15 the 13 points become 14.95, and the 12.5 of popupFont
// become 14.375.
QFont windowFont(double uiScale, double dpiY) { return appQFont(false, FontWeight::regular, 13 * uiScale, dpiY); }

QFont popupFont(double uiScale, double dpiY) { return appQFont(false, FontWeight::medium, 12.5 * uiScale, dpiY); }

bool isPopupCard(const QWidget* widget) {
    // The window of a drop-down list is a private Qt class with no public header, so it can only
    // be recognised by its class name.
    return widget && (qobject_cast<const QMenu*>(widget) || widget->inherits("QComboBoxPrivateContainer"));
}

void applyWindowLook(QWidget* window) {
    if (!window) return;
    const Tokens& tokens = ThemeEnvironment::tokensFor(window);
    const bool popup = isPopupCard(window);
    const QPalette palette = popup ? popupPalette(tokens) : windowPalette(tokens);
    // Equal colours are not enough to skip this: a window may merely inherit them. Without
    // WA_SetPalette it has no palette of its own and would follow the next change of the
    // application's. The font below is tested the same way.
    if (window->palette() != palette || !window->testAttribute(Qt::WA_SetPalette)) window->setPalette(palette);
    // A drop-down list's view comes with a palette of its own, which would keep its ground
    // the desktop's.
    if (popup)
        for (auto* view : window->findChildren<QAbstractItemView*>())
            if (view->palette() != palette) view->setPalette(palette);
    const double dpiY = window->logicalDpiY();
    const QFont font = popup ? popupFont(currentUIScale(), dpiY) : windowFont(currentUIScale(), dpiY);
    if (window->font() != font || !window->testAttribute(Qt::WA_SetFont)) window->setFont(font);
}

}  // namespace stackyard
