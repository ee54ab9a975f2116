#include "theme/ThemeResolution.hpp"

namespace stackyard {

ResolvedTheme resolveTheme(const ThemeInputs& inputs) {
    const bool desktopIsDark = appearanceIsDark(inputs.desktop);
    return {.tokens = makeTokens(inputs.theme, desktopIsDark),
            .uiScale = inputs.uiScale,
            .desktopIsDark = desktopIsDark,
            .reducesTransparency = reducesTransparency(inputs.desktop.portalContrast)};
}

}  // namespace stackyard
