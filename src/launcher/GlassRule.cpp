#include "launcher/GlassRule.hpp"

namespace stackyard {

GlassBackdrop glassBackdrop(const Tokens& tokens, bool compositorRunning, bool reduceTransparency) {
    if (!compositorRunning || reduceTransparency) return {.fill = tokens.base(), .translucent = false};
    return {.fill = tokens.base().withOpacity(tokens.isDark ? 0.35 : 0.40), .translucent = true};
}

bool reducesTransparency(std::optional<std::uint32_t> portalContrast) { return portalContrast == 1u; }

}  // namespace stackyard
