/*
 * Picks the fill behind the panel; either condition alone is enough to make it opaque.
 */
#include "launcher/GlassRule.hpp"

namespace stackyard {

GlassBackdrop glassBackdrop(const Tokens& tokens, bool compositorRunning, bool reduceTransparency) {
    if (!compositorRunning || reduceTransparency) return {.fill = tokens.base(), .translucent = false};
    return {.fill = tokens.base().withOpacity(tokens.isDark ? 0.35 : 0.40), .translucent = true};
}

}  // namespace stackyard
