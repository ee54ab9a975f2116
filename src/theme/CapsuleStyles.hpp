#pragma once
// The looks of the sheet kit's capsule buttons and designed tokens, as plain values decided
// from the tokens and the control's state; the widgets only paint them.
#include <optional>
#include <variant>

#include "theme/ChipStyles.hpp"
#include "theme/Color.hpp"
#include "theme/Tokens.hpp"

namespace stackyard {

enum class CapsuleKind { primary, quiet, small, destructive };

struct CapsuleState {
    bool enabled = true;  // only the primary label has a disabled look
    bool focused = false;
    bool hovering = false;
};

struct StrokeStyle {
    Color color;
    double width = 1;
    bool operator==(const StrokeStyle&) const = default;
};

struct CapsuleLabelStyle {
    TextStyle font;
    double sideMargin = 0;  // scaled
    double height = 0;      // scaled
    std::variant<Color, LinearGradient> fill;
    Color hoverOverlay;                 // clear when none
    std::optional<StrokeStyle> border;  // inside the edge
    std::optional<Color> focusRing;     // 1.5 wide on the capsule inset by 2.75
    std::optional<Color> shadow;        // blur 6, 2 points down

    static constexpr double focusRingWidth = 1.5, focusRingInset = 2.75, shadowBlur = 6, shadowOffsetY = 2;
    // How far the shadow reaches past the capsule: a blur spreads over one and a half times
    // its radius, shifted down by the offset. A widget that draws the capsule keeps this room
    // around it so the shadow is not cut off at its edges.
    static constexpr double shadowSpread = shadowBlur * 1.5;
    static constexpr double shadowRoomSides = shadowSpread, shadowRoomTop = shadowSpread - shadowOffsetY,
                            shadowRoomBottom = shadowSpread + shadowOffsetY;
};
CapsuleLabelStyle capsuleLabelStyle(const Tokens& tokens, CapsuleKind kind, const CapsuleState& state, double scale);

// A button styled by the kit shows its label at this opacity while it is held down.
inline constexpr double designedPressOpacity = 0.72;

// The compact chip that shows a chosen value in a sheet and opens a card.
struct DesignedTokenState {
    bool mono = false;
    bool open = false;
    bool focused = false;
    bool warning = false;
    bool accent = false;
    bool muted = false;
    bool hovering = false;
};

struct DesignedTokenStyle {
    TextStyle font;
    double sideMargin = 8;
    double height = 0;  // scaled
    double spacing = 5;
    double cornerRadius = 6;
    Color fill;
    Color hoverOverlay;
    StrokeStyle border;
    // Sizes of the optional items, scaled.
    double leadingSymbolSize = 0, warningSymbolSize = 0, symbolSize = 0, chevronSize = 0;
    Color leadingSymbolColor, warningColor, symbolColor, chevronColor;
    double appIconSize = 13;  // before the UI scale; the icon view applies it
};
DesignedTokenStyle designedTokenStyle(const Tokens& tokens, const DesignedTokenState& state, double scale);

}  // namespace stackyard
