#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/KeyCombo.hpp"
#include "theme/SheetKeyRouting.hpp"
#include "theme/SymbolTable.hpp"
#include "theme/WrappingHStack.hpp"

using namespace stackyard;

namespace {
using Sizes = std::vector<SizeF>;
}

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
    const std::vector<RectF> expected{{100, 200, 30, 10}, {134, 200, 40, 20}, {100, 226, 50, 15}, {154, 226, 10, 5}};
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(stack.measure(80.0, children).height, frames.back().y - 200 + 15);
    EXPECT_TRUE(stack.place({0, 0, 10, 10}, {}).empty());
    // A child wider than the bounds is never pushed off the first place of a row.
    EXPECT_EQ(stack.place({0, 0, 10, 10}, {{50, 5}})[0], (RectF{0, 0, 50, 5}));
}

TEST(SheetKeyMonitor, KeyCodesOfTheFiveKeys) {
    struct Case {
        std::uint32_t code;
        std::optional<SheetKey> key;
    } cases[] = {{53, SheetKey::escape}, {126, SheetKey::up},   {125, SheetKey::down}, {49, SheetKey::space},
                 {36, SheetKey::enter},  {76, SheetKey::enter}, {48, std::nullopt},    {123, std::nullopt},
                 {124, std::nullopt},    {0, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(sheetKeyForKeyCode(c.code), c.key) << c.code;
}

TEST(SheetKeyMonitor, RoutingOffersOnlyOwnWindowKeysWithoutCommand) {
    int ownWindow = 0, otherWindow = 0;
    struct Call {
        SheetKey key;
        bool isRepeat, isKeyUp;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    bool answer = true;
    const SheetKeyCallback onKey = [&](SheetKey key, bool isRepeat, bool isKeyUp) {
        calls.push_back({key, isRepeat, isKeyUp});
        return answer;
    };
    const auto press = [&](std::uint32_t code, std::uint32_t modifiers = 0, const void* window = nullptr) {
        return MonitoredKeyEvent{.macKeyCode = code, .qtModifiers = modifiers, .window = window ? window : &ownWindow};
    };

    EXPECT_FALSE(routeSheetKey(press(36, QtModifier::control), &ownWindow, onKey));
    EXPECT_FALSE(routeSheetKey(press(53, QtModifier::control | QtModifier::shift), &ownWindow, onKey));
    EXPECT_FALSE(routeSheetKey(press(125, QtModifier::control), &ownWindow, onKey));
    EXPECT_FALSE(routeSheetKey(press(48), &ownWindow, onKey));
    EXPECT_FALSE(routeSheetKey(press(0), &ownWindow, onKey));
    EXPECT_FALSE(routeSheetKey(press(123), &ownWindow, onKey));
    EXPECT_FALSE(routeSheetKey(press(36, 0, &otherWindow), &ownWindow, onKey));
    EXPECT_TRUE(calls.empty());

    // Shift, Option and Control do not matter; both Enter keys arrive as enter.
    EXPECT_TRUE(routeSheetKey(press(36, QtModifier::shift | QtModifier::alt | QtModifier::meta), &ownWindow, onKey));
    EXPECT_TRUE(routeSheetKey(press(76, QtModifier::keypad), &ownWindow, onKey));
    // Holding the down arrow: a press, repeats, then a release that is never a repeat.
    MonitoredKeyEvent down = press(125);
    routeSheetKey(down, &ownWindow, onKey);
    down.isAutoRepeat = true;
    routeSheetKey(down, &ownWindow, onKey);
    down.isKeyUp = true;
    routeSheetKey(down, &ownWindow, onKey);
    answer = false;
    EXPECT_FALSE(routeSheetKey(press(49), &ownWindow, onKey));  // not handled: goes on to the focused control
    EXPECT_EQ(calls, (std::vector<Call>{{SheetKey::enter, false, false},
                                        {SheetKey::enter, false, false},
                                        {SheetKey::down, false, false},
                                        {SheetKey::down, true, false},
                                        {SheetKey::down, false, true},
                                        {SheetKey::space, false, false}}));
    // A sheet in no window sees events of no window, and only those.
    calls.clear();
    answer = true;
    EXPECT_TRUE(routeSheetKey(MonitoredKeyEvent{.macKeyCode = 53}, nullptr, onKey));
    EXPECT_FALSE(routeSheetKey(press(53), nullptr, onKey));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(routeSheetKey(press(53), &ownWindow, nullptr));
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
        const auto style = SymbolTable::styleFor(c.name, c.weight);
        EXPECT_EQ(style, c.style) << c.name << " " << static_cast<int>(c.weight);
        EXPECT_EQ(SymbolTable::iconFile(SymbolTable::artFor(c.name)->icon, style), c.file);
    }
}
