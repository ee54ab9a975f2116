// The keys without a toolkit: which keys a sheet steers, what a focused control and a dialog do
// with a key, the modifiers a key leaves held, and the order the stack of handlers is asked in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/KeyCombo.hpp"
#include "keys/DialogKeys.hpp"
#include "keys/KeyHandlerStack.hpp"
#include "keys/KeyedControl.hpp"
#include "keys/SheetKeyRouting.hpp"

using namespace stackyard;

TEST(SheetKeyMonitor, KeyCodesOfTheFiveKeys) {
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
    const SheetKeyCallback onKey = [&](SheetKey key, bool isRepeat, bool isKeyUp) {
        calls.push_back({key, isRepeat, isKeyUp});
        return answer;
    };
    const auto press = [](std::uint32_t code, std::uint32_t modifiers = 0) {
        return RoutedKey{.press = {.macKeyCode = code, .qtModifiers = modifiers}};
    };

    EXPECT_FALSE(routeSheetKey(press(36, QtModifier::control), onKey));
    EXPECT_FALSE(routeSheetKey(press(53, QtModifier::control | QtModifier::shift), onKey));
    EXPECT_FALSE(routeSheetKey(press(125, QtModifier::control), onKey));
    EXPECT_FALSE(routeSheetKey(press(48), onKey));
    EXPECT_FALSE(routeSheetKey(press(0), onKey));
    EXPECT_FALSE(routeSheetKey(press(123), onKey));
    EXPECT_FALSE(routeSheetKey(RoutedKey{}, onKey));  // a key without a code
    EXPECT_TRUE(calls.empty());

    // Shift, Option and Control do not matter; both Enter keys arrive as enter.
    EXPECT_TRUE(routeSheetKey(press(36, QtModifier::shift | QtModifier::alt | QtModifier::meta), onKey));
    EXPECT_TRUE(routeSheetKey(press(76, QtModifier::keypad), onKey));
    // Holding the down arrow: a press, repeats, then a release that is never a repeat.
    RoutedKey down = press(125);
    routeSheetKey(down, onKey);
    down.press.isAutoRepeat = true;
    routeSheetKey(down, onKey);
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
    EXPECT_FALSE(routeSheetKey(press(53), nullptr));
}

TEST(RoutedKey, TheReleaseOfAModifierIsCountedAsLetGo) {
    constexpr int keyControl = 0x01000021, keySuperL = 0x01000053, keyA = 0x41;
    EXPECT_EQ(modifiersAfterKey(keyControl, true, 0), QtModifier::control);
    EXPECT_EQ(modifiersAfterKey(keyControl, false, QtModifier::control | QtModifier::shift), QtModifier::shift);
    EXPECT_EQ(modifiersAfterKey(keySuperL, false, QtModifier::meta), 0u);
    EXPECT_EQ(modifiersAfterKey(keyA, true, QtModifier::alt), QtModifier::alt);
}

// The router's stack: the last handler pushed is asked first, the first that takes a key ends
// its way down, and one that leaves while it answers is not asked again.
TEST(KeyHandlerStack, OffersFromTheTopDownAndTellsEveryoneTheHeldModifiers) {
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

    // A sheet host delivers its window's keys to the sheet's controls: the launcher below is not
    // asked, and the key goes its usual way.
    asked.clear();
    capture.answer = [] { return KeyAnswer::pass; };
    sheet.answer = [] { return KeyAnswer::deliver; };
    EXPECT_EQ(stack.offer({}), KeyAnswer::deliver);
    EXPECT_EQ(asked, (std::vector<std::string>{"capture", "sheet"}));

    // A capture that ends while it answers passes; the sheet it took with it is not asked.
    asked.clear();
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
    EXPECT_EQ(launcher.held, (std::vector<KeyCombo>{KeyCombo::opt(), KeyCombo{}}));
    EXPECT_FALSE(stack.followsHeldModifiers());
    sheet.follows = true;
    stack.push(sheet);
    EXPECT_EQ(sheet.held, std::vector<KeyCombo>{KeyCombo{}});
    EXPECT_TRUE(stack.followsHeldModifiers());
    // Pushed again, it moves to the top rather than being asked twice.
    stack.push(launcher);
    asked.clear();
    stack.offer({});
    EXPECT_EQ(asked, (std::vector<std::string>{"launcher", "sheet"}));
}

namespace {

RoutedKey keyOf(std::uint32_t code, std::uint32_t modifiers = 0, bool repeat = false, bool release = false) {
    return RoutedKey{
        .press = {.macKeyCode = code, .qtModifiers = modifiers, .isKeyUp = release, .isAutoRepeat = repeat}};
}

}  // namespace

// A focused button presses on Return or keypad Enter alone, once however long it is held; the
// segments step with all four arrows alone, the strand with Left and Right whatever is held and
// keeps Up and Down from scrolling it.
TEST(KeyedControl, EachKindAnswersItsOwnKeys) {
    using enum ControlKey;
    constexpr std::uint32_t ctrl = QtModifier::control, shift = QtModifier::shift, keypad = QtModifier::keypad;
    struct Case {
        ControlKind kind;
        RoutedKey key;
        ControlKey expected;
    } const cases[] = {
        {ControlKind::button, keyOf(36), press},
        {ControlKind::button, keyOf(76, keypad), press},
        {ControlKind::button, keyOf(36, 0, true), pass},         // a held Return's repeats
        {ControlKind::button, keyOf(36, 0, false, true), pass},  // the release
        {ControlKind::button, keyOf(36, ctrl), pass},
        {ControlKind::button, keyOf(36, shift), pass},
        {ControlKind::button, keyOf(49), pass},  // Space is the toolkit's own
        {ControlKind::button, keyOf(124), pass},
        {ControlKind::segments, keyOf(123), previous},
        {ControlKind::segments, keyOf(126), previous},
        {ControlKind::segments, keyOf(124, keypad), next},
        {ControlKind::segments, keyOf(125, 0, true), next},  // held, it goes on stepping
        {ControlKind::segments, keyOf(124, shift), pass},
        {ControlKind::segments, keyOf(36), pass},
        {ControlKind::strand, keyOf(123, ctrl), previous},
        {ControlKind::strand, keyOf(124), next},
        {ControlKind::strand, keyOf(126), swallow},
        {ControlKind::strand, keyOf(125, shift), swallow},
        {ControlKind::strand, keyOf(124, 0, false, true), pass},
        {ControlKind::strand, keyOf(48), pass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controlKey(c.kind, c.key), c.expected)
            << static_cast<int>(c.kind) << " " << *c.key.press.macKeyCode << " " << std::hex << c.key.press.qtModifiers;
    EXPECT_EQ(controlKey(ControlKind::button, RoutedKey{}), pass);  // a key without a code
}

// Return gives a dialog's default answer unless the focused control answers it or there is no
// answer to give; a held Return answers once. The chooser's filter hands Down to its list.
TEST(DialogKeys, ReturnAnswersAndDownEntersTheList) {
    using enum DialogKey;
    struct Case {
        RoutedKey key;
        bool focusAnswers, canAnswer;
        DialogKey expected;
    } const answers[] = {
        {keyOf(36), false, true, answer},
        {keyOf(76, QtModifier::keypad), false, true, answer},
        {keyOf(36), true, true, pass},  // a focused button presses itself
        {keyOf(36), false, false, pass},
        {keyOf(36, 0, true), false, true, swallow},
        {keyOf(36, 0, true), true, true, swallow},
        {keyOf(36, 0, false, true), false, true, pass},
        {keyOf(36, QtModifier::control), false, true, pass},
        {keyOf(53), false, true, pass},  // Escape is the dialog's own
    };
    for (const Case& c : answers)
        EXPECT_EQ(defaultAnswerKey(c.key, c.focusAnswers, c.canAnswer), c.expected)
            << *c.key.press.macKeyCode << " " << c.focusAnswers << c.canAnswer;

    using enum FilteredListFocus;
    struct ListCase {
        RoutedKey key;
        FilteredListFocus focus;
        DialogKey expected;
    } const lists[] = {
        {keyOf(125), filter, enterList},
        {keyOf(125, QtModifier::shift, true), filter, enterList},
        {keyOf(125), list, pass},  // the list moves its own row
        {keyOf(36), filter, answer},
        {keyOf(76, QtModifier::control), list, answer},
        {keyOf(36, 0, true), list, pass},
        {keyOf(36), elsewhere, pass},  // Cancel presses itself
        {keyOf(125, 0, false, true), filter, pass},
    };
    for (const ListCase& c : lists)
        EXPECT_EQ(filteredListKey(c.key, c.focus), c.expected)
            << *c.key.press.macKeyCode << " " << static_cast<int>(c.focus);
}
