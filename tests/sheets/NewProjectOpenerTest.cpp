/*
 * Checks the rules that decide which application a new project opens in: the rows of the opener
 * menu, the titles of the create button, and the menu's reaction to keys. The rows come from the
 * keymap with the exceptions of the location laid over it, and a row either carries a key
 * combination or is an application left without one. The menu state sees no rows, only a context
 * with their count, the held row and the focus, so its tests run on plain values. Two list helpers
 * are covered at the end.
 */
#include <gtest/gtest.h>

#include "sheets/NewProjectOpener.hpp"

using namespace stackyard;
using Key = NewProjectOpenerMenuState::Key;

namespace {

ConnectiveApp app(const std::string& id, const std::string& compact = "") {
    return {
        .id = id, .title = id + " app", .compactTitle = compact.empty() ? id : compact, .launch = LaunchKind::app()};
}

RootConfig place(std::optional<std::map<std::string, std::string>> overrides = std::nullopt) {
    return {.id = "code", .name = "Code", .rootDir = "~/Code", .openerOverrides = std::move(overrides)};
}

const std::vector<ConnectiveApp> apps{app("finder"), app("zed"), app("cursor")};

// Reduces rows to their ids: slot- with the combination for a row bound to a key, app- with the
// application id for the rest.
std::vector<std::string> rowIDs(const std::vector<NewProjectOpener::MenuItem>& items) {
    std::vector<std::string> ids;
    ids.reserve(items.size());
    for (const auto& item : items) ids.push_back(item.id());
    return ids;
}

}  // namespace

TEST(OpenerMenuItems, KeymapAndExceptionRows) {
    const std::map<std::string, std::string> keymap{{"return", "finder"}, {"cmd+return", "zed"}};
    struct Case {
        const char* name;
        std::optional<RootConfig> location;
        std::map<std::string, std::string> keymap;
        std::vector<std::string> ids;
    };
    // Bound rows come first, in the order of their combinations, then the applications that no key
    // opens, in the order of the list. Take the rebinding case: cmd+return moves from zed to
    // cursor, so cursor now sits in the slot, zed has no key left and returns as app-zed. An
    // application bound twice has two slot rows and no app row.
    const std::vector<Case> cases{
        {"no exceptions", place(), keymap, {"slot-return", "slot-cmd+return", "app-cursor"}},
        {"an empty exception drops the slot, no fallback",
         place(std::map<std::string, std::string>{{"cmd+return", ""}}),
         keymap,
         {"slot-return", "app-zed", "app-cursor"}},
        {"an exception to an unknown id adds no slot",
         place(std::map<std::string, std::string>{{"ctrl+return", "nothing"}}),
         keymap,
         {"slot-return", "slot-cmd+return", "app-cursor"}},
        {"an exception rebinds a key",
         place(std::map<std::string, std::string>{{"cmd+return", "cursor"}}),
         keymap,
         {"slot-return", "slot-cmd+return", "app-zed"}},
        {"an unreadable key adds no row",
         place(),
         {{"return", "finder"}, {"hyper+return", "zed"}},
         {"slot-return", "app-zed", "app-cursor"}},
        {"cmd and cmd+return are one key",
         place(),
         {{"cmd", "zed"}, {"cmd+return", "zed"}, {"opt", "cursor"}},
         {"slot-cmd+return", "slot-opt+return", "app-finder"}},
        {"one application on two keys gets two rows",
         place(),
         {{"cmd+return", "zed"}, {"shift+return", "zed"}},
         {"slot-cmd+return", "slot-shift+return", "app-finder", "app-cursor"}},
        {"combinations sort after single keys",
         place(),
         {{"cmd+shift+return", "zed"}, {"ctrl", "cursor"}, {"return", "finder"}},
         {"slot-return", "slot-ctrl+return", "slot-cmd+shift+return"}},
        {"no location, no menu", std::nullopt, keymap, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(rowIDs(openerMenuItems(c.location, c.keymap, apps)), c.ids) << c.name;

    const auto items = openerMenuItems(place(), keymap, apps);
    EXPECT_EQ(items[1], (NewProjectOpener::MenuItem{.combo = KeyCombo::cmd(), .app = app("zed")}));
    // Row 0 is Return and row 1 is cmd+return, so holding cmd points at 1. Nothing is bound to
    // opt, so no row is held.
    EXPECT_EQ(heldMenuRow(items, KeyCombo::cmd()), 1);
    EXPECT_EQ(heldMenuRow(items, KeyCombo::opt()), std::nullopt);
}

TEST(OpenerMenuItems, CombosReadEachTextOnce) {
    // The capitalised Cmd+return adds no cmd entry, while shift+cmd is read with its modifiers in
    // either order and without a trailing return.
    EXPECT_EQ(openerMenuCombos({{"Cmd+return", "a"}, {"", "b"}, {"+", "c"}, {"shift+cmd", "d"}}, std::nullopt),
              (std::vector<KeyCombo>{KeyCombo::none(), KeyCombo::cmd() | KeyCombo::shift()}));
}

TEST(CreateButton, TitlesAndSpokenLabels) {
    const KeyCombo cmdShift = KeyCombo::cmd() | KeyCombo::shift();
    // Without an opener the modifiers decide: plain Return still creates, while a modified key
    // counts as not assigned.
    EXPECT_EQ(createButtonTitle(std::nullopt, cmdShift), std::vector<std::string>{"Not assigned"});
    EXPECT_FALSE(comboIsAssigned(std::nullopt, cmdShift));
    EXPECT_EQ(createButtonAccessibilityLabel(std::nullopt, cmdShift), "Not assigned, Control Shift Return");
    EXPECT_EQ(createButtonTitle(std::nullopt, KeyCombo::none()), std::vector<std::string>{"Create"});
    EXPECT_TRUE(comboIsAssigned(std::nullopt, KeyCombo::none()));
    EXPECT_EQ(createButtonAccessibilityLabel(std::nullopt, KeyCombo::none()), "Create, Return");
    const auto zed = app("zed", "Zed");
    // The list starts with the full wording and goes on to shorter ones, built from the compact
    // title Zed and not from zed app.
    EXPECT_EQ(createButtonTitle(zed, KeyCombo::opt()),
              (std::vector<std::string>{"Create & open in Zed", "Create in Zed", "Create & open"}));
    EXPECT_EQ(createButtonAccessibilityLabel(zed, KeyCombo::opt()), "Create and open in Zed, Alt Return");
    EXPECT_EQ(spokenComboName(KeyCombo{15}), "Control Alt Shift Super Return");
}

TEST(OpenerMenuState, KeyTable) {
    struct Case {
        const char* name;
        NewProjectOpenerMenuState before;
        Key key;
        bool isRepeat;
        OpenerMenuKeyContext context;
        OpenerMenuKeyOutcome outcome;
        NewProjectOpenerMenuState after;
    };
    const OpenerMenuKeyContext focused{.rowCount = 4, .heldRow = 2, .openerHasFocus = true, .canCreate = true};
    const OpenerMenuKeyContext unfocused{.rowCount = 4, .heldRow = 2, .openerHasFocus = false, .canCreate = true};
    const NewProjectOpenerMenuState closed{};
    const NewProjectOpenerMenuState open{.isOpen = true};
    // A closed menu opens on down or space when the opener has the focus, there are rows and the
    // sheet can create. Once open, an arrow steps from the highlight or else from the held row, so
    // up goes from 2 to 1, and stops at 0 and 3. With neither to start from, down lands on 0 and
    // up on 3. Enter takes the highlight before the held row. An outcome of {} means the sheet
    // leaves the key to others.
    const std::vector<Case> cases{
        {"down on the focused opener opens", closed, Key::down, false, focused, {.handled = true}, open},
        {"space on the focused opener opens", closed, Key::space, false, focused, {.handled = true}, open},
        {"down elsewhere passes", closed, Key::down, false, unfocused, {}, closed},
        {"down without rows passes",
         closed,
         Key::down,
         false,
         {.rowCount = 0, .openerHasFocus = true, .canCreate = true},
         {},
         closed},
        {"down when the sheet cannot create passes",
         closed,
         Key::down,
         false,
         {.rowCount = 4, .openerHasFocus = true},
         {},
         closed},
        {"escape, up and enter pass while closed", closed, Key::enter, false, focused, {}, closed},
        {"escape closes", {.isOpen = true, .highlighted = 1}, Key::escape, false, focused, {.handled = true}, closed},
        {"up starts from the held row",
         open,
         Key::up,
         false,
         focused,
         {.handled = true},
         {.isOpen = true, .highlighted = 1}},
        {"down stops at the last row",
         {.isOpen = true, .highlighted = 3},
         Key::down,
         false,
         focused,
         {.handled = true},
         {.isOpen = true, .highlighted = 3}},
        {"up stops at the first row",
         {.isOpen = true, .highlighted = 0},
         Key::up,
         false,
         focused,
         {.handled = true},
         {.isOpen = true, .highlighted = 0}},
        {"down without a start goes to the first",
         open,
         Key::down,
         false,
         {.rowCount = 4, .openerHasFocus = true, .canCreate = true},
         {.handled = true},
         {.isOpen = true, .highlighted = 0}},
        {"up without a start goes to the last",
         open,
         Key::up,
         false,
         {.rowCount = 4, .openerHasFocus = true, .canCreate = true},
         {.handled = true},
         {.isOpen = true, .highlighted = 3}},
        {"arrows without rows are swallowed", open, Key::down, false, {.rowCount = 0}, {.handled = true}, open},
        {"a repeated arrow moves",
         {.isOpen = true, .highlighted = 1},
         Key::down,
         true,
         focused,
         {.handled = true},
         {.isOpen = true, .highlighted = 2}},
        {"enter chooses the highlight",
         {.isOpen = true, .highlighted = 3},
         Key::enter,
         false,
         focused,
         {.handled = true, .chosenRow = 3},
         closed},
        {"enter chooses the held row", open, Key::enter, false, unfocused, {.handled = true, .chosenRow = 2}, closed},
        {"enter without a row is swallowed",
         open,
         Key::enter,
         false,
         {.rowCount = 4, .canCreate = true},
         {.handled = true},
         open},
        {"enter when the sheet cannot create stays open",
         open,
         Key::enter,
         false,
         {.rowCount = 4, .heldRow = 2},
         {.handled = true},
         open},
        {"space on the opener acts as enter",
         open,
         Key::space,
         false,
         focused,
         {.handled = true, .chosenRow = 2},
         closed},
        {"space in the name field passes", open, Key::space, false, unfocused, {}, open},
        {"a repeated enter changes nothing", open, Key::enter, true, focused, {.handled = true}, open},
        {"a repeated escape changes nothing", open, Key::escape, true, focused, {.handled = true}, open},
        {"a repeated space passes in the name field", closed, Key::space, true, unfocused, {}, closed},
        {"a repeated space is swallowed on the opener", closed, Key::space, true, focused, {.handled = true}, closed},
    };
    for (const auto& c : cases) {
        // The key works on a copy, and both results matter: some cases swallow a key while leaving
        // the state as it was. A repeated arrow moves the highlight, but a repeated enter, escape
        // or space changes nothing, so holding one of them acts once.
        NewProjectOpenerMenuState state = c.before;
        EXPECT_EQ(state.handleKey(c.key, c.isRepeat, c.context), c.outcome) << c.name;
        EXPECT_EQ(state, c.after) << c.name;
    }
}

TEST(OpenerMenuState, FourDownsFromTheHeldRowStopAtTheEnd) {
    NewProjectOpenerMenuState state{.isOpen = true};
    const OpenerMenuKeyContext context{.rowCount = 4, .heldRow = 2, .canCreate = true};
    state.handleKey(Key::up, false, context);
    EXPECT_EQ(state.highlighted, 1);
    // From 1 the four downs give 2, 3, 3 and 3: the step stops at the end and does not wrap. The
    // context has no focus on the opener, which an open menu does not need for arrows.
    for (int i = 0; i < 4; ++i) state.handleKey(Key::down, false, context);
    EXPECT_EQ(state.highlighted, 3);
    // Row 7 does not exist among four, so nothing is chosen and the menu stays open; a valid row
    // closes it.
    EXPECT_EQ(state.choose(7, context), std::nullopt);
    EXPECT_TRUE(state.isOpen);
    EXPECT_EQ(state.choose(0, context), 0);
    EXPECT_FALSE(state.isOpen);
}

TEST(SheetLists, StepSelectionAndTemplateStatus) {
    const std::vector<std::string> ids{"a", "b", "c"};
    // The target index is held inside the list: c is 2, plus 5 gives 7, back to 2; b is 1, minus 3
    // gives -2, up to 0. An id that is not in the list gives the last entry for a negative step
    // and the first otherwise.
    EXPECT_EQ(stepSelection(ids, "c", 5), "c");
    EXPECT_EQ(stepSelection(ids, "b", -3), "a");
    EXPECT_EQ(stepSelection(ids, "x", -1), "c");
    EXPECT_EQ(stepSelection(ids, "x", 1), "a");
    EXPECT_EQ(stepSelection(ids, "x", 0), "a");
    EXPECT_EQ(stepSelection(ids, "b", 0), "b");
    EXPECT_EQ(stepSelection({}, "a", 1), std::nullopt);

    EXPECT_EQ(templateStatus(std::string(), {"web"}), EditLocationTemplateChoice::empty());
    EXPECT_EQ(templateStatus(std::nullopt, {"web"}), EditLocationTemplateChoice::empty());
    EXPECT_EQ(templateStatus("web", {"app", "web"}), EditLocationTemplateChoice::templateFolder("web"));
    // An id that no listed template has is kept in the result as missing, apart from having no
    // template at all.
    EXPECT_EQ(templateStatus("old", {"web"}), EditLocationTemplateChoice::missing("old"));
}
