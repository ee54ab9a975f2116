/*
 * Checks a horizontal stack that wraps its children into rows, and the table that turns symbol
 * names into icon files. The stack is asked for its size and for its frames, and both answers have
 * to follow from the same row breaks. The symbol tests go from a name to its art, then from name
 * and weight to a style, and last to a file path. No image is loaded here; paths are compared as
 * text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "theme/SymbolTable.hpp"
#include "theme/WrappingHStack.hpp"

using namespace stackyard;

namespace {
using Sizes = std::vector<SizeF>;
}

// A row is as wide as its children plus 4 between them, and rows are 6 apart. At width 80 the
// first two children take 30 + 4 + 40 = 74 and the third would make it 128, so it wraps and the
// height is 20 + 6 + 15 = 41. The reported width is capped at the offered one. Half a point of
// overflow is tolerated: 74.5 still fits in 74, 74.6 does not.
TEST(WrappingHStack, MeasureCases) {
    const WrappingHStack stack{.spacing = 4, .lineSpacing = 6};
    struct Case {
        const char* what;
        std::optional<double> width;
        Sizes children;
        SizeF size;
    } cases[] = {
        {"no children", 100.0, {}, {0, 0}},
        {"open width keeps one row", std::nullopt, {{30, 10}, {40, 20}, {50, 15}}, {128, 20}},
        {"infinite width", std::numeric_limits<double>::infinity(), {{30, 10}, {40, 20}}, {74, 20}},
        {"wraps when the next would pass", 80.0, {{30, 10}, {40, 20}, {50, 15}}, {74, 41}},
        {"zero width: a row each", 0.0, {{30, 10}, {40, 20}, {50, 15}}, {0, 57}},
        {"wide child gets its own row, width capped", 60.0, {{20, 10}, {100, 10}, {20, 10}}, {60, 42}},
        {"half a point of slack", 74.0, {{30, 10}, {40.5, 10}}, {74, 10}},
        {"more than half a point wraps", 74.0, {{30, 10}, {40.6, 10}}, {40.6, 26}},
    };
    for (const auto& c : cases) EXPECT_EQ(stack.measure(c.width, c.children), c.size) << c.what;
}

TEST(WrappingHStack, PlaceMatchesMeasureAndTopAligns) {
    const WrappingHStack stack{.spacing = 4, .lineSpacing = 6};
    const Sizes children{{30, 10}, {40, 20}, {50, 15}, {10, 5}};
    const auto frames = stack.place({100, 200, 80, 500}, children);
    // The second row starts at 200 + 20 + 6 = 226, below the tallest child of the first.
    const std::vector<RectF> expected{{100, 200, 30, 10}, {134, 200, 40, 20}, {100, 226, 50, 15}, {154, 226, 10, 5}};
    EXPECT_EQ(frames, expected);
    // The last row is 15 high because of the 50 by 15 child, not the final frame's 5, so 226 - 200
    // + 15 gives the measured 41.
    EXPECT_EQ(stack.measure(80.0, children).height, frames.back().y - 200 + 15);
    EXPECT_TRUE(stack.place({0, 0, 10, 10}, {}).empty());
    // A child wider than the bounds is never pushed off the first place of a row.
    EXPECT_EQ(stack.place({0, 0, 10, 10}, {{50, 5}})[0], (RectF{0, 0, 50, 5}));
}

TEST(SymbolTable, LookupsAndChromeNames) {
    using SymbolTable::SymbolArt;
    EXPECT_EQ(SymbolTable::artFor("star.fill"), (SymbolArt{"star", ""}));
    EXPECT_EQ(SymbolTable::artFor("cat.fill"), (SymbolArt{"cat", ""}));
    EXPECT_EQ(SymbolTable::artFor("folder.badge.questionmark"), (SymbolArt{"folder", "question"}));
    EXPECT_EQ(SymbolTable::artFor("no.such.symbol"), std::nullopt);
    EXPECT_EQ(SymbolTable::artFor(""), std::nullopt);
    const auto names = SymbolTable::symbolNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "SymbolTable.def must stay sorted";
    // adjacent_find compares neighbours only, so it catches every duplicate only in a sorted list.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a symbol is listed twice";
    for (const std::string_view name : SymbolTable::chromeSymbolNames())
        ASSERT_TRUE(SymbolTable::artFor(name)) << "chrome symbol without an image: " << name;
    EXPECT_TRUE(SymbolTable::isAsset("CatalogEgg"));
    EXPECT_FALSE(SymbolTable::isAsset("star.fill"));
}

// The system's nine weights fall on Phosphor's four; a ".fill" name is the fill style at any.
TEST(SymbolTable, WeightsAndFillNamesChooseTheStyleFile) {
    using enum SymbolTable::SymbolStyle;
    const struct {
        const char* name;
        FontWeight weight;
        SymbolTable::SymbolStyle style;
        const char* file;
    } cases[] = {
        {"chevron.right", FontWeight::ultraLight, thin, "thin/caret-right-thin.svg"},
        {"chevron.right", FontWeight::thin, thin, "thin/caret-right-thin.svg"},
        {"chevron.right", FontWeight::light, light, "light/caret-right-light.svg"},
        {"chevron.right", FontWeight::regular, regular, "regular/caret-right.svg"},
        {"chevron.right", FontWeight::medium, regular, "regular/caret-right.svg"},
        {"chevron.right", FontWeight::semibold, bold, "bold/caret-right-bold.svg"},
        {"chevron.right", FontWeight::bold, bold, "bold/caret-right-bold.svg"},
        {"chevron.right", FontWeight::heavy, bold, "bold/caret-right-bold.svg"},
        {"chevron.right", FontWeight::black, bold, "bold/caret-right-bold.svg"},
        {"star.fill", FontWeight::thin, fill, "fill/star-fill.svg"},
        {"star.fill", FontWeight::black, fill, "fill/star-fill.svg"},
    };
    for (const auto& c : cases) {
        // The name is needed beside the weight because a fill name overrides it: star.fill at thin
        // still lands in the fill folder.
        const auto style = SymbolTable::styleFor(c.name, c.weight);
        EXPECT_EQ(style, c.style) << c.name << " " << static_cast<int>(c.weight);
        EXPECT_EQ(SymbolTable::iconFile(SymbolTable::artFor(c.name)->icon, style), c.file);
    }
}
