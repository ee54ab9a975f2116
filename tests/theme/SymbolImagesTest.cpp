#include <gtest/gtest.h>

#include "core/IconCatalog.hpp"
#include "theme/CatalogIconGlyph.hpp"
#include "theme/IconChip.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/SymbolTable.hpp"

using namespace stackyard;

namespace {

// Whether the image draws anything, and draws its solid pixels only in `color` (thin strokes
// may have only antialiased ones).
::testing::AssertionResult drawsIn(const QImage& image, const QColor& color) {
    if (image.isNull()) return ::testing::AssertionFailure() << "no image";
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor pixel = argb.pixelColor(x, y);
            if (pixel.alpha() > 64) ++opaque;
            if (pixel.alpha() < 250) continue;
            if (pixel.rgb() != color.rgb()) return ::testing::AssertionFailure() << "a pixel in " << pixel.name().toStdString();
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
        ASSERT_NE(name, "questionmark.circle") << icon.id;
        ASSERT_TRUE(drawsIn(SymbolImages::image(name, 24, Qt::black), Qt::black))
            << "catalogue icon " << icon.id << " (" << name << ") has no image";
    }
}

TEST(SymbolImages, EveryChromeSymbolResolvesToAnImage) {
    for (const std::string_view name : SymbolTable::chromeSymbolNames())
        ASSERT_TRUE(drawsIn(SymbolImages::image(name, 16, Qt::black), Qt::black)) << "chrome symbol " << name;
    for (const std::string_view name : SymbolTable::symbolNames())
        ASSERT_TRUE(SymbolImages::has(name)) << name;
}

TEST(SymbolImages, TintedAndCachedPerNameSizeAndColour) {
    const QColor accent(0xC2, 0x68, 0x28);
    const QImage first = SymbolImages::image("star.fill", 20, accent, 2);
    EXPECT_EQ(first.size(), QSize(40, 40));
    EXPECT_EQ(first.devicePixelRatio(), 2);
    EXPECT_TRUE(drawsIn(first, accent));
    const int renders = SymbolImages::renderCount();
    SymbolImages::image("star.fill", 20, accent, 2);
    EXPECT_EQ(SymbolImages::renderCount(), renders);
    SymbolImages::image("star.fill", 20, Qt::white, 2);
    SymbolImages::image("star.fill", 21, accent, 2);
    EXPECT_EQ(SymbolImages::renderCount(), renders + 2);
    EXPECT_TRUE(SymbolImages::image("no.such.symbol", 20, accent).isNull());
    EXPECT_FALSE(SymbolImages::has("no.such.symbol"));
}

TEST(SymbolImages, CatalogueGlyphsFallBackAndPreferAssets) {
    EXPECT_EQ(CatalogIconGlyph::imageName(std::string("no-such-icon"), "folder"), "folder");
    EXPECT_EQ(CatalogIconGlyph::imageName(std::nullopt, "folder"), "folder");
    EXPECT_EQ(CatalogIconGlyph::imageName(std::string("egg"), "folder"), "CatalogEgg");
    EXPECT_EQ(CatalogIconGlyph::imageName(std::string("star"), "folder"), "star.fill");
    EXPECT_TRUE(drawsIn(SymbolImages::image("CatalogPawn", 16, Qt::red), Qt::red));
    // An icon chip with an unknown catalogue id draws the folder, not its symbol.
    EXPECT_EQ(IconChip::glyphName({.symbol = "star.fill", .iconID = std::string("unknown")}), "folder");
    EXPECT_EQ(IconChip::glyphName({.symbol = "star.fill"}), "star.fill");
}
