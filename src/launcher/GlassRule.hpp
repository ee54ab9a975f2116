#pragma once
// What the launcher panel paints behind its content. Plain X11 has no blur behind a window,
// so the panel shows the desktop through a tint of the theme's base colour only where a
// compositor blends windows; without one, or when the person asked for less transparency,
// the backdrop is the opaque base colour.
#include "theme/Color.hpp"
#include "theme/Tokens.hpp"

namespace stackyard {

struct GlassBackdrop {
    Color fill;
    bool translucent = false;  // the window needs an alpha channel behind its content
    bool operator==(const GlassBackdrop&) const = default;
};

// The tint: the base colour at 0.35 in a dark theme and 0.40 in a light one (dark themes get
// the thinner tint).
GlassBackdrop glassBackdrop(const Tokens& tokens, bool compositorRunning, bool reduceTransparency);

}  // namespace stackyard
