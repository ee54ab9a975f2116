/*
 * These tests drive the tour's logic with no real window. A test first calls open(), which puts a
 * TourModel and an OnboardingFlow on one shared state, then hands keys or button actions to the
 * flow and reads the result from the model, the footer and the two callbacks that record each end
 * and each request for another app. The tile grid arithmetic and TourKeyRouter, which decides what
 * keys reach the tour, are tested apart from the fixture with plain values and lambdas.
 */
#include <gtest/gtest.h>

#include "core/UIScale.hpp"
#include "platform/MacKeyCodes.hpp"
#include "state/StateFixture.hpp"
#include "tour/OnboardingFlow.hpp"
#include "tour/TourKeyRouter.hpp"

namespace stackyard::test {
namespace {

using Stage = OnboardingFlow::FooterStage;
using Button = OnboardingFlow::FooterButton;

// A tour window over a state with three installed applications and Finder.
class OnboardingFlowTest : public StateTest {
protected:
    // Members are destroyed in reverse order, so at the end of a test the flow goes before the
    // model it was built on.
    std::unique_ptr<TourModel> model;
    std::unique_ptr<OnboardingFlow> flow;
    std::vector<bool> ended;  // the summon flag of each end
    int otherAppAsked = 0;

    // Neither ended nor otherAppAsked is reset here, so a test that opens several tours clears
    // ended itself or reads only its last entry.
    void open(TourMode mode) {
        // The first open of a test builds the state. Later ones reuse it under a new model and
        // flow, so a change to config.apps between two opens would be overwritten or ignored.
        if (!state) {
            config.apps = {
                opener("zed"),
                opener("code"),
                opener("vim"),
                {.id = "finder", .title = "Finder", .compactTitle = "Finder", .launch = LaunchKind::reveal()}};
            for (const char* id : {"zed", "code", "vim"})
                fakes.workspace.bundles[std::string("com.example.") + id] = id;
            makeState();
        }
        model = std::make_unique<TourModel>(mode, *state);
        flow = std::make_unique<OnboardingFlow>(
            *model, *state, [this](bool summon) { ended.push_back(summon); }, [this] { ++otherAppAsked; });
    }
    // The page must lie ahead of the current one, since the loop can only advance.
    void goTo(TourPage page) {
        while (model->currentPage() != page) model->advance();
    }
};

TEST_F(OnboardingFlowTest, ReturnMovesOnOnceAndFinishesWithTheSummonFlag) {
    // Title and flag vary separately: an updated tour shares "Done" with a replay but summons like
    // a first run.
    struct Case {
        TourMode mode;
        const char* lastTitle;
        bool summons;
    };
    for (const Case& c : {Case{TourMode::firstRun(), "Start using Stackyard", true},
                          Case{TourMode::replay(), "Done", false}, Case{TourMode::updated(1), "Done", true}}) {
        ended.clear();
        open(c.mode);
        EXPECT_TRUE(flow->handleTourKey(TourKey::enter, false));
        const int step = model->stepNumber();
        EXPECT_TRUE(flow->handleTourKey(TourKey::enter, true));  // held down: consumed, no effect
        EXPECT_EQ(model->stepNumber(), step);
        while (!model->isLastPage()) flow->handleTourKey(TourKey::enter, false);
        EXPECT_EQ(flow->rightButton(), (Button{c.lastTitle, Button::Style::solid, Button::Action::primary}));
        // Arriving at the last page ends nothing; it takes one more Return there.
        EXPECT_TRUE(ended.empty());
        flow->handleTourKey(TourKey::enter, false);
        EXPECT_EQ(ended, std::vector<bool>{c.summons});
    }
}

TEST_F(OnboardingFlowTest, EscapeEndsWithoutSummoningAndSkipUsesTheFlag) {
    for (TourMode mode : {TourMode::firstRun(), TourMode::updated(1)}) {
        ended.clear();
        open(mode);
        EXPECT_TRUE(flow->handleTourKey(TourKey::escape, true));  // a repeat does nothing
        EXPECT_TRUE(ended.empty());
        EXPECT_TRUE(flow->handleTourKey(TourKey::escape, false));
        EXPECT_EQ(ended, std::vector<bool>{false});
        // "Skip tour" on the welcome page and "Not now" on the intro summon after these modes.
        const auto left = flow->leftButton();
        ASSERT_TRUE(left);
        EXPECT_EQ(left->title, mode.isUpdated() ? "Not now" : "Skip tour");
        // The flow still answers after Escape has ended it, so the same instance adds a second
        // entry, true, after the false.
        flow->run(left->action);
        EXPECT_EQ(ended, (std::vector<bool>{false, true}));
    }
    // The loop left true as the last entry of ended, so false at the back can only come from this
    // run.
    open(TourMode::replay());
    flow->run(flow->leftButton()->action);
    EXPECT_EQ(ended.back(), false);
}

TEST_F(OnboardingFlowTest, TheFooterFollowsThePage) {
    open(TourMode::updated(0));
    EXPECT_EQ(flow->footerStage(), Stage::intro);
    EXPECT_EQ(flow->rightButton().title, "Show me");
    flow->primaryAction();
    EXPECT_EQ(flow->leftButton()->title, "Skip tour");  // the welcome page, even behind an intro
    flow->primaryAction();
    EXPECT_EQ(model->currentPage(), TourPage::location);
    EXPECT_EQ(flow->footerStage(), Stage::skipLocation);
    // Skipping is the ordinary primary action under another title and style, which is why Return
    // skips too.
    EXPECT_EQ(flow->rightButton(), (Button{"Skip for now", Button::Style::quiet, Button::Action::primary}));
    EXPECT_EQ(flow->leftButton(), (Button{"Back", Button::Style::quietStrong, Button::Action::back}));
    // The page stays the same; having a location is enough to turn the footer from skipping to
    // continuing.
    model->adoptLocation(folder("Work"), "Work", *state);
    EXPECT_EQ(flow->footerStage(), Stage::proceed);
    EXPECT_EQ(flow->rightButton().title, "Continue");
    // The intro counts as a step: intro 1, welcome 2, location 3.
    EXPECT_EQ(flow->stepAnnouncement(), "Step 3 of 7. Where should your work live?");
    flow->handleTourKey(TourKey::enter, false);
    EXPECT_EQ(flow->stepAnnouncement(), "Step 4 of 7. Which app opens when you press the Return key?");

    open(TourMode::updated(1));
    EXPECT_EQ(flow->stepAnnouncement(), "Step 1 of 5. There's more to the tour");
    flow->primaryAction();
    EXPECT_EQ(flow->leftButton()->title, "Back");  // back to the intro
    // The folder adopted in the first tour was held by that tour's model and never committed, so
    // this one offers to skip the location again.
    open(TourMode::firstRun());
    flow->primaryAction();
    EXPECT_EQ(flow->footerStage(), Stage::skipLocation);
    flow->handleTourKey(TourKey::enter, false);  // Return skips the location too
    EXPECT_EQ(model->currentPage(), TourPage::returnApp);
}

TEST_F(OnboardingFlowTest, ArrowsAndSpaceChooseTiles) {
    open(TourMode::firstRun());
    // Away from the tiles arrows pass, and a first Space belongs to the focused button.
    EXPECT_FALSE(flow->handleTourKey(TourKey::down, false));
    EXPECT_FALSE(flow->handleTourKey(TourKey::space, false));
    // A held Space is consumed even here, where the first press was passed on.
    EXPECT_TRUE(flow->handleTourKey(TourKey::space, true));

    goTo(TourPage::returnApp);
    ASSERT_EQ(model->tiles().size(), 4u);  // zed, code, vim, finder; "Other app…" is cell 4
    EXPECT_EQ(model->tileIndex(), 3);
    // From here on the choice must stay in the model: landing on a tile may not write the config
    // file.
    forgetConfigFile();
    EXPECT_TRUE(flow->handleTourKey(TourKey::left, false));
    EXPECT_TRUE(model->tileKeyboardActive());
    EXPECT_EQ(model->tileIndex(), 2);
    EXPECT_EQ(model->chosenApp()->id, "vim");  // landing on a tile chooses it
    EXPECT_FALSE(configWritten());

    flow->handleTourKey(TourKey::down, false);  // 2 + 3 = 5: past the last cell, stays
    EXPECT_EQ(model->tileIndex(), 2);
    flow->handleTourKey(TourKey::up, false);  // 2 - 3 < 0: stays
    EXPECT_EQ(model->tileIndex(), 2);
    // Setting the index moves the focus without choosing, so vim stays chosen although 1 is code.
    // Down then gives 1 + 3 = 4, the last cell.
    model->setTileIndex(1);
    flow->handleTourKey(TourKey::down, false);  // onto "Other app…": focused, nothing chosen
    EXPECT_EQ(model->tileIndex(), 4);
    EXPECT_EQ(model->chosenApp()->id, "vim");
    EXPECT_EQ(otherAppAsked, 0);
    flow->handleTourKey(TourKey::space, false);
    EXPECT_EQ(otherAppAsked, 1);
    // A repeat asks nothing, so holding Space opens one chooser rather than a series.
    flow->handleTourKey(TourKey::space, true);
    EXPECT_EQ(otherAppAsked, 1);

    // With the keyboard ring off, Space on this page both turns it on and chooses the tile at the
    // index, here 0, zed.
    model->setTileIndex(0);
    model->setTileKeyboardActive(false);
    flow->handleTourKey(TourKey::space, false);
    EXPECT_TRUE(model->tileKeyboardActive());
    EXPECT_EQ(model->chosenApp()->id, "zed");
}

TEST(TourTileGrid, MovesWithoutWrapping) {
    struct Case {
        TourKey key;
        int from, to;
    };
    // Four tiles in three columns: cells 0…4, 4 being "Other app…".
    const Case cases[] = {{TourKey::down, 2, 2}, {TourKey::down, 1, 4}, {TourKey::right, 4, 4}, {TourKey::up, 1, 1},
                          {TourKey::left, 0, 0}, {TourKey::up, 4, 1},   {TourKey::right, 9, 4}, {TourKey::left, -3, 0}};
    // The count passed is that of the tiles, 4, and the grid adds one cell. Up from 4 gives 4 - 3
    // = 1, while up from 1 would be negative and stays. Starts outside the grid, 9 and -3, come
    // back to its ends, 4 and 0.
    for (const auto& c : cases) EXPECT_EQ(tourTileGridMove(c.key, c.from, 4, 3), c.to) << c.from;
    // With no tiles, "Other app…" is cell 0 and the only place to be.
    EXPECT_EQ(tourTileGridMove(TourKey::down, 0, 0, 3), 0);
    // No value means the key does not move in the grid, unlike a move that stays where it is.
    EXPECT_EQ(tourTileGridMove(TourKey::enter, 0, 4, 3), std::nullopt);
    EXPECT_EQ(tourTileColumns(1.4), 2);
    EXPECT_EQ(tourTileColumns(1.35), 3);
}

TEST_F(OnboardingFlowTest, ModifiersAreFollowedOnlyOnTheOpenKeysPage) {
    open(TourMode::firstRun());
    EXPECT_FALSE(flow->tracksModifiers());
    goTo(TourPage::openKeys);
    EXPECT_TRUE(flow->tracksModifiers());
    // Committing stops the tracking although the page is still openKeys: both the page and an
    // uncommitted tour are needed.
    model->commitTourIfNeeded(*state);
    EXPECT_FALSE(flow->tracksModifiers());
}

TEST(TourKeyRouter, OffersTourKeysOfItsOwnWindow) {
    // Holds what reached the callback, whatever it answered, so a key filtered out by the router
    // can be told from one the callback declined.
    std::vector<std::pair<TourKey, bool>> offered;
    bool consume = true;
    TourKeyRouter router(
        [&](TourKey key, bool repeat) {
            offered.emplace_back(key, repeat);
            return consume;
        },
        [](KeyCombo) {});
    // The router is given windows as plain addresses, so two integers can stand for them.
    int window = 0, other = 0;
    router.setWindow(&window);
    // A null w means the tour's own window, so this helper cannot send a key without a window.
    const auto press = [&](std::uint32_t code, std::uint32_t modifiers = 0, bool repeat = false,
                           const void* w = nullptr) {
        return router.handleKey({.press = {.macKeyCode = code, .qtModifiers = modifiers, .isAutoRepeat = repeat},
                                 .window = w ? w : &window}) == KeyAnswer::handled;
    };
    EXPECT_TRUE(press(MacKeyCodes::returnKey));
    // Shift, the keypad flag and Alt do not keep a key from the tour; Control does.
    EXPECT_TRUE(press(MacKeyCodes::keypadEnter, QtModifier::shift | QtModifier::keypad));
    EXPECT_TRUE(press(MacKeyCodes::space, QtModifier::alt, true));
    EXPECT_FALSE(press(MacKeyCodes::returnKey, QtModifier::control));  // Ctrl: menus and shortcuts
    EXPECT_FALSE(press(MacKeyCodes::tab));
    EXPECT_FALSE(press(MacKeyCodes::escape, 0, false, &other));
    EXPECT_EQ(router.handleKey({.press = {.macKeyCode = MacKeyCodes::returnKey, .isKeyUp = true}, .window = &window}),
              KeyAnswer::pass);
    consume = false;
    // The key is offered, but the callback's false makes the router pass it on.
    EXPECT_FALSE(press(MacKeyCodes::upArrow));
    // Four of the eight events arrive: Ctrl+Return, Tab, the other window's Escape and the key
    // release are stopped before the callback.
    EXPECT_EQ(offered,
              (std::vector<std::pair<TourKey, bool>>{
                  {TourKey::enter, false}, {TourKey::enter, false}, {TourKey::space, true}, {TourKey::up, false}}));
}

TEST(TourKeyRouter, ReportsEachChangeOfTheHeldModifiersWhileTracking) {
    std::vector<KeyCombo> reported;
    TourKeyRouter router([](TourKey, bool) { return false; }, [&](KeyCombo held) { reported.push_back(held); });
    router.heldModifiersChanged(KeyCombo::shift());  // not tracking yet
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(router.followsHeldModifiers());

    // True means that tracking has just begun, the moment to report the keys already held. Setting
    // it again, or turning it off, gives false.
    EXPECT_TRUE(router.setTracking(true));
    EXPECT_FALSE(router.setTracking(true));
    EXPECT_TRUE(router.followsHeldModifiers());
    router.reportCurrentModifiers(KeyCombo::opt());  // held before tracking began
    router.heldModifiersChanged(KeyCombo::opt());    // unchanged: not again
    router.heldModifiersChanged(KeyCombo::shift());
    router.heldModifiersChanged(KeyCombo::none());
    EXPECT_EQ(reported, (std::vector<KeyCombo>{KeyCombo::opt(), KeyCombo::shift(), KeyCombo::none()}));

    // Off and on again: the held keys are reported again, even unchanged.
    EXPECT_FALSE(router.setTracking(false));
    // A change while tracking is off is dropped, not kept for later: cmd never appears in the
    // list.
    router.heldModifiersChanged(KeyCombo::cmd());
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_TRUE(router.setTracking(true));
    // Turning tracking on reports nothing by itself; this call adds the fourth entry, although
    // none was also the last one reported.
    router.reportCurrentModifiers(KeyCombo::none());
    EXPECT_EQ(reported.size(), 4u);
}

}  // namespace
}  // namespace stackyard::test
