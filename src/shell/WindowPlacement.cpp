/*
 * Works out which display a window belongs on and the frame it gets there, from values passed in
 * and without keeping state or touching a window. The functions that move a window pick a display
 * through targetDisplay or bestDisplay and return a frame for the caller to apply. An empty result
 * from them means the window is to be left where it is.
 */
#include "shell/WindowPlacement.hpp"

#include <algorithm>
#include <cmath>

namespace stackyard::WindowPlacement {

double Rect::overlapArea(const Rect& other) const {
    const double across = std::min(right(), other.right()) - std::max(left(), other.left());
    const double down = std::min(bottom(), other.bottom()) - std::max(top(), other.top());
    // Both spans are tested before multiplying: for rectangles apart in both directions, -10 × -10
    // would otherwise pass for an area of 100.
    if (across <= 0 || down <= 0) return 0;
    return across * down;
}

std::optional<std::size_t> bestDisplay(const std::vector<Display>& displays, const Rect& anchor) {
    std::optional<std::size_t> best;
    double bestArea = 0;
    for (std::size_t i = 0; i < displays.size(); ++i) {
        const double area = displays[i].frame.overlapArea(anchor);
        // Starting from 0 with a strict comparison rules out displays that merely touch the anchor
        // and lets the first of equals win.
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

std::optional<std::size_t> targetDisplay(const Screens& screens, const std::optional<Rect>& anchor) {
    if (anchor)
        if (const auto best = bestDisplay(screens.displays, *anchor)) return best;
    if (screens.pointer)
        for (std::size_t i = 0; i < screens.displays.size(); ++i)
            if (screens.displays[i].frame.contains(*screens.pointer)) return i;
    // The primary index is checked against the list, so a stale one falls through to the first
    // display.
    if (screens.primary && *screens.primary < screens.displays.size()) return screens.primary;
    if (!screens.displays.empty()) return 0;
    return std::nullopt;
}

Rect centeredFrame(Size size, const Rect& rect) {
    // Centring 560 in a width of 1367 from 0 gives 403.5, floored to 403.
    const double x = size.width > rect.width ? rect.left() : std::floor(rect.midX() - 0.5 * size.width);
    const double y = size.height > rect.height ? rect.top() : std::floor(rect.midY() - 0.5 * size.height);
    return {x, y, size.width, size.height};
}

std::optional<Rect> summonFrame(const Screens& screens, Size current) {
    const auto index = targetDisplay(screens, std::nullopt);
    if (!index) return std::nullopt;
    const Size size = current.width < 100 ? launcherSize : current;
    const Rect& visible = screens.displays[*index].visibleFrame;
    // For 720 × 560 in a free area of 1920 × 1040 starting at (0, 40), x is 600 and y is 40 + 0.38
    // × 480 = 222.4.
    return Rect{visible.midX() - 0.5 * size.width, visible.top() + 0.38 * (visible.height - size.height), size.width,
                size.height};
}

std::optional<Rect> placedFrame(const Screens& screens, const Rect& frame, bool visible,
                                const std::optional<Rect>& anchor) {
    const auto target = targetDisplay(screens, anchor);
    if (!target) return std::nullopt;
    // A visible window off every display has no best display, which never equals the target, so it
    // is moved.
    if (visible && bestDisplay(screens.displays, frame) == target) return std::nullopt;
    return centeredFrame(frame.size(), screens.displays[*target].visibleFrame);
}

std::optional<Rect> placementAnchor(PlacementSource source, const std::optional<Rect>& settingsFrame,
                                    const std::optional<Rect>& launcherFrame) {
    switch (source) {
        case PlacementSource::settings: return settingsFrame;
        case PlacementSource::launcher: return launcherFrame;
        case PlacementSource::menu:
        case PlacementSource::launch: break;
    }
    return std::nullopt;
}

std::optional<Rect> frameAfterScreensChanged(const Screens& screens, const Rect& frame) {
    // Any overlap, however small, counts as still on a screen.
    if (screens.displays.empty() || bestDisplay(screens.displays, frame)) return std::nullopt;
    const std::size_t primary = screens.primary && *screens.primary < screens.displays.size() ? *screens.primary : 0;
    return centeredFrame(frame.size(), screens.displays[primary].visibleFrame);
}

// The centre decides, so a frame with just a sliver on a screen is refused; an accepted frame is
// returned unchanged.
std::optional<Rect> restorableFrame(const Screens& screens, const Rect& remembered) {
    if (remembered.width <= 0 || remembered.height <= 0) return std::nullopt;
    const Point centre{remembered.midX(), remembered.midY()};
    for (const Display& display : screens.displays)
        if (display.frame.contains(centre)) return remembered;
    return std::nullopt;
}

}  // namespace stackyard::WindowPlacement
