/*
 * Checks the parts of the tour that work on plain values, without a model or stored state. Page
 * lines are split into text and keycaps with a spoken form, configured and extra apps become an
 * ordered row of tiles, a choice for Return becomes a new keymap plus a record of its changes, and
 * key slots become the rows and caps of the demos. The keymap tests chain calls: the record from
 * one choice goes into the next, which uses it to undo.
 */
#include <gtest/gtest.h>

#include "tour/TourContent.hpp"
#include "tour/TourDemos.hpp"
#include "tour/TourKeymapEdit.hpp"

namespace stackyard {
namespace {

using Change = TourKeymapEdit::Change;

// One id serves as both titles too, so expectations can be read from it. Without a bundle id the
// app cannot be looked up as installed, which the tile tests rely on.
ConnectiveApp app(const std::string& id, std::optional<std::string> bundleID = std::nullopt,
                  LaunchKind launch = LaunchKind::app()) {
    return {.id = id, .title = id, .compactTitle = id, .launch = std::move(launch), .bundleID = std::move(bundleID)};
}

std::vector<std::string> ids(const std::vector<ConnectiveApp>& apps) {
    std::vector<std::string> out;
    out.reserve(apps.size());
    for (const auto& a : apps) out.push_back(a.id);
    return out;
}

TEST(TourLine, SplitsAtTheReturnMarkAndSpeaksIt) {
    const TourLine::Part key = TourLine::ReturnKey{};
    struct Case {
        const char* text;
        const char* spokenKey;
        std::vector<TourLine::Part> parts;
        const char* spoken;
    };
    // Adjacent marks leave no empty text part between them, and a mark without its closing brace
    // stays ordinary text. The accented key name shows that the capital is made from a whole
    // character, not from its first UTF-8 byte.
    const Case cases[] = {
        {"", "the Return key", {}, ""},
        {"{return}", "the Return key", {key}, "The Return key"},
        {"Plain words", "the Return key", {std::string("Plain words")}, "Plain words"},
        {"Choose the app {return} opens",
         "the Return key",
         {std::string("Choose the app "), key, std::string(" opens")},
         "Choose the app the Return key opens"},
        // Only a line that begins with the keycap gets a capital; the rest is left as written.
        {"{return} opens {return}",
         "\u00E9l\u00E9ment",
         {key, std::string(" opens "), key},
         "\u00C9l\u00E9ment opens \u00E9l\u00E9ment"},
        {"{return}{return}", "x", {key, key}, "Xx"},
        {"{retur", "x", {std::string("{retur")}, "{retur"},
    };
    for (const auto& c : cases) {
        const TourLine line = parseTourLine(c.text, c.spokenKey);
        EXPECT_EQ(line.parts, c.parts) << c.text;
        EXPECT_EQ(line.spoken, c.spoken) << c.text;
    }
    EXPECT_EQ(tourPageTitle(TourPage::returnApp).spoken, "Choose the app the Return key opens");
}

TEST(TourLine, SpeaksOpenKeysWithThisKeyboardsNames) {
    // The modifiers are spoken as Control, Alt, Shift, Super whatever order they are combined in.
    // cmd() is spoken as Control and ctrl() as Super, so ctrl with opt gives "Alt Super Return".
    EXPECT_EQ(spokenKeyName(KeyCombo::none()), "The Return key");
    EXPECT_EQ(spokenKeyName(KeyCombo::cmd()), "Control Return");
    EXPECT_EQ(spokenKeyName(KeyCombo::ctrl() | KeyCombo::opt()), "Alt Super Return");
    EXPECT_EQ(spokenKeyName(KeyCombo::cmd() | KeyCombo::opt() | KeyCombo::ctrl() | KeyCombo::shift()),
              "Control Alt Shift Super Return");
    EXPECT_EQ(spokenLadderSentence({}), "");
    EXPECT_EQ(spokenLadderSentence({{KeyCombo::none(), "Zed"}, {KeyCombo::shift(), "Finder"}}),
              "The Return key opens Zed, Shift Return opens Finder");
}

TEST(TourTiles, OffersWhatIsInstalledWithFinderLast) {
    // The stub accepts zed and terminal alone. The Finder tile therefore does not depend on this
    // answer, and "bound" stays just because its id is passed as the app on Return. The extra zed
    // counts as installed, so its id, already configured, is what prevents a second tile.
    const auto installed = [](const ConnectiveApp& a) { return a.id == "zed" || a.id == "terminal"; };
    const std::vector<ConnectiveApp> configured{
        app("finder", "com.apple.finder", LaunchKind::reveal()),
        app("zed", "dev.zed.Zed"),
        app("gone", "com.example.gone"),                                          // not installed: dropped
        app("bound", "com.example.bound"),                                        // not installed, but bound to Return
        app("handmade"),                                                          // cannot be verified: kept
        app("linked", std::nullopt, LaunchKind::deepLink("link://open?{path}")),  // has a scheme to probe: dropped
    };
    const std::vector<ConnectiveApp> extras{
        app("zed"),                         // configured under this id
        app("cowork", "com.example.gone"),  // configured under this bundle id
        app("terminal", "com.apple.Terminal"),
        app("handmade-extra"),  // only configured apps are kept unverified
    };
    EXPECT_EQ(ids(tourAppTiles(configured, extras, std::string("bound"), installed)),
              (std::vector<std::string>{"zed", "bound", "handmade", "terminal", "finder"}));
    EXPECT_EQ(ids(tourAppTiles({app("zed", "dev.zed.Zed")}, {}, std::nullopt, installed)),
              (std::vector<std::string>{"zed"}));  // no Finder configured, no Finder tile
}

TEST(TourTiles, OnlySystemAppsMeansFinderAndTerminal) {
    const auto finder = app("finder", "com.apple.finder", LaunchKind::reveal());
    const auto terminal = app("terminal", "com.apple.Terminal");
    EXPECT_TRUE(isOnlySystemApps({}));
    EXPECT_TRUE(isOnlySystemApps({finder, terminal}));
    EXPECT_FALSE(isOnlySystemApps({finder, terminal, app("zed", "dev.zed.Zed")}));
    // An app without a bundle id counts as a user's own app, not as a system one.
    EXPECT_FALSE(isOnlySystemApps({finder, app("handmade")}));
}

const Keymap workedExample{
    {"return", "finder"}, {"cmd+return", "claude-code"}, {"opt+return", "codex"}, {"ctrl+return", "vscode"}};
// claude-code and codex are not in this set, yet the keys bound to them stay untouched in the
// tests below.
const std::set<std::string> withCursor{"finder", "cursor", "vscode", "zed"};

TEST(TourKeymapEdit, ChoosingReturnHandsCursorTheFreedKeyInAFirstRun) {
    // vscode moves from ctrl+return to return, which frees ctrl+return for cursor. The edit stores
    // the app before and after for both keys, and that is what the next call needs to undo this
    // one.
    const auto first = keymapChoosingReturnApp("vscode", workedExample, std::nullopt, true, withCursor);
    EXPECT_EQ(
        first.keymap,
        (Keymap{
            {"return", "vscode"}, {"cmd+return", "claude-code"}, {"opt+return", "codex"}, {"ctrl+return", "cursor"}}));
    EXPECT_EQ(first.edit.changes,
              (std::map<std::string, Change>{{"return", {"finder", "vscode"}}, {"ctrl+return", {"vscode", "cursor"}}}));

    // The next choice of the run first puts back what the first one wrote.
    const auto second = keymapChoosingReturnApp("zed", first.keymap, first.edit, true, withCursor);
    // Undoing puts finder back on return and vscode on ctrl+return; then zed takes return. zed had
    // no key of its own, so none is freed and cursor gets nothing this time.
    Keymap expected = workedExample;
    expected["return"] = "zed";
    EXPECT_EQ(second.keymap, expected);
    EXPECT_EQ(second.edit.changes, (std::map<std::string, Change>{{"return", {"finder", "zed"}}}));
}

TEST(TourKeymapEdit, OtherRunsAndLeftoverChoices) {
    // Outside a first run Cursor gets nothing: the freed key is just gone.
    const auto replay = keymapChoosingReturnApp("vscode", workedExample, std::nullopt, false, withCursor);
    EXPECT_EQ(replay.keymap, (Keymap{{"return", "vscode"}, {"cmd+return", "claude-code"}, {"opt+return", "codex"}}));
    // An empty second value records that the key was removed.
    EXPECT_EQ(replay.edit.changes, (std::map<std::string, Change>{{"return", {"finder", "vscode"}},
                                                                  {"ctrl+return", {"vscode", std::nullopt}}}));

    // Cursor takes the lowest freed single key, and only when it is not bound already.
    const Keymap twoKeys{
        {"return", "finder"}, {"ctrl+return", "zed"}, {"opt+return", "zed"}, {"cmd+shift+return", "zed"}};
    // Moving zed to return frees its three other keys. cmd+shift+return has two modifiers and does
    // not qualify; of the two single ones, opt+return ranks before ctrl+return.
    EXPECT_EQ(keymapChoosingReturnApp("zed", twoKeys, std::nullopt, true, withCursor).keymap,
              (Keymap{{"return", "zed"}, {"opt+return", "cursor"}}));
    Keymap cursorBound = twoKeys;
    cursorBound["shift+return"] = "cursor";
    EXPECT_EQ(keymapChoosingReturnApp("zed", cursorBound, std::nullopt, true, withCursor).keymap,
              (Keymap{{"return", "zed"}, {"shift+return", "cursor"}}));

    // Choosing what Return opens already, and nothing else: no change.
    const auto same = keymapChoosingReturnApp("finder", workedExample, std::nullopt, true, withCursor);
    EXPECT_EQ(same.keymap, workedExample);
    EXPECT_TRUE(same.edit.changes.empty());

    // A key changed since the previous choice (in the settings, say) is not undone.
    const auto first = keymapChoosingReturnApp("vscode", workedExample, std::nullopt, true, withCursor);
    Keymap edited = first.keymap;
    // The record says this key went from vscode to cursor. It now holds codex, which the tour did
    // not write, so the undo must leave it; return still holds what was written and is replaced.
    edited["ctrl+return"] = "codex";
    const auto next = keymapChoosingReturnApp("zed", edited, first.edit, true, withCursor);
    EXPECT_EQ(next.keymap.at("ctrl+return"), "codex");
    EXPECT_EQ(next.keymap.at("return"), "zed");
}

TEST(TourDemos, LadderRowsAndLitCaps) {
    const std::vector<TourKeySlot> slots{
        {KeyCombo::none(), app("zed")}, {KeyCombo::cmd(), std::nullopt}, {KeyCombo::shift(), app("finder")}};
    // The second argument is the held combination, whose row becomes prominent. The last one keeps
    // unassigned slots as dimmed rows. Row ids follow the combination, not the position: the third
    // row is slot-8, so an id stays the same when another row is left out.
    const auto rows = tourLadderRows(slots, KeyCombo::none(), true);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, "slot-0");
    EXPECT_EQ(rows[0].title, "Open in zed");
    EXPECT_TRUE(rows[0].prominent);
    EXPECT_EQ(rows[1].title, "Not assigned");
    EXPECT_TRUE(rows[1].dimmed);
    EXPECT_FALSE(rows[1].prominent);
    EXPECT_EQ(rows[2].id, "slot-8");

    // The held key has no row here, and the highlight does not move to another one.
    const auto held = tourLadderRows(slots, KeyCombo::cmd(), false);
    ASSERT_EQ(held.size(), 2u);  // the empty Command slot is left out
    EXPECT_FALSE(held[0].prominent || held[1].prominent);
    EXPECT_TRUE(tourLadderRows({{KeyCombo::cmd(), std::nullopt}}, KeyCombo::none(), false).empty());

    const auto caps = tourModifierCaps(KeyCombo::cmd() | KeyCombo::shift());
    // The caps are the same four whatever is held; holding a key just lights its cap.
    ASSERT_EQ(caps.size(), 4u);
    // PC labels over full names, in the order the page's sentence names them.
    EXPECT_EQ(caps[0], (TourModifierCap{KeyCombo::cmd(), "Ctrl", "control", true}));
    EXPECT_EQ(caps[1], (TourModifierCap{KeyCombo::opt(), "Alt", "alternate", false}));
    EXPECT_EQ(caps[2], (TourModifierCap{KeyCombo::ctrl(), "Super", "super", false}));
    EXPECT_EQ(caps[3], (TourModifierCap{KeyCombo::shift(), "Shift", "shift", true}));
}

}  // namespace
}  // namespace stackyard
