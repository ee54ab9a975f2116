#include "launcher/FooterHints.hpp"

#include <algorithm>
#include <utility>

#include "core/LinuxWords.hpp"
#include "state/AppState.hpp"

namespace stackyard {

double FooterHints::spacing(int variant) {
    static constexpr double spacings[] = {16, 12, 10};
    return spacings[std::clamp(variant, 0, variantCount - 1)];
}

std::vector<FooterHint> FooterHints::hints(const AppState& state, int variant) {
    // Variant 1 keeps these labels; variant 2 none.
    const auto label = [variant](std::string text, bool keptInNarrow) {
        return variant == 0 || (variant == 1 && keptInNarrow) ? std::move(text) : std::string();
    };
    const auto cmd = [](std::string_view key) { return LinuxWords::keyCombination({.command = true}, key); };
    std::vector<FooterHint> hints;
    if (!state.browseStack().empty())
        hints.push_back({.glyph = cmd("["), .label = label("back", false), .leading = true});
    hints.push_back({.glyph = "↑↓", .label = label("move", true)});
    hints.push_back({.glyph = std::string(LinuxWords::tab), .label = label("panel", false)});
    const auto selected = state.selectedItem();
    if (selected && std::holds_alternative<ListItem::PathFolder>(selected->value)) {
        hints.push_back({.glyph = cmd("]"), .label = label("continue", true)});
    } else {
        hints.push_back({.glyph = cmd("O"),
                         .label = label("Other application…", true),
                         .isButton = true,
                         .enabled = state.selectedProject().has_value(),
                         .accessibilityLabel = "Other application…"});
        hints.push_back({.glyph = cmd("K"), .label = label("actions", false)});
    }
    if (state.isSpotlight())
        hints.push_back({.glyph = std::string(LinuxWords::escape), .label = label("dismiss", true)});
    return hints;
}

int FooterHints::chooseVariant(const std::vector<double>& idealWidths, double offered) {
    for (std::size_t i = 0; i < idealWidths.size(); ++i)
        if (idealWidths[i] <= offered) return static_cast<int>(i);
    return variantCount - 1;
}

void FooterHints::openWithOtherApplication(AppState& state) {
    if (auto project = state.selectedProject()) state.openProjectWith(*project);
}

}  // namespace stackyard
