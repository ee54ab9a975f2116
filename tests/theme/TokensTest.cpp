/*
 * Checks how a theme choice becomes colours: which palette it picks, how stored hex values turn
 * into channels, what is derived from them and whether text stays readable. Most of this goes
 * through makeTokens, which takes a theme and whether the desktop is dark; the flag matters for
 * the system theme alone. The last test goes one step up, to the resolver that works out the
 * desktop's side from its stated preference or its window lightness. Channel values are compared
 * with a tolerance, palette integers exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/IconCatalog.hpp"
#include "platform/FakeSystemAppearance.hpp"
#include "theme/ThemeResolution.hpp"
#include "theme/Tokens.hpp"

using namespace stackyard;

namespace {

// Channels are doubles, often quotients of 255, so they are compared within 1e-9. A failure is
// reported at these lines whichever test called, so the text in what has to tell which colour it
// was.
void expectNear(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.red, expected.red, 1e-9) << what;
    EXPECT_NEAR(actual.green, expected.green, 1e-9) << what;
    EXPECT_NEAR(actual.blue, expected.blue, 1e-9) << what;
    EXPECT_NEAR(actual.opacity, expected.opacity, 1e-9) << what;
}

}  // namespace

TEST(Tokens, EveryThemeResolvesForBothAppearances) {
    // Rows 9 to 20 are dark; only "system" follows the appearance.
    for (const ThemePreference theme : allThemePreferences()) {
        for (const bool systemDark : {false, true}) {
            const FakeSystemAppearance appearance(systemDark);
            const Tokens tokens = makeTokens(theme, appearance.isDark());
            const std::string what = std::string(rawValue(theme)) + (systemDark ? " on dark" : " on light");
            const ThemePreference expected = theme != ThemePreference::system ? theme
                                             : systemDark                     ? ThemePreference::dark
                                                                              : ThemePreference::light;
            EXPECT_EQ(tokens.theme, expected) << what;
            // Relies on the enum's order: dark and everything after it counts as dark. A light
            // theme added behind it would fail here.
            EXPECT_EQ(tokens.isDark, static_cast<int>(expected) >= static_cast<int>(ThemePreference::dark)) << what;
            EXPECT_EQ(tokens.themePalette, paletteForTheme(expected)) << what;
        }
    }
}

TEST(Tokens, PaletteRowsHoldTheTableValues) {
    struct Case {
        ThemePreference theme;
        std::uint32_t base, accent, accentText, searchBorder;
    } cases[] = {
        {ThemePreference::light, 0xF7F3EC, 0xC26828, 0xFFFFFF, 0xE6DFD2},
        {ThemePreference::sand, 0xF3ECDF, 0xC2683B, 0xFFFFFF, 0xE0D4BD},
        {ThemePreference::graphite, 0xF1F1F0, 0x3B3D42, 0xFFFFFF, 0xDEDEDC},
        {ThemePreference::dark, 0x201E1D, 0xE0863C, 0x201E1D, 0x38332E},
        {ThemePreference::rosePine, 0x191724, 0xEA9A97, 0x26121F, 0x2A2740},
        {ThemePreference::cobalt, 0x0E2439, 0xFFC600, 0x2A2200, 0x204061},
    };
    for (const auto& c : cases) {
        const ThemePalette& p = paletteForTheme(c.theme);
        EXPECT_EQ(p.base, c.base) << rawValue(c.theme);
        EXPECT_EQ(p.accent, c.accent) << rawValue(c.theme);
        EXPECT_EQ(p.accentText, c.accentText) << rawValue(c.theme);
        EXPECT_EQ(p.searchBorder, c.searchBorder) << rawValue(c.theme);
    }
    // Asked for directly, with no desktop to consult, system falls back to the light row.
    EXPECT_EQ(paletteForTheme(ThemePreference::system), paletteForTheme(ThemePreference::light));
    EXPECT_EQ(paletteForTheme(ThemePreference::graphite).accent,
              paletteForTheme(ThemePreference::graphite).accentSoftText);
    // Every palette value is 0xRRGGBB.
    for (const ThemePreference theme : allThemePreferences()) {
        const auto* values = reinterpret_cast<const std::uint32_t*>(&paletteForTheme(theme));
        // Shifting by 24 leaves the top byte: 0x00F7F3EC gives 0, while a value written with
        // alpha, 0xFFF7F3EC, would give 255. The bound has to grow when the palette gains a
        // column, or the new one goes unchecked.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(values[i] >> 24, 0u) << rawValue(theme) << " column " << i;
    }
}

TEST(Tokens, DefaultTokensAreLight) {
    EXPECT_EQ(defaultTokens(), makeTokens(ThemePreference::light, false));
    EXPECT_EQ(Tokens{}, defaultTokens());
}

TEST(Tokens, PaletteColorReadsTheLowTwentyFourBits) {
    // 0xFFC600 splits into FF, C6 and 00, which are 255, 198 and 0 out of 255.
    expectNear(paletteColor(0xFFC600), {1, 198 / 255.0, 0, 1}, "FFC600");
    expectNear(paletteColor(0xAB000000 | 0x102030), Color::rgb255(0x10, 0x20, 0x30), "top byte ignored");
    // 0x33, 0x66 and 0x99 are 51, 102 and 153, giving 0.2, 0.4 and 0.6; withOpacity changes the
    // fourth value alone.
    expectNear(paletteColor(0x336699).withOpacity(0.5), {0.2, 0.4, 0.6, 0.5}, "opacity");
}

TEST(Tokens, DerivedColoursFollowTheDarkFlag) {
    // Both are made for a light desktop, so tide is dark by its own nature and not through the
    // flag passed in.
    const Tokens light = makeTokens(ThemePreference::sage, false), dark = makeTokens(ThemePreference::tide, false);
    expectNear(light.dangerColor(), Color::rgb255(192, 90, 58), "danger light");
    expectNear(dark.dangerColor(), Color::rgb255(238, 119, 114), "danger dark");
    expectNear(light.successColor(), Color::rgb255(95, 158, 87), "success light");
    expectNear(dark.successColor(), Color::rgb255(131, 190, 122), "success dark");
    EXPECT_EQ(light.accentGradient(), (LinearGradient{light.accent(), light.accentSoftText()}));
    EXPECT_EQ(dark.accentGradient(), (LinearGradient{dark.accent(), dark.accent().withOpacity(0.92)}));
    EXPECT_EQ(light.accentWash(), light.accentSoftText().withOpacity(0.22));
    EXPECT_EQ(light.translucentSurface2(), light.surface2().withOpacity(0.55));
    EXPECT_EQ(dark.translucentSurface2(), dark.surface2().withOpacity(0.7));
    for (const ThemePreference theme : allThemePreferences()) {
        // Passing true turns system into dark as well, so it is held to the same rule: the wash,
        // accentSoftText at 0.22 in the light theme above, is fully clear in a dark one.
        const Tokens tokens = makeTokens(theme, true);
        if (tokens.isDark) {
            EXPECT_TRUE(tokens.accentWash().isClear()) << rawValue(theme);
        }
    }
}

TEST(Tokens, ColourIdsAndFallbacks) {
    const Tokens light = makeTokens(ThemePreference::light, false), dark = makeTokens(ThemePreference::dark, false);
    EXPECT_EQ(light.colorForColorID("teal"), paletteColor(0x3f9d94));
    EXPECT_EQ(dark.colorForColorID("teal"), paletteColor(0x56b3aa));
    for (const auto& entry : IconCatalog::palette) {
        EXPECT_EQ(light.colorForColorID(entry.id).opacity, 1) << entry.id;
        // An unknown id gives the accent, so a palette colour equal to it would look like a failed
        // lookup. No entry may share the light accent's value.
        EXPECT_NE(light.colorForColorID(entry.id), light.accent()) << entry.id;
    }
    // Ids match exactly: another case, a trailing space or the colour's own hex value counts as
    // unknown.
    for (const char* unknown : {"", "Teal", "teal ", "magenta", "#3f9d94"}) {
        EXPECT_EQ(light.colorForColorID(unknown), light.accent()) << unknown;
        EXPECT_EQ(dark.colorForColorID(unknown), dark.accent()) << unknown;
    }
}

TEST(Tokens, ContrastValues) {
    // The luminance that decides the prominent key chip's ground, and WCAG contrast ratios.
    EXPECT_NEAR(relativeLuminance(paletteColor(0xFFFFFF)), 1.0, 1e-12);
    EXPECT_NEAR(relativeLuminance(paletteColor(0x000000)), 0.0, 1e-12);
    EXPECT_NEAR(relativeLuminance(paletteColor(0x201E1D)), 0.01324, 1e-5);
    EXPECT_NEAR(relativeLuminance(paletteColor(0x2A2200)), 0.01636, 1e-5);
    // Mid grey gives 0.216 and not 0.5 because channels are linearised before weighting: (0.502 +
    // 0.055) / 1.055, raised to the power 2.4.
    EXPECT_NEAR(relativeLuminance(paletteColor(0x808080)), 0.21586, 1e-5);
    // (1 + 0.05) / (0 + 0.05) = 21, the largest ratio possible.
    EXPECT_NEAR(contrastRatio(paletteColor(0xFFFFFF), paletteColor(0x000000)), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(paletteColor(0x2B2722), paletteColor(0xF7F3EC)),
                contrastRatio(paletteColor(0xF7F3EC), paletteColor(0x2B2722)), 1e-12);
    // Primary text stays readable on its base in every theme.
    for (const ThemePreference theme : allThemePreferences()) {
        const Tokens t = makeTokens(theme, false);
        EXPECT_GT(contrastRatio(t.text(), t.base()), 7.0) << rawValue(theme);
        EXPECT_GT(contrastRatio(t.accentText(), t.accent()), 3.0) << rawValue(theme);
    }
}

// The one decision of the app's look: "system" takes what the desktop asks for (the portal's
// stated preference first, else its palette), any other theme stands; high contrast alone asks
// for less transparency; the UI scale passes through.
TEST(ThemeResolution, TheDesktopCountsOnlyForTheSystemTheme) {
    using Scheme = std::optional<std::uint32_t>;
    // With no scheme, or with noPreference, the lightness decides: 0.1 reads as dark and 0.9 as
    // light. A stated preference wins over it, so preferDark at 0.9 is still dark.
    struct Case {
        ThemePreference theme;
        Scheme scheme;
        double lightness;
        ThemePreference resolved;
        bool desktopIsDark;
    } cases[] = {
        {ThemePreference::system, PortalColorScheme::preferDark, 0.9, ThemePreference::dark, true},
        {ThemePreference::system, PortalColorScheme::preferLight, 0.1, ThemePreference::light, false},
        {ThemePreference::system, std::nullopt, 0.1, ThemePreference::dark, true},
        {ThemePreference::system, PortalColorScheme::noPreference, 0.9, ThemePreference::light, false},
        {ThemePreference::sand, PortalColorScheme::preferDark, 0.1, ThemePreference::sand, true},
        {ThemePreference::cobalt, PortalColorScheme::preferLight, 0.9, ThemePreference::cobalt, false},
    };
    for (const auto& c : cases) {
        const ResolvedTheme resolved = resolveTheme(
            {.theme = c.theme, .desktop = {.portalColorScheme = c.scheme, .windowLightness = c.lightness}}, 1.6);
        const std::string what = std::string(rawValue(c.theme)) + " " + std::to_string(c.lightness);
        // The expected theme is never system in these rows, so the false here has no effect on the
        // tokens.
        EXPECT_EQ(resolved.tokens, makeTokens(c.resolved, false)) << what;
        // Reported apart from the tokens: sand stays sand although its desktop is dark.
        EXPECT_EQ(resolved.desktopIsDark, c.desktopIsDark) << what;
        EXPECT_EQ(resolved.uiScale, 1.6) << what;
        EXPECT_FALSE(resolved.reducesTransparency) << what;
    }
    EXPECT_TRUE(
        resolveTheme({.desktop = {.portalContrast = PortalContrast::high}}, defaultUIScale).reducesTransparency);
    EXPECT_FALSE(resolveTheme({.desktop = {.portalContrast = PortalContrast::noPreference}}, defaultUIScale)
                     .reducesTransparency);
}
