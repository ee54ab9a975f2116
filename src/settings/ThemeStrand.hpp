#pragma once
// The theme strand's rules: the reel of theme cards in the order given, the chevrons that
// step to a neighbour (no wrap), the arrow keys, the card and badge words, and where the reel
// scrolls so that the chosen card stands in the middle.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ThemePreference.hpp"

namespace stackyard {

class ThemeStrand {
public:
    // The reel's measures, in points.
    static constexpr double cardWidth = 130, cardHeight = 94, cardSpacing = 8, reelPadding = 2;

    explicit ThemeStrand(std::vector<ThemePreference> themes = allThemePreferences());

    const std::vector<ThemePreference>& themes() const { return themes_; }
    // The chosen theme's place in the reel, 0 when it is not there.
    std::size_t index(ThemePreference selection) const;
    bool previousEnabled(ThemePreference selection) const;
    bool nextEnabled(ThemePreference selection) const;
    // The theme one step (-1 or +1) away, clamped to the ends; none when that changes nothing
    // or the chosen theme is not in the reel.
    std::optional<ThemePreference> moved(ThemePreference selection, int offset) const;

    // The reel's content width, and the scroll offset that centres the card at `index` in a
    // visible width, kept within the content.
    double contentWidth() const;
    double centredOffset(std::size_t index, double visibleWidth) const;

    // "AUTO", "DARK" or "LIGHT" on a card.
    static std::string_view kindLabel(ThemePreference theme);
    // "AUTOMATIC", "DARK" or "LIGHT" beside the Appearance title; it follows the stored
    // preference, not the desktop's current appearance.
    static std::string_view modeBadge(ThemePreference theme);
    // The card as a screen reader says it: the title, ", " and the one-line description.
    static std::string accessibleText(ThemePreference theme);

private:
    std::optional<std::size_t> find(ThemePreference theme) const;

    std::vector<ThemePreference> themes_;
};

}  // namespace stackyard
