/*
 * Decides the looks of capsules and designed tokens as functions of tokens, state and scale that
 * return plain values and keep nothing between calls. capsuleLabelStyle() hands each kind to a
 * builder, with quiet and small sharing one, while designedTokenStyle() works on its own. Font
 * sizes and heights come out already scaled, so a painter must not scale them again; stroke widths
 * stay as given. An optional field left empty tells the painter to skip that layer.
 */
#include "theme/CapsuleStyles.hpp"

namespace stackyard {

namespace {

// The accent capsule; disabled, it turns a bordered surface with muted text and no shadow.
CapsuleLabelStyle primaryLabelStyle(const Tokens& tokens, const CapsuleState& state, double scale) {
    const bool enabled = state.enabled;
    CapsuleLabelStyle style;
    style.font = {
        .weight = FontWeight::semibold, .size = 12.5 * scale, .color = enabled ? tokens.accentText() : tokens.muted()};
    // Margin, height and font size must stay independent of the state: CapsuleLabel::measure()
    // passes a default one, and a hovered or disabled capsule would no longer fit its measured
    // size.
    style.sideMargin = 16 * scale;
    style.height = 30 * scale;
    if (enabled)
        style.fill = tokens.accentGradient();
    else
        style.fill = tokens.surface2();
    style.hoverOverlay = state.hovering && enabled ? Color::white(0.1) : Color::clear();
    if (!enabled) style.border = StrokeStyle{tokens.border(), 1};
    if (state.focused) style.focusRing = tokens.accentText().withOpacity(0.85);
    // A clear wash would give an invisible shadow, so the field stays empty and no blur is
    // painted.
    if (enabled && !tokens.accentWash().isClear()) style.shadow = tokens.accentWash();
    return style;
}

// The quiet capsule and its smaller sibling: a surface whose border shows the focus.
CapsuleLabelStyle quietLabelStyle(const Tokens& tokens, bool small, const CapsuleState& state, double scale) {
    CapsuleLabelStyle style;
    // At scale 2 a small capsule gets a font of 23, side margins of 20 and a height of 48.
    style.font = {.weight = FontWeight::medium, .size = (small ? 11.5 : 12.5) * scale, .color = tokens.text()};
    style.sideMargin = (small ? 10 : 13) * scale;
    style.height = (small ? 24 : 30) * scale;
    style.fill = tokens.surface2();
    style.hoverOverlay = state.hovering ? tokens.text().withOpacity(0.05) : Color::clear();
    // The border doubles as the focus mark, so focusRing stays empty here. It is drawn inside the
    // edge, so going from 1 to 1.5 does not change the capsule's size.
    style.border = state.focused ? StrokeStyle{tokens.accent(), 1.5} : StrokeStyle{tokens.border(), 1};
    return style;
}

CapsuleLabelStyle destructiveLabelStyle(const Tokens& tokens, const CapsuleState& state, double scale) {
    // Text and focus ring both derive from this colour, so they change together between dark and
    // light themes.
    const Color onDanger = tokens.isDark ? tokens.base() : Color::white();
    CapsuleLabelStyle style;
    style.font = {.weight = FontWeight::semibold, .size = 12.5 * scale, .color = onDanger};
    style.sideMargin = 14 * scale;
    style.height = 30 * scale;
    style.fill = tokens.dangerColor();
    style.hoverOverlay = state.hovering ? Color::black(0.08) : Color::clear();
    if (state.focused) style.focusRing = onDanger.withOpacity(0.85);
    return style;
}

}  // namespace

CapsuleLabelStyle capsuleLabelStyle(const Tokens& tokens, CapsuleKind kind, const CapsuleState& state, double scale) {
    switch (kind) {
        case CapsuleKind::primary: return primaryLabelStyle(tokens, state, scale);
        case CapsuleKind::quiet: return quietLabelStyle(tokens, false, state, scale);
        case CapsuleKind::small: return quietLabelStyle(tokens, true, state, scale);
        case CapsuleKind::destructive: return destructiveLabelStyle(tokens, state, scale);
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new kind is not handled.
    return {};
}

DesignedTokenStyle designedTokenStyle(const Tokens& tokens, const DesignedTokenState& state, double scale) {
    DesignedTokenStyle style;
    // Warning beats muted, and accent leaves the text colour alone.
    const Color textColor = state.warning ? tokens.dangerColor() : state.muted ? tokens.muted() : tokens.text();
    if (state.mono)
        style.font = {.mono = true, .weight = FontWeight::medium, .size = 11 * scale, .color = textColor};
    else
        style.font = {.weight = state.accent ? FontWeight::semibold : FontWeight::medium,
                      .size = 11.5 * scale,
                      .color = textColor};
    // Not multiplied by the scale, unlike the height below: at scale 2 the height is 44 and a
    // plain token's margin is still 8.
    style.sideMargin = state.accent ? 7 : 8;
    style.height = 22 * scale;
    style.fill = state.accent ? tokens.accentSoft() : tokens.surface2();
    style.hoverOverlay = state.hovering ? tokens.text().withOpacity(0.05) : Color::clear();
    const bool active = state.open || state.focused;
    style.border.width = active ? 1.5 : 1;
    // The first match wins. An open or focused token has the full accent border even while
    // warning, and its text and warning symbol then carry the danger colour alone.
    style.border.color = active          ? tokens.accent()
                         : state.warning ? tokens.dangerColor().withOpacity(0.5)
                         : state.accent  ? tokens.accent().withOpacity(0.45)
                                         : tokens.border();
    style.leadingSymbolSize = 8 * scale;
    style.warningSymbolSize = 8.5 * scale;
    style.symbolSize = 9 * scale;
    style.chevronSize = 7 * scale;
    style.leadingSymbolColor = tokens.muted();
    style.warningColor = tokens.dangerColor();
    style.symbolColor = tokens.faint();
    style.chevronColor = tokens.muted();
    return style;
}

}  // namespace stackyard
