// What views show of stored names: bounded, escaped like the command line, isolated when
// right-to-left, and with "&" doubled for toolkit menus.
#include <gtest/gtest.h>

#include "core/DisplayText.hpp"
#include "core/Unicode.hpp"

namespace stackyard {
namespace {

std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(DisplayText, ShowsNamesHarmlessly) {
    const std::string fsi = "\u2068", pdi = "\u2069";
    struct Case {
        std::string name, label, menu;
    } cases[] = {
        {"Web & Mobile", "Web & Mobile", "Web && Mobile"},
        {"caf\u00E9 \u6F22\u5B57 \U0001F468\u200D\U0001F469\u200D\U0001F467",
         "caf\u00E9 \u6F22\u5B57 \U0001F468\u200D\U0001F469\u200D\U0001F467",
         "caf\u00E9 \u6F22\u5B57 \U0001F468\u200D\U0001F469\u200D\U0001F467"},
        // Shown as the command line shows them: "exe.txt" never reads as "txt.exe".
        {"report\u202Etxt.exe", "report\\u202Etxt.exe", "report\\u202Etxt.exe"},
        {"a\u2066b\u2069c", "a\\u2066b\\u2069c", "a\\u2066b\\u2069c"},
        {"two\nlines\t\x7F", "two\\nlines\\t\\x7F", "two\\nlines\\t\\x7F"},
        {"bad \xFF byte", "bad \\xFF byte", "bad \\xFF byte"},
        // Invisible characters are shown, so that "re\u200Bport" never passes for "report"...
        {"re\u200Bport", "re\\u200Bport", "re\\u200Bport"},
        {"a\u2060b\u00ADc\u200Fd\uFEFF", "a\\u2060b\\u00ADc\\u200Fd\\uFEFF", "a\\u2060b\\u00ADc\\u200Fd\\uFEFF"},
        {"re\u200Dport x\U000E0041\U000E007F", "re\\u200Dport x\\U000E0041\\U000E007F",
         "re\\u200Dport x\\U000E0041\\U000E007F"},
        // ...but those that shape what they stand in stay: a region's flag, a Persian word.
        {"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F",
         "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F",
         "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"},
        {"\u0645\u06CC\u200C\u062E\u0648\u0627\u0645", fsi + "\u0645\u06CC\u200C\u062E\u0648\u0627\u0645" + pdi,
         fsi + "\u0645\u06CC\u200C\u062E\u0648\u0627\u0645" + pdi},
        // Right-to-left text is isolated from what surrounds it.
        {"\u05E9\u05DC\u05D5\u05DD 2024", fsi + "\u05E9\u05DC\u05D5\u05DD 2024" + pdi,
         fsi + "\u05E9\u05DC\u05D5\u05DD 2024" + pdi},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayText(c.name), c.label) << c.name;
        EXPECT_EQ(displayText(c.name, TextUse::menuTitle), c.menu) << c.name;
        // What was shown once is shown the same again.
        EXPECT_EQ(displayText(displayText(c.name)), c.label) << c.name;
    }
    // The command line shows the same escapes.
    EXPECT_EQ(unicode::visibleText("report\u202Etxt.exe"), "report\\u202Etxt.exe");
}

TEST(DisplayText, LongNamesAreCutByCharactersBeforeAnyLayout) {
    EXPECT_EQ(displayText(repeated("ab", 100), TextUse::label, 10), "ababababab\u2026");
    EXPECT_EQ(displayText(repeated("e\u0301", 200)), repeated("e\u0301", 120) + "\u2026");
    // Thousands of marks on one letter are one character, cut to a size text layout handles.
    const std::string stacked = "x" + repeated("\u0301", 10000);
    const std::string shown = displayText(stacked);
    EXPECT_EQ(unicode::characterCount(shown), 2u);
    EXPECT_EQ(shown, "x" + repeated("\u0301", 31) + "\u2026");
    // A name of megabytes is read only as far as it could be shown.
    EXPECT_EQ(displayText(repeated("\u05D0", 5'000'000)), "\u2068" + repeated("\u05D0", 120) + "\u2026\u2069");
    EXPECT_EQ(unicode::characterCount(displayText(repeated("\u0301", 100000))), 2u);
}

// A menu lays out every title it holds at once: each is held to what a menu row shows, in
// characters and in code points, so that hundreds of names of stacked marks or joined emoji
// cost about what plain names do.
TEST(DisplayText, AMenuTitleIsHeldToAFewCodePointsACharacter) {
    const std::string stack = "\u0F40" + repeated("\u0F90", 31), shownStack = "\u0F40" + repeated("\u0F90", 7);
    EXPECT_EQ(displayText(repeated(stack, 120), TextUse::menuTitle), repeated(shownStack, 12) + "\u2026");
    // A real character keeps its code points: a family, a region's flag.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    const std::string flag = "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F";
    EXPECT_EQ(displayText(repeated(family + flag, 6), TextUse::menuTitle), repeated(family + flag, 6));
    EXPECT_EQ(displayText(repeated(family, 20), TextUse::menuTitle),
              repeated(family, 13) + "\U0001F468\u200D\U0001F469\u200D\U0001F467\u2026");
    EXPECT_EQ(displayText(repeated("ab", 100), TextUse::menuTitle), repeated("ab", 30) + "\u2026");
    EXPECT_EQ(displayText(repeated("e\u0301", 40), TextUse::menuTitle), repeated("e\u0301", 40));
    // A row of the app's own menus is held the same, and shows its "&" as it is.
    EXPECT_EQ(displayText(repeated("R&D ", 30), TextUse::menuRow), repeated("R&D ", 15) + "\u2026");
    // A label keeps its 120 characters.
    EXPECT_EQ(displayText(repeated(stack, 120)), repeated(stack, 120));
}

}  // namespace
}  // namespace stackyard
