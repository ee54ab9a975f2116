/*
 * Checks the rules by which the theme turns weights, scales and hotkeys into font names, sizes and
 * texts. The tests are largely tables of an input and its expected result, called directly without
 * a window. Keyboard layouts are fakes filled in by the test, so the labels don't depend on the
 * machine's keyboard. The UI scale is one value shared by the process, so the test that changes it
 * must put it back.
 */
#include <gtest/gtest.h>

#include "core/LinuxWords.hpp"
#include "core/UIScale.hpp"
#include "platform/FakeKeyboardLayout.hpp"
#include "platform/HotkeyBackend.hpp"
#include "theme/AppFonts.hpp"
#include "theme/HotkeyText.hpp"
#include "theme/SummonKeyNote.hpp"

using namespace stackyard;

// Only four weights have a face of their own. Those lighter than regular use Regular and those
// heavier than bold use Bold, in both families alike.
TEST(AppFonts, WeightsFallToTheFacesThatExist) {
    struct Case {
        FontWeight weight;
        const char* text;
        const char* mono;
    } cases[] = {
        {FontWeight::ultraLight, "HankenGrotesk-Regular", "IBMPlexMono-Regular"},
        {FontWeight::thin, "HankenGrotesk-Regular", "IBMPlexMono-Regular"},
        {FontWeight::light, "HankenGrotesk-Regular", "IBMPlexMono-Regular"},
        {FontWeight::regular, "HankenGrotesk-Regular", "IBMPlexMono-Regular"},
        {FontWeight::medium, "HankenGrotesk-Medium", "IBMPlexMono-Medium"},
        {FontWeight::semibold, "HankenGrotesk-SemiBold", "IBMPlexMono-SemiBold"},
        {FontWeight::bold, "HankenGrotesk-Bold", "IBMPlexMono-Bold"},
        {FontWeight::heavy, "HankenGrotesk-Bold", "IBMPlexMono-Bold"},
        {FontWeight::black, "HankenGrotesk-Bold", "IBMPlexMono-Bold"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(appFont(c.weight), c.text);
        EXPECT_EQ(appMonoFont(c.weight), c.mono);
    }
    // The other direction: a file name gives the family as Qt knows it, with its spaces, and the
    // numeric weight, 600 for SemiBold and 500 for Medium.
    EXPECT_EQ(fontFaceForName("IBMPlexMono-SemiBold"), (FontFace{"IBM Plex Mono", 600}));
    EXPECT_EQ(fontFaceForName("HankenGrotesk-Medium"), (FontFace{"Hanken Grotesk", 500}));
}

TEST(UIScale, SizesMarkedScaledFollowTheCurrentScale) {
    // Reads the scale before anything here sets it, so a test in the same process that left
    // another scale behind would make this fail.
    EXPECT_EQ(currentUIScale(), 1.15);
    setCurrentUIScale(1.6);
    EXPECT_DOUBLE_EQ(scaled(10), 16);
    // The EXPECT checks above don't end the test when they fail, so the default comes back either
    // way.
    setCurrentUIScale(defaultUIScale);
}

// The modifiers don't keep their names across the mapping: Qt's control becomes command, and Qt's
// meta becomes control.
TEST(HotkeyText, CarbonMaskUsesTheModifierMapping) {
    using namespace QtModifier;
    EXPECT_EQ(carbonModifiers(0), 0u);
    EXPECT_EQ(carbonModifiers(control), CarbonModifier::command);
    EXPECT_EQ(carbonModifiers(alt), CarbonModifier::option);
    EXPECT_EQ(carbonModifiers(meta), CarbonModifier::control);
    EXPECT_EQ(carbonModifiers(shift), CarbonModifier::shift);
    // Command with a flag the mask has no bit for (the keypad, a group switch).
    EXPECT_EQ(carbonModifiers(control | keypad | 0x40000000), 0x100u);
    // The four bits together: command 0x100, shift 0x200, option 0x800 and control 0x1000 add up
    // to 0x1B00.
    EXPECT_EQ(carbonModifiers(control | alt | meta | shift), 0x1B00u);
}

TEST(HotkeyText, DisplayTexts) {
    // Key codes name positions and the layout says what each one types. A code missing from `keys`
    // and a code with an empty text both stand for keys that type nothing.
    FakeKeyboardLayout us;
    us.keys = {{40, "k"}, {0, "a"}, {50, ""}, {27, "-"}, {41, "ß"}};
    FakeKeyboardLayout azerty;
    azerty.keys = {{40, "k"}, {0, "q"}};
    struct Case {
        // The mask holds the Carbon bits: 2048 is 0x800, shown as Alt, and 0x100 is command, shown
        // as Ctrl.
        std::uint32_t keyCode, mask;
        const KeyboardLayout* layout;
        const char* text;
    } cases[] = {
        {49, 2048, &us, "Alt+Space"},                 // the default summon key
        {36, 0x1B00, &us, "Ctrl+Alt+Shift+Super+↵"},  // always in this order
        {48, 0, &us, "Tab"},
        {53, CarbonModifier::shift, &us, "Shift+Esc"},
        {40, 2048, &us, "Alt+K"},       // what the layout types, upper-cased
        {0, 0x100, &azerty, "Ctrl+Q"},  // another layout, another letter
        {27, 0, &us, "-"},
        {41, 0, &us, "SS"},          // full upper-casing
        {50, 0, &us, "Key50"},       // types nothing, and no PC key is labelled for it
        {122, 2048, &us, "Alt+F1"},  // keys that type nothing show their PC labels
        {96, 0x100 | 0x200, &us, "Ctrl+Shift+F5"},
        {115, 0, &us, "Home"},
        {116, 2048, &us, "Alt+Page Up"},
        {112, 0, &us, "Key112"},                   // no key has this code
        {49, 0x4000 | 0x200, &us, "Shift+Space"},  // unknown mask bits ignored
    };
    for (const auto& c : cases) EXPECT_EQ(hotkeyDisplayString(c.keyCode, c.mask, *c.layout), c.text) << c.keyCode;
}

// The note names the key and the cause the registration gave: a key the keyboard lacks is not
// "taken by another app".
TEST(SummonKeyNote, SaysWhyTheKeyDoesNotSummon) {
    const struct {
        std::int32_t status;
        SummonKeyAvailability availability;
        const char* begins;  // nullptr: no note
    } cases[] = {
        {HotkeyStatus::ok, SummonKeyAvailability::registered, nullptr},
        {HotkeyStatus::badAccess, SummonKeyAvailability::taken, "Ctrl+F5 is taken by the desktop or another app,"},
        {HotkeyStatus::unknownKey, SummonKeyAvailability::noSuchKey, "Ctrl+F5 names a key this keyboard doesn't have,"},
        {HotkeyStatus::notOffered, SummonKeyAvailability::refused, "The desktop refused Ctrl+F5,"},
        {11, SummonKeyAvailability::refused, "The desktop refused Ctrl+F5,"},  // another X error
        {HotkeyStatus::noConnection, SummonKeyAvailability::unsupported, "This desktop doesn't let apps set"},
    };
    for (const auto& c : cases) {
        // The chain the app follows: the registration's status is sorted into an availability, and
        // the note is written from that alone. Status 11 has no case of its own and so counts as
        // refused.
        EXPECT_EQ(summonKeyAvailability(c.status), c.availability) << c.status;
        const auto note = summonKeyNote(c.availability, "Ctrl+F5");
        if (!c.begins) {
            EXPECT_EQ(note, std::nullopt);
            // There is no note to look into, and reading the empty optional below would be
            // undefined.
            continue;
        }
        ASSERT_TRUE(note) << c.status;
        EXPECT_TRUE(note->starts_with(c.begins)) << *note;
        // Where the desktop offers no shortcuts at all, another choice wouldn't help, so the
        // advice is checked only for the other causes.
        if (c.availability != SummonKeyAvailability::unsupported) {
            EXPECT_TRUE(note->ends_with("Choose another shortcut.")) << *note;
            // Away from the shortcut, it says where to choose another.
            EXPECT_TRUE(summonKeyNote(c.availability, "Ctrl+F5", SummonKeyNotePlace::elsewhere)
                            ->ends_with("Choose another shortcut in Settings › General."));
        }
    }
}

TEST(HotkeyText, KeyCombinationsAreListedOnceAsCombinations) {
    // Only modifiers count. "cmd+return" and "return+cmd" both come down to cmd, which is already
    // listed, and "shift+cmd" equals "cmd+shift". The unknown name is dropped, and results stay in
    // the order they were first seen.
    EXPECT_EQ(uniqueKeyCombos({"cmd", "cmd+return", "return+cmd", "opt", "bogus", "shift+cmd", "cmd+shift"}),
              (std::vector<KeyCombo>{KeyCombo::cmd(), KeyCombo::opt(), KeyCombo::cmd() | KeyCombo::shift()}));
    // A key without modifiers is still a combination, namely none, and it too is listed once.
    EXPECT_EQ(uniqueKeyCombos({"return", "", "return"}), (std::vector<KeyCombo>{KeyCombo::none()}));
}
