/*
 * Builds the footer's hints from the state and decides which variant fits. The variants differ in
 * labels and spacing, not in which hints there are, so an index into one list means the same hint
 * in the others.
 */
#include "launcher/FooterHints.hpp"

#include <algorithm>
#include <utility>

#include "core/LinuxWords.hpp"
#include "state/AppState.hpp"

namespace stackyard {

double FooterHints::spacing(int variant) {
    static constexpr double spacings[] = {16, 12, 10};
    // An out-of-range variant takes the nearest end: -1 gives 16, 7 gives 10.
    return spacings[std::clamp(variant, 0, variantCount - 1)];
}

std::vector<FooterHint> FooterHints::hints(const AppState& state, int variant) {
    // Variant 1 keeps these labels; variant 2 none. Screen readers hear every hint whole.
    const auto hint = [variant](const std::string& glyph, const std::string& text, bool keptInNarrow) {
        const bool shown = variant == 0 || (variant == 1 && keptInNarrow);
        return FooterHint{
            .glyph = glyph, .label = shown ? text : std::string(), .accessibilityLabel = glyph + " " + text};
    };
    const auto cmd = [](std::string_view key) { return LinuxWords::keyCombination({.command = true}, key); };
    std::vector<FooterHint> hints;
    if (!state.browseStack().empty()) {
        hints.push_back(hint(cmd("["), "back", false));
        hints.back().leading = true;
    }
    hints.push_back(hint("↑↓", "move", true));
    hints.push_back(hint(std::string(LinuxWords::tab), "panel", false));
    const auto selected = state.selectedItem();
    // A path folder is entered, not opened, so it gets "continue" in place of the two project
    // hints. No selection at all takes the other branch.
    if (selected && std::holds_alternative<ListItem::PathFolder>(selected->value)) {
        hints.push_back(hint(cmd("]"), "continue", true));
    } else {
        FooterHint other = hint(cmd("O"), "Other application…", true);
        other.isButton = true;
        other.enabled = state.selectedProject().has_value();
        // Replaces the name made by hint(), which would begin with the key combination.
        other.accessibilityLabel = "Other application…";
        hints.push_back(std::move(other));
        hints.push_back(hint(cmd("K"), "actions", false));
    }
    if (state.isSpotlight()) hints.push_back(hint(std::string(LinuxWords::escape), "dismiss", true));
    return hints;
}

int FooterHints::chooseVariant(const std::vector<double>& idealWidths, double offered) {
    // Relies on the widths being ordered from the fullest variant. For {420, 330, 150}, 400
    // offered gives 1, and 100 gives 2 although it does not fit.
    for (std::size_t i = 0; i < idealWidths.size(); ++i)
        if (idealWidths[i] <= offered) return static_cast<int>(i);
    return variantCount - 1;
}

void FooterHints::openWithOtherApplication(AppState& state) {
    if (auto project = state.selectedProject()) state.openProjectWith(*project);
}

}  // namespace stackyard
