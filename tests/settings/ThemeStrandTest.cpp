// The theme strand: stepping through the reel, the words on cards and badge, the centring.
#include <gtest/gtest.h>

#include "settings/ThemeStrand.hpp"

namespace stackyard {
namespace {

using T = ThemePreference;

// Checks ThemeStrand by itself, without launcher state or widgets. A strand holds a row of themes,
// either the default reel or a list passed in, and the selection is handed to each call. Stepping
// answers with a new theme or with nothing, and the layout functions turn a card's index into a
// scroll offset.
TEST(ThemeStrandTest, SteppingStopsAtTheEnds) {
    const ThemeStrand strand;
    // The cases below rely on system being first and cobalt last, and the centring test counts on
    // 21 cards too.
    ASSERT_EQ(strand.themes().size(), 21u);
    const struct {
        T selection;
        int offset;
        std::optional<T> expected;
        bool previous, next;
    } cases[] = {
        {T::system, -1, std::nullopt, false, true}, {T::system, +1, T::light, false, true},
        {T::graphite, +1, T::dark, true, true},     {T::dark, -1, T::graphite, true, true},
        {T::cobalt, +1, std::nullopt, true, false}, {T::cobalt, -1, T::zinc, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.selection)) + " " + std::to_string(c.offset));
        EXPECT_EQ(strand.moved(c.selection, c.offset), c.expected);
        EXPECT_EQ(strand.previousEnabled(c.selection), c.previous);
        EXPECT_EQ(strand.nextEnabled(c.selection), c.next);
    }
}

TEST(ThemeStrandTest, AThemeOutsideTheReelMovesNowhere) {
    const ThemeStrand strand({T::light, T::dark});
    // An unknown theme gets index 0, so the buttons act as on the first card: previous off, next
    // on. moved does not use that fallback and returns nothing in either direction.
    EXPECT_EQ(strand.index(T::cobalt), 0u);
    EXPECT_FALSE(strand.previousEnabled(T::cobalt));
    EXPECT_TRUE(strand.nextEnabled(T::cobalt));
    EXPECT_EQ(strand.moved(T::cobalt, +1), std::nullopt);
    EXPECT_EQ(strand.moved(T::cobalt, -1), std::nullopt);
}

TEST(ThemeStrandTest, Words) {
    // Kind and badge differ only for system, which has a shorter word on the card.
    const struct {
        T theme;
        const char *kind, *badge;
    } cases[] = {{T::system, "AUTO", "AUTOMATIC"},
                 {T::light, "LIGHT", "LIGHT"},
                 {T::graphite, "LIGHT", "LIGHT"},
                 {T::dark, "DARK", "DARK"},
                 {T::cobalt, "DARK", "DARK"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ThemeStrand::kindLabel(c.theme), c.kind) << rawValue(c.theme);
        EXPECT_EQ(ThemeStrand::modeBadge(c.theme), c.badge) << rawValue(c.theme);
    }
    EXPECT_EQ(ThemeStrand::accessibleText(T::dark),
              std::string(title(T::dark)) + ", " + std::string(subtitle(T::dark)));
}

TEST(ThemeStrandTest, TheChosenCardStandsInTheMiddle) {
    const ThemeStrand strand;
    const double visible = 500;
    const double content = strand.contentWidth();
    // An edge of 2 on both sides, 21 cards of 130 and 20 gaps of 8 make 2894. One card to the next
    // is therefore 138.
    EXPECT_DOUBLE_EQ(content, 2 * 2 + 21 * 130 + 20 * 8);
    // Card 10 has its middle at 2 + 10 × 138 + 65.
    EXPECT_DOUBLE_EQ(strand.centredOffset(10, visible), 2 + 10 * 138 + 65 - visible / 2);
    // The ends cannot be centred: the reel stops at its edges.
    EXPECT_DOUBLE_EQ(strand.centredOffset(0, visible), 0);
    // Centring card 20 would need 2827 - 250 = 2577, beyond the largest offset of 2894 - 500 =
    // 2394. Card 0 would need 67 - 250 = -183, which becomes 0.
    EXPECT_DOUBLE_EQ(strand.centredOffset(20, visible), content - visible);
    // A reel narrower than the view never scrolls.
    EXPECT_DOUBLE_EQ(ThemeStrand({T::light, T::dark}).centredOffset(1, visible), 0);
}

}  // namespace
}  // namespace stackyard
