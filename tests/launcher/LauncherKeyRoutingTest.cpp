// The launcher's key routing as a function of the key and what the launcher shows, and a few
// of its actions carried out on a launcher state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "launcher/LauncherKeyRouting.hpp"
#include "platform/MacKeyCodes.hpp"
#include "state/StateFixture.hpp"

namespace stackyard {
namespace {

using A = LauncherKeyAction;
using Ctx = LauncherKeyContext;
// Codes in the numbering of Mac keyboards. The letter A has code 0, so zero is a real key here and
// cannot stand for a missing one.
constexpr std::uint32_t returnKey = 36, enter = 76, tab = 48, escape = 53, left = 123, down = 125, up = 126,
                        deleteKey = 51, letterA = 0, letterK = 40, letterC = 8, letterW = 13, letterN = 45,
                        letterO = 31, zero = 29, equal = 24, minus = 27, comma = 43, bracketL = 33, bracketR = 30;

// The two strings separate what a press types from the character on the key itself: the alt+letter
// case passes "å" and "a". Both are empty by default, which suits keys such as the arrows that
// type nothing.
LauncherKey key(std::uint32_t code, KeyCombo modifiers = {}, std::string text = "", std::string unmodified = "",
                bool repeat = false) {
    return {.macKeyCode = code,
            .modifiers = modifiers,
            .isRepeat = repeat,
            .text = std::move(text),
            .unmodifiedText = std::move(unmodified)};
}
// Uses the code of A whatever the text is, so typed("x") and typed("q") differ in their text alone
// and a decision about typing has to rest on that.
LauncherKey typed(const std::string& text) { return key(letterA, {}, text, text); }
// Builds a Ctrl shortcut, whose modifier is called cmd in KeyCombo. It types no text and carries
// its character as the unmodified one; ctrl+= and ctrl++ share a key code and differ just there.
LauncherKey cmd(std::uint32_t code, std::string character) {
    return key(code, KeyCombo::cmd(), "", std::move(character));
}
// Works on a copy, so the key passed in keeps its own repeat flag.
LauncherKey repeated(LauncherKey k) {
    k.isRepeat = true;
    return k;
}

// Applies the edit to a default context, so that a case spells out what matters to it. The cases
// rely on the defaults for the rest: the key went to the launcher's own window, nothing is
// selected, no overlay is open and the search field is empty.
Ctx with(const std::function<void(Ctx&)>& edit) {
    Ctx context;
    edit(context);
    return context;
}
const Ctx listFocused = with([](Ctx& c) { c.selected = SelectedRow::project; });
// Describes a field with text in it. The 3 characters below the browsed path give Escape something
// to trim, where with listFocused the same key hides the panel.
const Ctx fieldFocused = with([](Ctx& c) {
    c.selected = SelectedRow::project;
    c.searchFieldFocused = true;
    c.searchFieldEmpty = false;
    c.queryEmpty = false;
    c.typedBelowBrowsePath = 3;
});
// Nothing has been typed in this context, so Escape finds no text to clear and goes on to leave
// the folder.
const Ctx browsing = with([](Ctx& c) {
    c.selected = SelectedRow::project;
    c.browsing = true;
});
// A project is selected because the palette closes at the next key such as Down when there is
// none. Moves are held within the count: Down from 0 of 3 gives 1 and from 2 stays at 2. With a
// count of 0 it gives 0 − 1 = −1, an index that Return consumes without running anything.
Ctx palette(int index, int count) {
    return with([&](Ctx& c) {
        c.selected = SelectedRow::project;
        c.overlay = LauncherOverlay::commandPalette;
        c.paletteIndex = index;
        c.paletteCount = count;
    });
}

// Fields left out keep their defaults. Whole decisions are compared later, so an unexpected delta,
// index or combo is a mismatch too.
LauncherKeyDecision action(A a, int delta = 0) { return {.action = a, .delta = delta}; }
LauncherKeyDecision index(A a, int i) { return {.action = a, .index = i}; }

// The name is printed when a case fails, which is how a row of the long table is found again.
struct RoutingCase {
    const char* name;
    LauncherKey key;
    Ctx context;
    LauncherKeyDecision expected;
};

TEST(LauncherKeyRouting, DecisionsByKeyAndContext) {
    // Neighbouring cases often share a key and differ in one fact of the context, which fixes the
    // rule that wins. Escape takes one step per press: close the overlay, return to the projects,
    // trim typed text, leave the browsed folder, then hide, or nothing when pinned. A held Return
    // is consumed so that one long press opens once, while a held Escape goes on stepping. The
    // action pass leaves the key to whatever has the focus; consume ends it without an effect.
    const RoutingCase cases[] = {
        // Gating.
        {"another window", key(escape), with([](Ctx& c) { c.inLauncherPanel = false; }), action(A::pass)},
        // Return and Enter.
        {"return opens", key(returnKey), listFocused, action(A::openSelected)},
        {"return while composing is the field's", key(returnKey), with([](Ctx& c) {
             // During a composition Return confirms the text of the input method. The selected
             // project makes the case count: without composing, the same key would open it.
             c.searchFieldFocused = true;
             c.composing = true;
             c.selected = SelectedRow::project;
         }),
         action(A::pass)},
        {"enter opens", key(enter), listFocused, action(A::openSelected)},
        {"alt+return opens with option",
         key(returnKey, KeyCombo::opt()),
         listFocused,
         {.action = A::openSelected, .combo = KeyCombo::opt()}},
        {"held return opens once", repeated(key(returnKey)), listFocused, action(A::consume)},
        {"return on the roots panel", key(returnKey), with([](Ctx& c) { c.focusedPanel = FocusPanel::roots; }),
         action(A::focusProjects)},
        {"return on the open panel", key(returnKey), with([](Ctx& c) { c.focusedPanel = FocusPanel::open; }),
         action(A::activateOpenCursor)},
        // What the row does with them is its own activation.
        {"alt+return on the create row",
         key(returnKey, KeyCombo::opt()),
         with([](Ctx& c) { c.selected = SelectedRow::create; }),
         {.action = A::openSelected, .combo = KeyCombo::opt()}},
        {"return with the field focused", key(returnKey), fieldFocused, action(A::openSelected)},
        // Tab, arrows.
        {"tab", key(tab), listFocused, action(A::cycleFocus, +1)},
        {"shift+tab", key(tab, KeyCombo::shift()), listFocused, action(A::cycleFocus, -1)},
        {"down", key(down), fieldFocused, action(A::moveSelection, +1)},
        {"ctrl+down moves too", key(down, KeyCombo::cmd()), listFocused, action(A::moveSelection, +1)},
        {"up", key(up), listFocused, action(A::moveSelection, -1)},
        {"left reaches the field", key(left), fieldFocused, action(A::pass)},
        // Escape in steps.
        {"escape closes an overlay", key(escape), with([](Ctx& c) { c.overlay = LauncherOverlay::other; }),
         action(A::closeOverlay)},
        {"escape on the open panel", key(escape), with([](Ctx& c) { c.focusedPanel = FocusPanel::open; }),
         action(A::focusProjects)},
        {"escape clears what was typed", key(escape), fieldFocused, action(A::trimQueryToBrowsePath)},
        {"escape leaves a browsed folder", key(escape), browsing, action(A::browseBack)},
        {"escape hides", key(escape), listFocused, action(A::hidePanel)},
        {"held escape walks on", repeated(key(escape)), listFocused, action(A::hidePanel)},
        {"escape when pinned", key(escape), with([](Ctx& c) { c.pinned = true; }), action(A::consume)},
        // The Ctrl table.
        {"ctrl+=", cmd(equal, "="), listFocused, action(A::adjustUIScale, +1)},
        {"ctrl++", cmd(equal, "+"), listFocused, action(A::adjustUIScale, +1)},
        {"ctrl+-", cmd(minus, "-"), listFocused, action(A::adjustUIScale, -1)},
        {"ctrl+0", cmd(zero, "0"), with([](Ctx& c) { c.uiScale = 1.3; }), action(A::resetUIScale)},
        {"ctrl+0 at 1.15", cmd(zero, "0"), listFocused, action(A::consume)},
        {"ctrl+k", cmd(letterK, "k"), listFocused, action(A::openPalette)},
        {"ctrl+k with nothing selected", cmd(letterK, "k"), Ctx{}, action(A::consume)},
        {"ctrl+n", cmd(letterN, "n"), Ctx{}, action(A::newProject)},
        {"ctrl+o", cmd(letterO, "o"), listFocused, action(A::openWith)},
        {"ctrl+o with nothing selected", cmd(letterO, "o"), Ctx{}, action(A::consume)},
        {"ctrl+c copies the path", cmd(letterC, "c"), listFocused, action(A::copyPath)},
        {"ctrl+c with text selected", cmd(letterC, "c"), with([](Ctx& c) {
             // Both facts are set because they compete: the selected project alone would make this
             // key copy its path, and the text selection has to win.
             c.selected = SelectedRow::project;
             c.fieldHasSelection = true;
         }),
         action(A::pass)},
        {"ctrl+c with nothing selected", cmd(letterC, "c"), Ctx{}, action(A::pass)},
        {"ctrl+w hides", cmd(letterW, "w"), listFocused, action(A::hidePanel)},
        {"ctrl+w closes a pinned window", cmd(letterW, "w"), with([](Ctx& c) { c.pinned = true; }),
         action(A::closeWindow)},
        {"ctrl+,", cmd(comma, ","), listFocused, action(A::showSettings)},
        {"ctrl+a reaches the field", cmd(letterA, "a"), fieldFocused, action(A::pass)},
        {"ctrl+shift+k is no Ctrl key", key(letterK, KeyCombo::cmd() | KeyCombo::shift(), "", "k"), listFocused,
         action(A::pass)},
        // Type to search.
        {"typing on the list", typed("a"), listFocused, action(A::typeToSearch)},
        {"typing in the field", typed("a"), fieldFocused, action(A::pass)},
        {"typing under an overlay", typed("a"), with([](Ctx& c) { c.overlay = LauncherOverlay::other; }),
         action(A::pass)},
        {"alt+letter", key(letterA, KeyCombo::opt(), "å", "a"), listFocused, action(A::pass)},
        {"a control character", key(letterA, {}, "\x01", "a"), listFocused, action(A::pass)},
        {"no text", key(letterA, {}, "", ""), listFocused, action(A::pass)},
        {"delete on the list", key(deleteKey, {}, "\x7f", ""), listFocused, action(A::deleteLastCharacter)},
        // Browsing shortcuts.
        {"ctrl+] browses in", cmd(bracketR, "]"), listFocused, action(A::browseForward)},
        {"held ctrl+]", repeated(cmd(bracketR, "]")), listFocused, action(A::consume)},
        {"ctrl+] on a path folder", cmd(bracketR, "]"), with([](Ctx& c) { c.selected = SelectedRow::pathFolder; }),
         action(A::enterPathFolder)},
        {"ctrl+] with the roots focused", cmd(bracketR, "]"), with([](Ctx& c) {
             // With the same project selected, the key browses into it from the list. The focus on
             // the roots alone turns that into a pass.
             c.selected = SelectedRow::project;
             c.focusedPanel = FocusPanel::roots;
         }),
         action(A::pass)},
        {"ctrl+] in a project menu", cmd(bracketR, "]"), with([](Ctx& c) { c.overlay = LauncherOverlay::projectMenu; }),
         action(A::browseForward)},
        {"ctrl+] in a location menu", cmd(bracketR, "]"), with([](Ctx& c) {
             // Not every menu treats this key alike: the project menu in the case above lets it
             // browse, a location menu does not, even with a project selected behind it.
             c.selected = SelectedRow::project;
             c.overlay = LauncherOverlay::locationMenu;
         }),
         action(A::pass)},
        {"ctrl+] while composing", cmd(bracketR, "]"), with([](Ctx& c) {
             // A composition holds back the shortcut as well, although a project is selected that
             // could be browsed into.
             c.selected = SelectedRow::project;
             c.composing = true;
         }),
         action(A::pass)},
        {"ctrl+[ comes back", cmd(bracketL, "["), browsing, action(A::browseBack)},
        {"ctrl+[ not browsing", cmd(bracketL, "["), listFocused, action(A::pass)},
        {"ctrl+left with an empty field", key(left, KeyCombo::cmd()), with([](Ctx& c) {
             // In an empty field there is no text for the caret to move through, so the key is
             // free to go back one folder.
             c.browsing = true;
             c.searchFieldFocused = true;
         }),
         action(A::browseBack)},
        {"ctrl+left with text in the field", key(left, KeyCombo::cmd()), with([](Ctx& c) {
             // Set by hand because the default is an empty field. With text present Ctrl+Left
             // belongs to the caret, and this flag is the one difference from the case above.
             c.browsing = true;
             c.searchFieldFocused = true;
             c.searchFieldEmpty = false;
         }),
         action(A::pass)},
        // The command palette; its index is signed, so an empty palette stays harmless.
        {"palette down", key(down), palette(0, 3), index(A::setPaletteIndex, 1)},
        {"palette down stops at the last", key(down), palette(2, 3), index(A::setPaletteIndex, 2)},
        {"palette up stops at the first", key(up), palette(0, 3), index(A::setPaletteIndex, 0)},
        {"palette return runs", key(returnKey), palette(1, 3), index(A::runPaletteAction, 1)},
        {"palette held return", repeated(key(returnKey)), palette(1, 3), action(A::consume)},
        {"empty palette down", key(down), palette(0, 0), index(A::setPaletteIndex, -1)},
        {"empty palette return", key(returnKey), palette(-1, 0), action(A::consume)},
        {"palette escape", key(escape), palette(0, 3), action(A::closeOverlay)},
        {"palette ctrl+k", cmd(letterK, "k"), palette(0, 3), action(A::closeOverlay)},
        {"palette letters", typed("x"), palette(0, 3), action(A::pass)},
        {"palette without a project", key(down), with([](Ctx& c) { c.overlay = LauncherOverlay::commandPalette; }),
         action(A::closeOverlay)},
        // Icon picker and menus take only Escape.
        {"icon picker escape", key(escape), with([](Ctx& c) { c.overlay = LauncherOverlay::iconPicker; }),
         action(A::closeOverlay)},
        {"icon picker return", key(returnKey), with([](Ctx& c) { c.overlay = LauncherOverlay::iconPicker; }),
         action(A::pass)},
        {"menu down", key(down), with([](Ctx& c) { c.overlay = LauncherOverlay::projectMenu; }), action(A::pass)},
    };
    // Each case is decided from its key and context alone, with no launcher state, so the order of
    // the table has no influence on the results.
    for (const RoutingCase& c : cases) {
        const auto decided = decideLauncherKey(c.key, c.context);
        // The action is also compared as a number, so that a failure prints two readable values.
        // The comparison of the whole decision after it covers delta, index and combo.
        EXPECT_EQ(static_cast<int>(decided.action), static_cast<int>(c.expected.action)) << c.name;
        EXPECT_EQ(decided, c.expected) << c.name;
    }
}

// Writes down the effects that reach beyond the state as words in the order of the calls, so a
// test can check both that an effect happened and what came last, without a window.
struct RecordingEffects : LauncherKeyEffects {
    std::vector<std::string> calls;
    void hidePanel() override { calls.push_back("hide"); }
    void closeWindow() override { calls.push_back("close"); }
    void showSettings() override { calls.push_back("settings"); }
    void focusSearchField() override { calls.push_back("focus"); }
    void resendToSearchField() override { calls.push_back("resend"); }
};

// Joins the two halves of key handling. The tests set up a state, send keys through route, and
// read the outcome from the state or from the recorded effects.
class LauncherKeyActions : public test::StateTest {
protected:
    RecordingEffects effects;
    LauncherKeyDecision route(const LauncherKey& k) {
        // The context is read from the state anew for each key, so a press sees what the one
        // before it changed. The steps of Escape below depend on that.
        const auto decision = decideLauncherKey(k, launcherKeyContext(*state, {}));
        performLauncherKey(decision, *state, effects);
        return decision;
    }
};

TEST_F(LauncherKeyActions, EscapeStepsAndDeleteActOnTheState) {
    makeState();
    // The é takes two bytes in UTF-8. Deleting removes the final o and has to leave the é whole.
    state->setQuery("héllo");
    route(key(deleteKey, {}, "\x7f"));
    EXPECT_EQ(state->query(), "héll");
    state->setQuery("");
    route(key(deleteKey, {}, "\x7f"));  // nothing to delete, the field still takes the focus
    EXPECT_EQ(state->query(), "");
    // One focus call for each press: the second is there although the query was already empty.
    EXPECT_EQ(effects.calls, (std::vector<std::string>{"focus", "focus"}));

    // Three presses of Escape follow. The first moves the focus from the open panel to the
    // projects, the second clears the query, and the third finds nothing left to undo and asks to
    // hide.
    state->setQuery("abc");
    state->setFocusedPanel(FocusPanel::open);
    route(key(escape));
    EXPECT_EQ(state->focusedPanel(), FocusPanel::projects);
    route(key(escape));
    EXPECT_EQ(state->query(), "");
    route(key(escape));
    EXPECT_EQ(effects.calls.back(), "hide");

    // The letter reaches the query by way of the field and not directly, which is why the query is
    // still empty after the press.
    route(typed("q"));
    EXPECT_EQ(effects.calls.back(), "resend");  // the field types it itself, input methods included
    EXPECT_EQ(state->query(), "");
}

// Return acts through the row's activation, Ctrl+N is the header's New project.
TEST_F(LauncherKeyActions, ReturnActivatesTheSelectedRowAndCtrlNOpensTheHeadersSheet) {
    folder("Code/web");
    config.roots = {test::location("code", "Code", "~/Code")};
    makeState();
    state->setScope(Scope::root("code"));
    // The folder web exists and newsub does not, so the list offers a row to create it.
    state->setQuery("web/newsub");
    // Finds the create row by the choice it carries instead of by its position, which would change
    // with the other rows listed.
    for (const auto& item : state->cachedItems())
        if (item.pathCreateChoice()) state->setSelectionID(item.id());
    // Routing hands the combo on to the row, as it would for a project. The create row does
    // nothing with Alt, so no sheet opens; plain Return next opens it, which shows that the right
    // row was selected.
    route(key(returnKey, KeyCombo::opt()));
    EXPECT_FALSE(state->overlay());
    route(key(returnKey));
    ASSERT_TRUE(state->overlay());
    // The cast gives null for another kind of overlay, so it is checked before its fields are
    // read.
    const auto* sheet = state->overlay()->as<Overlay::NewProject>();
    ASSERT_TRUE(sheet);
    // The sheet receives the whole typed path and not just its last part.
    EXPECT_EQ(sheet->prefillName, "web/newsub");
    EXPECT_TRUE(sheet->pathChoice);

    // The sheet is closed first, so that Ctrl+N is decided with no overlay in the context.
    state->setOverlay(std::nullopt);
    state->setQuery("fresh");
    route(cmd(letterN, "n"));
    // The name comes from the query and the location from the scope set at the start. Comparing
    // the whole overlay also shows that the path choice of the earlier sheet has not carried over.
    EXPECT_EQ(state->overlay(), (Overlay{Overlay::NewProject{.prefillName = "fresh", .rootID = "code"}}));
}

}  // namespace
}  // namespace stackyard
