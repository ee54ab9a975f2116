/*
 * Checks the rules behind the location sheet without building a sheet: most tests run a table of
 * inputs through a free function and compare the result. The open-key tests start from stored text
 * such as "cmd+return", read it into key combos, rows and choices, then write a choice back into
 * the optional map. The others cover template choices and their text, names taken from folder
 * paths, the draft made ready to store, the order of key layers and the card geometry. The tests
 * share nothing but the constant key combos, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "sheets/EditRootSheetRules.hpp"

namespace stackyard {
namespace {

using Choice = OpenKeyExceptions::Choice;
using Overrides = std::optional<OpenerOverrides>;

// Plain Return is the combo without modifiers, hence none(). Combos join with |, so
// "cmd+shift+return" is expected as cmd | shift.
const KeyCombo ret = KeyCombo::none(), cmd = KeyCombo::cmd(), opt = KeyCombo::opt(), ctrl = KeyCombo::ctrl(),
               shift = KeyCombo::shift();

TEST(EditRootSheetRules, OpenKeyKeysAndSummaries) {
    struct Case {
        Overrides overrides;
        std::vector<KeyCombo> keys;
        std::string summary;
    };
    // The keys come back in a fixed order, not as written or by alphabet: cmd, plain Return and
    // cmd+shift give ret, cmd, cmd | shift. An empty app still counts as a custom key. An unknown
    // modifier or a capital, as in "Cmd+return", gives no row, while empty parts are skipped, so
    // "" and "+" both read as plain Return.
    const Case cases[] = {
        {std::nullopt, {}, "Same as everywhere"},
        {OpenerOverrides{}, {}, "Same as everywhere"},
        {OpenerOverrides{{"cmd+return", "zed"}, {"return", "finder"}, {"cmd+shift+return", ""}},
         {ret, cmd, cmd | shift},
         "3 custom keys"},
        {OpenerOverrides{{"Cmd+return", "zed"}}, {}, "Same as everywhere"},
        {OpenerOverrides{{"hyper+return", "zed"}}, {}, "Same as everywhere"},
        {OpenerOverrides{{"", "zed"}}, {ret}, "1 custom key"},
        {OpenerOverrides{{"+", "zed"}}, {ret}, "1 custom key"},
        {OpenerOverrides{{"shift++return", "zed"}}, {shift}, "1 custom key"},
        // Other spellings of one key are one row and one count.
        {OpenerOverrides{{"cmd+return", "zed"}, {"return+cmd", "code"}, {"cmd", "x"}}, {cmd}, "1 custom key"},
        {OpenerOverrides{{"opt+return", "a"}, {"ctrl+return", "b"}}, {opt, ctrl}, "2 custom keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(openKeyKeys(c.overrides), c.keys);
        EXPECT_EQ(openKeysSummary(c.overrides), c.summary);
    }
}

TEST(EditRootSheetRules, KeysWithoutExceptionCountEverySpelling) {
    EXPECT_EQ(openKeysWithoutException(std::nullopt), (std::vector<KeyCombo>{ret, cmd, opt, ctrl, shift}));
    EXPECT_EQ(openKeysWithoutException(OpenerOverrides{{"cmd+return", "zed"}}),
              (std::vector<KeyCombo>{ret, opt, ctrl, shift}));
    // An entry in another spelling takes its key off the list, and so does one with an empty app:
    // "return+cmd" removes Command and "shift" removes Shift.
    EXPECT_EQ(openKeysWithoutException(OpenerOverrides{{"return+cmd", "zed"}, {"shift", ""}}),
              (std::vector<KeyCombo>{ret, opt, ctrl}));
    // Command with Shift is not one of the five keys on offer, so an exception for it leaves all
    // five.
    EXPECT_EQ(openKeysWithoutException(OpenerOverrides{{"cmd+shift+return", "zed"}}),
              (std::vector<KeyCombo>{ret, cmd, opt, ctrl, shift}));
}

TEST(EditRootSheetRules, ChoicesReadAndWriteEachKeyOnce) {
    // The map holds three states: an app id, an empty string for not assigned, and no entry at all
    // for the usual.
    const OpenerOverrides stored{{"cmd+return", "zed"}, {"shift+return", ""}, {"return+opt", "code"}};
    EXPECT_EQ(openKeyChoice(cmd, stored), Choice::app("zed"));
    EXPECT_EQ(openKeyChoice(shift, stored), Choice::notAssigned());
    EXPECT_EQ(openKeyChoice(opt, stored), Choice::app("code"));  // read as the same keys
    EXPECT_EQ(openKeyChoice(ret, stored), Choice::usual());
    EXPECT_EQ(openKeyChoice(cmd, std::nullopt), Choice::usual());

    struct Case {
        const char* name;
        KeyCombo combo;
        Choice choice;
        Overrides before;
        Overrides after;
    };
    // After a write the key has at most one entry, in the standard spelling: "return+opt" gives
    // way to "opt+return". The usual adds no entry, and a map left without entries becomes nullopt
    // instead of an empty map. Text that names no known key, such as "hyper+return", stays
    // untouched.
    const Case cases[] = {
        {"usual on the only key", cmd, Choice::usual(), OpenerOverrides{{"cmd+return", "zed"}}, std::nullopt},
        {"usual on none", cmd, Choice::usual(), std::nullopt, std::nullopt},
        {"not assigned", ret, Choice::notAssigned(), std::nullopt, OpenerOverrides{{"return", ""}}},
        {"app", cmd, Choice::app("zed"), OpenerOverrides{{"return", ""}},
         OpenerOverrides{{"return", ""}, {"cmd+return", "zed"}}},
        {"another spelling is replaced", opt, Choice::app("zed"), OpenerOverrides{{"return+opt", "code"}},
         OpenerOverrides{{"opt+return", "zed"}}},
        {"usual drops every spelling", cmd, Choice::usual(),
         OpenerOverrides{{"cmd", "a"}, {"return+cmd", "b"}, {"hyper+return", "c"}},
         OpenerOverrides{{"hyper+return", "c"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(setOpenKeyChoice(c.combo, c.choice, c.before), c.after);
    }

    const std::vector<ConnectiveApp> apps{{.id = "A"}, {.id = "B"}};
    EXPECT_EQ(openKeyChoices(apps),
              (std::vector<Choice>{Choice::usual(), Choice::app("A"), Choice::app("B"), Choice::notAssigned()}));
    EXPECT_EQ(openKeyChoices({}), (std::vector<Choice>{Choice::usual(), Choice::notAssigned()}));
}

TEST(EditRootSheetRules, TemplateChoicesIndexAndSummary) {
    using T = EditLocationTemplateChoice;
    // A chosen template that is not among the folders gets a row of its own at the top, so the
    // current choice can still be shown.
    const auto missing = templateChoices({"a", "b"}, "c");
    EXPECT_EQ(missing, (std::vector<T>{T::missing("c"), T::templateFolder("a"), T::templateFolder("b"), T::empty(),
                                       T::openFolder()}));
    EXPECT_EQ(templateChoiceIndex(missing, "c"), 0);
    EXPECT_EQ(templateChoiceIndex(missing, std::nullopt), 3);
    // An empty id means the same as no id, so both find the empty-folder row, here at index 3
    // behind the missing one and two folders.
    EXPECT_EQ(templateChoiceIndex(missing, ""), 3);
    EXPECT_EQ(templateChoiceIndex(missing, "b"), 2);
    EXPECT_EQ(templateChoiceIndex(missing, "zzz"), std::nullopt);
    EXPECT_EQ(templateChoices({}, ""), (std::vector<T>{T::empty(), T::openFolder()}));
    EXPECT_EQ(templateChoices({"a"}, "a"), (std::vector<T>{T::templateFolder("a"), T::empty(), T::openFolder()}));

    struct Case {
        std::vector<std::string> preview;
        int count;
        std::string text;
    };
    // The tail is the total minus the names shown: 6 items with four names leave "and 2 more".
    // Either an empty preview or a count of 0 is enough for the empty text.
    const Case cases[] = {
        {{"a"}, 1, "Copies a"},
        {{"a", "b", "c", "d"}, 6, "Copies a, b, c, d and 2 more"},
        {{"notes.md", "assets/"}, 5, "Copies notes.md, assets/ and 3 more"},
        {{}, 3, "The template folder is empty"},
        {{"a"}, 0, "The template folder is empty"},
    };
    for (const auto& c : cases) EXPECT_EQ(templateSummary(c.preview, c.count), c.text);
}

TEST(EditRootSheetRules, NamesFromFolders) {
    struct Case {
        std::string path;
        std::string name;
    };
    // Outer whitespace and a closing slash are dropped before the last path part is taken. The
    // home folder and the root have no usable last part and suggest an empty name.
    const Case cases[] = {
        {"  ~/Jobs/Clients \n", "Clients"},
        {"/Volumes/Data/Clients/", "Clients"},
        {"~/", ""},
        {"~", ""},
        {"/", ""},
        {"Code", "Code"},
    };
    for (const auto& c : cases) EXPECT_EQ(suggestedLocationName(c.path), c.name) << c.path;

    // The name counts as automatic while it equals the last filled-in one, apart from spaces and
    // tabs around it. The comparison minds capitals, and a blank name is automatic when nothing
    // was filled in.
    EXPECT_TRUE(isNameAutomatic(" Clients\t", std::string("Clients")));
    EXPECT_FALSE(isNameAutomatic("clients", std::string("Clients")));
    EXPECT_TRUE(isNameAutomatic("", std::nullopt));
    EXPECT_TRUE(isNameAutomatic(" \t", std::nullopt));
    EXPECT_FALSE(isNameAutomatic("Clients", std::nullopt));
    EXPECT_FALSE(isNameAutomatic("Clients\n", std::string("Clients")));  // line breaks are the person's
}

TEST(EditRootSheetRules, DraftForSave) {
    RootConfig draft = defaultLocationDraft();
    draft.name = "Client Jobs";
    draft.openerOverrides = OpenerOverrides{};
    // With true the location is new and its id is made from the name: "Client Jobs" becomes
    // client_jobs. The empty map set above is stored as nullopt.
    const auto added = draftForSave(draft, true);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id, "client_jobs");
    EXPECT_EQ(added->openerOverrides, std::nullopt);

    // No character of this name can go into an id, so there is nothing to save under and the
    // result is nullopt.
    draft.name = "!!!";
    EXPECT_EQ(draftForSave(draft, true), std::nullopt);

    draft.id = "old";
    draft.name = "A New Name";
    // With false the existing id stays, however the name changes.
    EXPECT_EQ(draftForSave(draft, false)->id, "old");

    const RootConfig fresh = defaultLocationDraft();
    EXPECT_EQ(fresh.icon, "folder");
    EXPECT_EQ(fresh.colorID, "orange");
    EXPECT_TRUE(fresh.initGit && fresh.writeGitignore && fresh.idempotentCreate);
    EXPECT_FALSE(fresh.useDatePrefix);
}

TEST(EditRootSheetRules, KeyRoutingLayers) {
    using L = EditLocationKeyRouting::Layer;
    struct Case {
        bool cardOpen, fieldHasCard, confirming;
        std::vector<L> layers;
    };
    // The expected order is card, remove strip, sheet. A focused field that owns a card brings in
    // the card layer even while the card is closed, because Down or Space there has to open it.
    const Case cases[] = {
        {false, false, false, {L::sheet}},
        {true, false, false, {L::card, L::sheet}},
        {false, true, false, {L::card, L::sheet}},
        {false, false, true, {L::removeStrip, L::sheet}},
        {true, true, true, {L::card, L::removeStrip, L::sheet}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditLocationKeyRouting::keyRoutingLayers(c.cardOpen, c.fieldHasCard, c.confirming), c.layers);
}

TEST(EditRootSheetRules, CardPlacement) {
    struct Case {
        const char* name;
        SizeF sheet;
        RectF anchor;
        double width, scale;
        AnchoredCardPlacement placement;
    };
    // The gap to the control is 6: a control at y 500 leaves 494 above, and the card may use 8
    // less, 486, but is never given under 60. The card starts 14 left of the control, 100 to 86,
    // and is kept 12 from both sheet edges: 460 - 12 - 220 = 228. Scaling widens it first, so 460
    // - 12 - 236 * 1.6 = 70.4. With equal room on both sides, as in the last case, it goes above.
    const Case cases[] = {
        // 494 above: above, whatever is below.
        {"room above", {460, 700}, {100, 500, 80, 20}, 220, 1, {true, 86, 0, 494, 486}},
        // 94 above, 594 below: below, starting 6 under the control.
        {"room below", {460, 700}, {100, 100, 80, 20}, 220, 1, {false, 86, 126, 574, 566}},
        // 144 above, 114 below: the upper side has more.
        {"more above", {460, 290}, {100, 150, 80, 20}, 220, 1, {true, 86, 0, 144, 136}},
        {"left edge", {460, 700}, {10, 500, 80, 20}, 220, 1, {true, 12, 0, 494, 486}},
        {"right edge", {460, 700}, {400, 500, 40, 20}, 220, 1, {true, 228, 0, 494, 486}},
        {"right edge, scaled", {460, 700}, {400, 500, 40, 20}, 236, 1.6, {true, 70.4, 0, 494, 486}},
        {"no room", {460, 40}, {100, 10, 80, 20}, 220, 1, {true, 86, 0, 4, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = anchoredCardPlacement(c.sheet, c.anchor, c.width, c.scale);
        EXPECT_EQ(p.above, c.placement.above);
        EXPECT_DOUBLE_EQ(p.x, c.placement.x);
        EXPECT_DOUBLE_EQ(p.frameY, c.placement.frameY);
        EXPECT_DOUBLE_EQ(p.frameHeight, c.placement.frameHeight);
        EXPECT_DOUBLE_EQ(p.maxCardHeight, c.placement.maxCardHeight);
    }
    EXPECT_EQ(anchoredCardWidth(EditLocationCard::templateCard()), 236);
    EXPECT_EQ(anchoredCardWidth(EditLocationCard::app(KeyCombo::cmd())), 220);
}

}  // namespace
}  // namespace stackyard
