/*
 * Works out the desktop's darkness once for both the tokens and the result; desktopIsDark
 * describes the desktop even under a fixed theme.
 */
#include "theme/ThemeResolution.hpp"

namespace stackyard {

ResolvedTheme resolveTheme(const ThemeInputs& inputs, double uiScale) {
    const bool desktopIsDark = appearanceIsDark(inputs.desktop);
    return {.tokens = makeTokens(inputs.theme, desktopIsDark),
            .uiScale = uiScale,
            .desktopIsDark = desktopIsDark,
            .reducesTransparency = reducesTransparency(inputs.desktop.portalContrast)};
}

}  // namespace stackyard
