#pragma once
// On which screen a window of the app is shown, and where on it. Plain values in the
// toolkit's screen coordinates: origin at the top left of the virtual desktop, y growing
// downwards. The rules favour the screen the person is using: the one holding most of an
// anchor rectangle (the window a request came from), else the one under the pointer, else the
// primary screen.
#include <cstddef>
#include <optional>
#include <vector>

namespace stackyard {

namespace WindowPlacement {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    Size size() const { return {width, height}; }
    bool contains(Point point) const { return point.x >= x && point.x < right() && point.y >= y && point.y < bottom(); }
    // The area shared with `other`; 0 when they do not overlap.
    double overlapArea(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

// One screen: its whole geometry, and the part panels and task bars leave free.
struct Display {
    Rect frame;
    Rect visibleFrame;
    bool operator==(const Display&) const = default;
};

// The screens as the system lists them, the pointer and which one is primary.
struct Screens {
    std::vector<Display> displays;
    std::optional<std::size_t> primary;
    std::optional<Point> pointer;
};

// Where a request to show one of the app's windows came from; it decides only the anchor the
// window is placed against.
enum class PlacementSource {
    settings,  // the settings window (its Help tab)
    menu,      // the main menu or the tray's menu
    launch,    // a message shown after launching
    launcher,  // the launcher panel (Ctrl+, or its settings button)
};

// The anchor for `source`: the settings window's frame for `settings`, the launcher panel's
// for `launcher`, each only while that window is shown (given); none otherwise.
std::optional<Rect> placementAnchor(PlacementSource source, const std::optional<Rect>& settingsFrame,
                                    const std::optional<Rect>& launcherFrame);

// The display overlapping `anchor` most (frames, not visible frames); on equal areas the one
// listed first; none when no display overlaps it.
std::optional<std::size_t> bestDisplay(const std::vector<Display>& displays, const Rect& anchor);

// The display a window goes to: the anchor's best display, else the first whose frame holds
// the pointer, else the primary, else the first; none without displays.
std::optional<std::size_t> targetDisplay(const Screens& screens, const std::optional<Rect>& anchor);

// A frame of `size` centred in `rect`, its origin floored to whole pixels; a window wider or
// taller than the rectangle is aligned to its left or top edge instead.
Rect centeredFrame(Size size, const Rect& rect);

// The launcher panel in summon mode on the display under the pointer: centred horizontally,
// with 38 % of the free height above it and 62 % below, so it sits above the middle. A panel
// narrower than 100 comes up at its designed size, 720 × 560. None without displays (the
// panel keeps its frame).
std::optional<Rect> summonFrame(const Screens& screens, Size current);

// Where an auxiliary window goes: centred on the target display's visible frame, keeping its
// size; none when it is visible and already on that display (it stays where it is).
std::optional<Rect> placedFrame(const Screens& screens, const Rect& frame, bool visible,
                                const std::optional<Rect>& anchor);

// After a screen went away: a window no longer on any display moves to the primary one,
// centred; none when it is still on a screen.
std::optional<Rect> frameAfterScreensChanged(const Screens& screens, const Rect& frame);

// A remembered frame of the pinned window, when its centre lies on a screen that exists now;
// otherwise none, and the window is placed afresh.
std::optional<Rect> restorableFrame(const Screens& screens, const Rect& remembered);

inline constexpr Size launcherSize{720, 560};
inline constexpr Size launcherMinimumSize{600, 440};

}  // namespace WindowPlacement

}  // namespace stackyard
