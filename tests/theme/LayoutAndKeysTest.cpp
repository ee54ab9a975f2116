/*
 * Checks the parts of the theme code that need no window: the wrapping row arithmetic, the routing
 * of key presses to sheets and handlers, and the symbol tables. Inputs are plain values and the
 * results are compared exactly, often from a table of cases whose name or code is printed on
 * failure. The key tests record each call in a list, so they prove who was asked, in which order
 * and with what, besides the answer returned. The handler stack test is one continuous story: each
 * step starts from the handlers and modifiers the previous one left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/KeyCombo.hpp"
#include "theme/KeyHandlerStack.hpp"
#include "theme/SheetKeyRouting.hpp"
#include "theme/SymbolTable.hpp"
#include "theme/WrappingHStack.hpp"

using namespace stackyard;

namespace {
using Sizes = std::vector<SizeF>;
}

TEST(WrappingHStack, MeasureCases) {
    const WrappingHStack stack{.spacing = 4, .lineSpacing = 6};
    // A row takes the next child while the widths and gaps still fit. At width 80, 30 + 4 + 40 =
    // 74 fits, and another 4 + 50 would make 128, so it wraps: the height is 20 + 6 + 15 = 41,
    // each row being as tall as its tallest child.
    struct Case {
        const char* what;
        // An empty width means no limit and behaves like an infinite one: everything stays in one
        // row.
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
    // The reported width is the widest row, capped at the width offered. At 74, a row of 30 + 4 +
    // 40.5 = 74.5 is within the half point of slack and is reported as 74. With 40.6 it is 74.6
    // and wraps, leaving 40.6 as the widest row.
    for (const auto& c : cases) EXPECT_EQ(stack.measure(c.width, c.children), c.size) << c.what;
}

TEST(WrappingHStack, PlaceMatchesMeasureAndTopAligns) {
    const WrappingHStack stack{.spacing = 4, .lineSpacing = 6};
    const Sizes children{{30, 10}, {40, 20}, {50, 15}, {10, 5}};
    // The bounds are x, y, width and height. The second row starts at 200 + 20 + 6 = 226, and its
    // second child at 100 + 50 + 4 = 154. Shorter children stay at the top of their row.
    const auto frames = stack.place({100, 200, 80, 500}, children);
    const std::vector<RectF> expected{{100, 200, 30, 10}, {134, 200, 40, 20}, {100, 226, 50, 15}, {154, 226, 10, 5}};
    EXPECT_EQ(frames, expected);
    // The last row's offset is 26 and its tallest child is 15, so the total is 41. The last frame
    // is only 5 tall, so its own height would give too little.
    EXPECT_EQ(stack.measure(80.0, children).height, frames.back().y - 200 + 15);
    EXPECT_TRUE(stack.place({0, 0, 10, 10}, {}).empty());
    // A child wider than the bounds is never pushed off the first place of a row.
    EXPECT_EQ(stack.place({0, 0, 10, 10}, {{50, 5}})[0], (RectF{0, 0, 50, 5}));
}

TEST(SheetKeyMonitor, KeyCodesOfTheFiveKeys) {
    // Codes 36 and 76 both mean enter, and a code outside the five keys gives no value rather than
    // a default key.
    struct Case {
        std::uint32_t code;
        std::optional<SheetKey> key;
    } cases[] = {{53, SheetKey::escape}, {126, SheetKey::up},   {125, SheetKey::down}, {49, SheetKey::space},
                 {36, SheetKey::enter},  {76, SheetKey::enter}, {48, std::nullopt},    {123, std::nullopt},
                 {124, std::nullopt},    {0, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(sheetKeyForKeyCode(c.code), c.key) << c.code;
}

TEST(SheetKeyRouting, OffersTheFiveKeysWithoutCommand) {
    struct Call {
        SheetKey key;
        bool isRepeat, isKeyUp;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    bool answer = true;
    // The call is recorded before the answer is given, so a key that was offered and refused still
    // shows up in the list.
    const SheetKeyCallback onKey = [&](SheetKey key, bool isRepeat, bool isKeyUp) {
        calls.push_back({key, isRepeat, isKeyUp});
        return answer;
    };
    const auto press = [](std::uint32_t code, std::uint32_t modifiers = 0) {
        return RoutedKey{.press = {.macKeyCode = code, .qtModifiers = modifiers}};
    };

    // In Qt's terms the control modifier stands for Command, which is why it blocks keys that are
    // otherwise offered, alone or together with Shift.
    EXPECT_FALSE(routeSheetKey(press(36, QtModifier::control), onKey));
    EXPECT_FALSE(routeSheetKey(press(53, QtModifier::control | QtModifier::shift), onKey));
    EXPECT_FALSE(routeSheetKey(press(125, QtModifier::control), onKey));
    EXPECT_FALSE(routeSheetKey(press(48), onKey));
    EXPECT_FALSE(routeSheetKey(press(0), onKey));
    EXPECT_FALSE(routeSheetKey(press(123), onKey));
    EXPECT_FALSE(routeSheetKey(RoutedKey{}, onKey));  // a key without a code
    // The callback would have answered true, so an empty list shows that the keys above were
    // turned away before it was asked.
    EXPECT_TRUE(calls.empty());

    // Shift, Option and Control do not matter; both Enter keys arrive as enter.
    EXPECT_TRUE(routeSheetKey(press(36, QtModifier::shift | QtModifier::alt | QtModifier::meta), onKey));
    EXPECT_TRUE(routeSheetKey(press(76, QtModifier::keypad), onKey));
    // Holding the down arrow: a press, repeats, then a release that is never a repeat.
    RoutedKey down = press(125);
    routeSheetKey(down, onKey);
    down.press.isAutoRepeat = true;
    routeSheetKey(down, onKey);
    // The repeat flag is still set from the step before, yet the expected call for this release
    // has it false: routing drops it on key up.
    down.press.isKeyUp = true;
    routeSheetKey(down, onKey);
    answer = false;
    EXPECT_FALSE(routeSheetKey(press(49), onKey));  // not handled: goes on to the focused control
    EXPECT_EQ(calls, (std::vector<Call>{{SheetKey::enter, false, false},
                                        {SheetKey::enter, false, false},
                                        {SheetKey::down, false, false},
                                        {SheetKey::down, true, false},
                                        {SheetKey::down, false, true},
                                        {SheetKey::space, false, false}}));
    // Without a callback even a matching key counts as not handled.
    EXPECT_FALSE(routeSheetKey(press(53), nullptr));
}

TEST(RoutedKey, TheReleaseOfAModifierIsCountedAsLetGo) {
    constexpr int keyControl = 0x01000021, keySuperL = 0x01000053, keyA = 0x41;
    // The modifiers passed in are those before the event, so a press adds the key's own modifier
    // and a release takes it away while the others stay. An ordinary key changes nothing.
    EXPECT_EQ(modifiersAfterKey(keyControl, true, 0), QtModifier::control);
    EXPECT_EQ(modifiersAfterKey(keyControl, false, QtModifier::control | QtModifier::shift), QtModifier::shift);
    EXPECT_EQ(modifiersAfterKey(keySuperL, false, QtModifier::meta), 0u);
    EXPECT_EQ(modifiersAfterKey(keyA, true, QtModifier::alt), QtModifier::alt);
}

// The router's stack: the last handler pushed is asked first, the first that takes a key ends
// its way down, and one that leaves while it answers is not asked again.
TEST(KeyHandlerStack, OffersFromTheTopDownAndTellsEveryoneTheHeldModifiers) {
    // Writes its name into a list shared by all handlers, which records the order of asking across
    // them. The answer can be replaced during the test, and each handler keeps its own list of
    // held modifiers.
    struct Handler : KeyHandler {
        std::string name;
        std::vector<std::string>* asked;
        std::function<KeyAnswer()> answer = [] { return KeyAnswer::pass; };
        std::vector<KeyCombo> held;
        bool follows = false;
        Handler(std::string n, std::vector<std::string>* a) : name(std::move(n)), asked(a) {}
        KeyAnswer handleKey(const RoutedKey&) override {
            asked->push_back(name);
            return answer();
        }
        void heldModifiersChanged(KeyCombo combo) override { held.push_back(combo); }
        bool followsHeldModifiers() const override { return follows; }
    };
    std::vector<std::string> asked;
    // The handlers are pushed by reference, so they are declared before the stack and outlive it.
    Handler launcher("launcher", &asked), sheet("sheet", &asked), capture("capture", &asked);
    KeyHandlerStack stack;
    stack.push(launcher);
    stack.push(sheet);
    EXPECT_EQ(stack.offer({}), KeyAnswer::pass);
    EXPECT_EQ(asked, (std::vector<std::string>{"sheet", "launcher"}));

    asked.clear();
    stack.push(capture);
    capture.answer = [] { return KeyAnswer::handled; };
    EXPECT_EQ(stack.offer({}), KeyAnswer::handled);
    EXPECT_EQ(asked, std::vector<std::string>{"capture"});

    // A capture that ends while it answers passes; the sheet it took with it is not asked.
    asked.clear();
    // The stack changes while it is being walked. The sheet is removed before its turn and must be
    // skipped, while the launcher below it still gets the key.
    capture.answer = [&] {
        stack.remove(capture);
        stack.remove(sheet);
        return KeyAnswer::pass;
    };
    EXPECT_EQ(stack.offer({}), KeyAnswer::pass);
    EXPECT_EQ(asked, (std::vector<std::string>{"capture", "launcher"}));
    EXPECT_FALSE(stack.contains(sheet));

    // Held modifiers: each change once, to every handler; a handler that comes hears them at once.
    stack.setHeldModifiers(KeyCombo::opt());
    stack.setHeldModifiers(KeyCombo::opt());
    stack.setHeldModifiers(KeyCombo{});
    // Three calls leave two entries, because the second one repeats the same modifiers.
    EXPECT_EQ(launcher.held, (std::vector<KeyCombo>{KeyCombo::opt(), KeyCombo{}}));
    EXPECT_FALSE(stack.followsHeldModifiers());
    sheet.follows = true;
    stack.push(sheet);
    // The sheet was off the stack during the changes, so it hears only the current state when it
    // is pushed, not the changes it missed.
    EXPECT_EQ(sheet.held, std::vector<KeyCombo>{KeyCombo{}});
    // The launcher still does not follow the modifiers, so one handler that does is enough for the
    // whole stack.
    EXPECT_TRUE(stack.followsHeldModifiers());
    // Pushed again, it moves to the top rather than being asked twice.
    stack.push(launcher);
    asked.clear();
    stack.offer({});
    EXPECT_EQ(asked, (std::vector<std::string>{"launcher", "sheet"}));
}

TEST(SymbolTable, LookupsAndChromeNames) {
    using SymbolTable::SymbolArt;
    // The second field is the badge, empty for a plain symbol. A ".fill" ending does not change
    // the icon's name.
    EXPECT_EQ(SymbolTable::artFor("star.fill"), (SymbolArt{"star", ""}));
    EXPECT_EQ(SymbolTable::artFor("cat.fill"), (SymbolArt{"cat", ""}));
    EXPECT_EQ(SymbolTable::artFor("folder.badge.questionmark"), (SymbolArt{"folder", "question"}));
    EXPECT_EQ(SymbolTable::artFor("no.such.symbol"), std::nullopt);
    EXPECT_EQ(SymbolTable::artFor(""), std::nullopt);
    const auto names = SymbolTable::symbolNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "SymbolTable.def must stay sorted";
    // Looking at neighbours alone finds duplicates only in a sorted list, so this check relies on
    // the one before it.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a symbol is listed twice";
    for (const std::string_view name : SymbolTable::chromeSymbolNames())
        ASSERT_TRUE(SymbolTable::artFor(name)) << "chrome symbol without an image: " << name;
    EXPECT_TRUE(SymbolTable::isAsset("CatalogEgg"));
    EXPECT_FALSE(SymbolTable::isAsset("star.fill"));
}

// The system's nine weights fall on Phosphor's four; a ".fill" name is the fill style at any.
TEST(SymbolTable, WeightsAndFillNamesChooseTheStyleFile) {
    using enum SymbolTable::SymbolStyle;
    // Each row follows one name and weight to a style and on to a file. Semibold "chevron.right"
    // becomes bold and then "bold/caret-right-bold.svg", while the regular style adds no ending to
    // the file name.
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
        // The lookup's result is used without a check, so each name in the table must be a known
        // symbol.
        EXPECT_EQ(SymbolTable::iconFile(SymbolTable::artFor(c.name)->icon, style), c.file);
    }
}
