/*
 * Gives a window the palette of a fixed theme, or hands it back to the desktop's when the setting
 * is "system". The choice rests on forcedDarkAppearance, whose empty result means that nothing is
 * forced.
 */
#include "theme/ThemeWindowPalette.hpp"

#include <QPalette>
#include <QWidget>

#include "theme/QtTheme.hpp"
#include "theme/Tokens.hpp"

namespace stackyard {

namespace {

// Setting a role without a colour group covers active, inactive and disabled alike, so disabled
// text looks no different. Roles not named here keep the default palette's colours.
QPalette paletteOf(const Tokens& tokens) {
    QPalette palette;
    palette.setColor(QPalette::Window, toQColor(tokens.base()));
    palette.setColor(QPalette::WindowText, toQColor(tokens.text()));
    palette.setColor(QPalette::Base, toQColor(tokens.surface()));
    palette.setColor(QPalette::AlternateBase, toQColor(tokens.surface2()));
    palette.setColor(QPalette::Text, toQColor(tokens.text()));
    palette.setColor(QPalette::PlaceholderText, toQColor(tokens.muted()));
    palette.setColor(QPalette::Button, toQColor(tokens.buttonBG()));
    palette.setColor(QPalette::ButtonText, toQColor(tokens.buttonText()));
    palette.setColor(QPalette::Highlight, toQColor(tokens.accent()));
    palette.setColor(QPalette::HighlightedText, toQColor(tokens.accentText()));
    palette.setColor(QPalette::ToolTipBase, toQColor(tokens.surface2()));
    palette.setColor(QPalette::ToolTipText, toQColor(tokens.text()));
    return palette;
}

}  // namespace

// Three outcomes: none to follow the desktop, true for a dark theme, false for a light one. An
// empty result must not be read as light.
std::optional<bool> forcedDarkAppearance(ThemePreference theme) {
    if (theme == ThemePreference::system) return std::nullopt;
    return isDark(theme);
}

void applyThemeWindowPalette(QWidget* window, ThemePreference theme) {
    if (!window) return;
    const auto dark = forcedDarkAppearance(theme);
    if (!dark) {
        // Back to the desktop's palette.
        window->setPalette(QPalette());
        // Marks the window as having no palette of its own.
        window->setAttribute(Qt::WA_SetPalette, false);
        return;
    }
    window->setPalette(paletteOf(makeTokens(theme, *dark)));
}

}  // namespace stackyard
