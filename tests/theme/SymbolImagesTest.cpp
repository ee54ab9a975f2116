/*
 * Renders symbols to images and examines the pixels, so that a name which resolves but has no
 * artwork behind it fails. Names come from the icon catalogue, the chrome list and the full symbol
 * table. One helper decides whether an image holds ink in the wanted colour; other checks sum or
 * blend alpha values to compare stroke weights and contrast. The cache test compares a render
 * counter with an earlier reading, not with a fixed total.
 */
#include <gtest/gtest.h>

#include "core/IconCatalog.hpp"
#include "theme/CatalogIconGlyph.hpp"
#include "theme/IconChip.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/SymbolTable.hpp"
#include "theme/Tokens.hpp"

using namespace stackyard;

namespace {

// Whether the image draws anything, and draws its solid pixels only in `color` (thin strokes
// may have only antialiased ones).
::testing::AssertionResult drawsIn(const QImage& image, const QColor& color) {
    if (image.isNull()) return ::testing::AssertionFailure() << "no image";
    // ARGB32 keeps colour unpremultiplied, so a pixel can be compared with the tint without its
    // alpha scaled into it.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor pixel = argb.pixelColor(x, y);
            // Two thresholds do two jobs: above 64 a pixel counts as ink, and from 250 its colour
            // must match as well. A pixel at alpha 100 shows that something was drawn, but its
            // colour is not compared.
            if (pixel.alpha() > 64) ++opaque;
            if (pixel.alpha() < 250) continue;
            // rgb() reports full alpha whatever the pixel's own, so one at 252 can still equal the
            // opaque tint.
            if (pixel.rgb() != color.rgb())
                return ::testing::AssertionFailure() << "a pixel in " << pixel.name().toStdString();
        }
    }
    if (opaque == 0) return ::testing::AssertionFailure() << "nothing drawn";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(SymbolImages, EveryCatalogueIconResolvesToAnImage) {
    ASSERT_EQ(IconCatalog::icons().size(), 533u);
    for (const IconCatalog::Icon& icon : IconCatalog::icons()) {
        const std::string name = CatalogIconGlyph::imageName(icon.id, "questionmark.circle");
        // The fallback doubles as a marker: getting it back means the id was not resolved. No
        // catalogue icon can therefore have questionmark.circle as its own image.
        ASSERT_NE(name, "questionmark.circle") << icon.id;
        ASSERT_TRUE(drawsIn(SymbolImages::image(name, 24, Qt::black), Qt::black))
            << "catalogue icon " << icon.id << " (" << name << ") has no image";
    }
}

TEST(SymbolImages, EveryChromeSymbolResolvesToAnImage) {
    for (const std::string_view name : SymbolTable::chromeSymbolNames())
        ASSERT_TRUE(drawsIn(SymbolImages::image(name, 16, Qt::black), Qt::black)) << "chrome symbol " << name;
    for (const std::string_view name : SymbolTable::symbolNames()) ASSERT_TRUE(SymbolImages::has(name)) << name;
}

// Every weight a view may ask for has its file embedded, and the weights differ in ink.
TEST(SymbolImages, EverySymbolDrawsInEveryWeight) {
    for (const std::string_view name : SymbolTable::symbolNames())
        for (const FontWeight weight : {FontWeight::thin, FontWeight::light, FontWeight::regular, FontWeight::bold})
            ASSERT_TRUE(drawsIn(SymbolImages::image(name, 20, Qt::black, 1, weight), Qt::black))
                << name << " at weight " << static_cast<int>(weight);
    // Adds up the alpha of each pixel, which measures how much of the image the stroke covers.
    const auto ink = [](FontWeight weight) {
        const QImage image = SymbolImages::image("chevron.right", 32, Qt::black, 1, weight);
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) sum += image.pixelColor(x, y).alphaF();
        return sum;
    };
    EXPECT_LT(ink(FontWeight::thin), ink(FontWeight::light));
    EXPECT_LT(ink(FontWeight::light), ink(FontWeight::regular));
    EXPECT_LT(ink(FontWeight::regular), ink(FontWeight::bold));
    // Exact equality works on these sums because both weights use the same file, so the same
    // values are added in the same order.
    EXPECT_EQ(ink(FontWeight::semibold), ink(FontWeight::bold));
}

// The chrome's small symbols, drawn at a device pixel ratio of 1 in their token's colour
// over the colour they sit on, must reach nearly the token's own contrast somewhere: a
// hairline that antialiasing spreads over two pixels never does, and reads as a smudge.
TEST(SymbolImages, ChromeSymbolsReachTheirTokensContrastAtOnePixelPerPoint) {
    struct Case {
        const char* name;
        double side;
        FontWeight weight;
        // Pointers to the token getters, not colours, let one row be evaluated against both
        // themes.
        Color (Tokens::*token)() const;
        Color (Tokens::*background)() const;
    };
    const Case cases[] = {
        {"chevron.down", 7, FontWeight::bold, &Tokens::muted, &Tokens::surface},
        {"chevron.down", 9, FontWeight::bold, &Tokens::text, &Tokens::surface2},
        {"chevron.right", 8.5, FontWeight::semibold, &Tokens::faint, &Tokens::surface},
        {"chevron.right", 9, FontWeight::semibold, &Tokens::faint, &Tokens::base},
        {"chevron.left", 10, FontWeight::semibold, &Tokens::muted, &Tokens::surface2},
        {"chevron.up", 8, FontWeight::bold, &Tokens::muted, &Tokens::surface},
        {"plus", 9, FontWeight::bold, &Tokens::muted, &Tokens::surface2},
        {"plus", 11, FontWeight::bold, &Tokens::accentSoftText, &Tokens::accentSoft},
        {"plus", 12, FontWeight::medium, &Tokens::accentSoftText, &Tokens::accentSoft},
        {"nosign", 10.5, FontWeight::medium, &Tokens::muted, &Tokens::surface},
        {"checkmark", 7.5, FontWeight::heavy, &Tokens::accentText, &Tokens::accent},
        {"checkmark", 8, FontWeight::bold, &Tokens::accentSoftText, &Tokens::accentSoft},
    };
    for (const ThemePreference theme : {ThemePreference::light, ThemePreference::dark}) {
        const Tokens tokens = makeTokens(theme, false);
        for (const Case& c : cases) {
            const Color ink = (tokens.*c.token)(), paper = (tokens.*c.background)();
            const QImage image =
                SymbolImages::image(c.name, c.side, toQColor(ink), 1, c.weight).convertToFormat(QImage::Format_ARGB32);
            // A ratio of 1 means two equal colours, the lowest contrast there is.
            double strongest = 1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const double a = image.pixelColor(x, y).alphaF();
                    // Blends ink over paper by hand: alpha 0 gives the paper, 1 the ink and 0.5
                    // the point halfway. A stroke whose best pixel has only half alpha is judged
                    // by that middle colour.
                    const Color seen{paper.red + (ink.red - paper.red) * a, paper.green + (ink.green - paper.green) * a,
                                     paper.blue + (ink.blue - paper.blue) * a, 1};
                    strongest = std::max(strongest, contrastRatio(seen, paper));
                }
            }
            // For a token pair with a contrast of 5, some pixel has to reach 4.5.
            EXPECT_GE(strongest, 0.9 * contrastRatio(ink, paper))
                << c.name << " at " << c.side << " in " << (tokens.isDark ? "dark" : "light") << ": " << strongest
                << " of " << contrastRatio(ink, paper);
        }
    }
}

TEST(SymbolImages, TintedAndCachedPerNameSizeAndColour) {
    const QColor accent(0xC2, 0x68, 0x28);
    const QImage first = SymbolImages::image("star.fill", 20, accent, 2);
    EXPECT_EQ(first.size(), QSize(40, 40));
    EXPECT_EQ(first.devicePixelRatio(), 2);
    EXPECT_TRUE(drawsIn(first, accent));
    // Read after the first render, so the identical request below must leave it unchanged.
    const int renders = SymbolImages::renderCount();
    SymbolImages::image("star.fill", 20, accent, 2);
    EXPECT_EQ(SymbolImages::renderCount(), renders);
    SymbolImages::image("star.fill", 20, Qt::white, 2);
    SymbolImages::image("star.fill", 21, accent, 2);
    // One new colour and one new size cost one render each. Neither combination may have been
    // drawn earlier in the run, or the cache could answer and the count would fall short.
    EXPECT_EQ(SymbolImages::renderCount(), renders + 2);
    EXPECT_TRUE(SymbolImages::image("no.such.symbol", 20, accent).isNull());
    EXPECT_FALSE(SymbolImages::has("no.such.symbol"));
}

TEST(SymbolImages, CatalogueGlyphsFallBackAndPreferAssets) {
    // An unknown id and an absent one both give the caller's fallback. A known id gives either an
    // asset name, as egg does, or a symbol name, as star does.
    EXPECT_EQ(CatalogIconGlyph::imageName(std::string("no-such-icon"), "folder"), "folder");
    EXPECT_EQ(CatalogIconGlyph::imageName(std::nullopt, "folder"), "folder");
    EXPECT_EQ(CatalogIconGlyph::imageName(std::string("egg"), "folder"), "CatalogEgg");
    EXPECT_EQ(CatalogIconGlyph::imageName(std::string("star"), "folder"), "star.fill");
    EXPECT_TRUE(drawsIn(SymbolImages::image("CatalogPawn", 16, Qt::red), Qt::red));
    // An icon chip with an unknown catalogue id draws the folder, not its symbol.
    EXPECT_EQ(IconChip::glyphName({.symbol = "star.fill", .iconID = std::string("unknown")}), "folder");
    EXPECT_EQ(IconChip::glyphName({.symbol = "star.fill"}), "star.fill");
}
