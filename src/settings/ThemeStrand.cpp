/*
 * Works out steps and scrolling along an ordered row of theme cards, and the words shown for each.
 * The selection is passed into each call, so no current position is kept here. Arrow states and
 * moves both rest on find(), but they treat a theme outside the list differently.
 */
#include "settings/ThemeStrand.hpp"

#include <algorithm>

namespace stackyard {

ThemeStrand::ThemeStrand(std::vector<ThemePreference> themes) : themes_(std::move(themes)) {}

std::optional<std::size_t> ThemeStrand::find(ThemePreference theme) const {
    const auto found = std::find(themes_.begin(), themes_.end(), theme);
    if (found == themes_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - themes_.begin());
}

// A theme not in the list counts as the first here, whereas moved() refuses to step from it.
std::size_t ThemeStrand::index(ThemePreference selection) const { return find(selection).value_or(0); }

bool ThemeStrand::previousEnabled(ThemePreference selection) const { return index(selection) != 0; }

bool ThemeStrand::nextEnabled(ThemePreference selection) const { return index(selection) + 1 < themes_.size(); }

std::optional<ThemePreference> ThemeStrand::moved(ThemePreference selection, int offset) const {
    const auto current = find(selection);
    if (!current) return std::nullopt;
    const long last = static_cast<long>(themes_.size()) - 1;
    // find() succeeded, so the list is not empty and last is at least 0, as clamp needs. With 5
    // themes, index 3 and offset 4 stop at 4; from index 4 nothing moves and nullopt is returned.
    const long target = std::clamp(static_cast<long>(*current) + offset, 0L, last);
    if (target == static_cast<long>(*current)) return std::nullopt;
    return themes_[static_cast<std::size_t>(target)];
}

double ThemeStrand::contentWidth() const {
    if (themes_.empty()) return 2 * reelPadding;
    const double n = static_cast<double>(themes_.size());
    return 2 * reelPadding + n * cardWidth + (n - 1) * cardSpacing;
}

double ThemeStrand::centredOffset(std::size_t index, double visibleWidth) const {
    const double cardMiddle = reelPadding + static_cast<double>(index) * (cardWidth + cardSpacing) + cardWidth / 2;
    // Content narrower than the view makes this 0, so the row does not scroll; otherwise cards
    // near the ends stop at the edge instead of centring.
    const double furthest = std::max(0.0, contentWidth() - visibleWidth);
    return std::clamp(cardMiddle - visibleWidth / 2, 0.0, furthest);
}

std::string_view ThemeStrand::kindLabel(ThemePreference theme) {
    if (theme == ThemePreference::system) return "AUTO";
    return isDark(theme) ? "DARK" : "LIGHT";
}

std::string_view ThemeStrand::modeBadge(ThemePreference theme) {
    if (theme == ThemePreference::system) return "AUTOMATIC";
    return isDark(theme) ? "DARK" : "LIGHT";
}

std::string ThemeStrand::accessibleText(ThemePreference theme) {
    return std::string(title(theme)) + ", " + std::string(subtitle(theme));
}

}  // namespace stackyard
