// What observers are told, and the change handling of query, scope, browse stack and
// favourites-only.
#include "StateFixture.hpp"

namespace stackyard::test {
namespace {

using Fields = std::vector<StateField>;

class ObservationTest : public StateTest {
protected:
    // Absolute paths as the fixture's folder() returned them. The tests compare them with stack
    // entries and build projects from them.
    std::string code, web, api;
    // The reported fields in the order of arrival. Tests clear it just before the step they
    // measure.
    Fields told;
    // Keeps the observer registered. It is declared after told and so destroyed first, which means
    // the callback cannot outlive the vector it appends to.
    Subscription subscription;

    void SetUp() override {
        code = folder("Code");
        web = folder("Code/web", "2024-01-01T00:00:00Z");
        api = folder("Code/web/api");
        folder("Code/tools", "2024-02-01T00:00:00Z");
        config.roots = {location("code", "Code Projects", "~/Code")};
        makeState();
        // Built before observing, so the first rebuild does not appear in told.
        state->rebuildItems(true);
        subscription = state->observe([this](StateField f) { told.push_back(f); });
    }
    int count(StateField field) const { return static_cast<int>(std::count(told.begin(), told.end(), field)); }
    // Browses into web, then into api, as Return on their rows would.
    void browseToApi() {
        // Two steps down leave web and api on the stack and two history entries, the first of
        // which holds the empty top level.
        state->browseInto(project(web), std::nullopt);
        state->browseInto(project(api), std::nullopt);
        ASSERT_EQ(state->browsePath(), "web/api/");
        told.clear();
    }
};

TEST_F(ObservationTest, SettingTheSameQueryTellsOnceAndChangesNothingElse) {
    state->setQuery("web");
    told.clear();
    const auto items = state->cachedItems();
    // Moves the focus off the list, so that a focus change made by the repeated setQuery would
    // show.
    state->setFocusedPanel(FocusPanel::roots);
    told.clear();

    state->setQuery("web");
    EXPECT_EQ(told, Fields{StateField::query});
    EXPECT_EQ(state->cachedItems(), items);
    EXPECT_EQ(state->focusedPanel(), FocusPanel::roots);
}

TEST_F(ObservationTest, ObserversAreToldBeforeTheAssignment) {
    std::string seen;
    auto before = state->observe([&](StateField f) {
        if (f == StateField::query) seen = state->query();
    });
    state->setQuery("tools");
    // The callback read the query while the old, empty value was still in place.
    EXPECT_EQ(seen, "");
    EXPECT_EQ(state->query(), "tools");
}

TEST_F(ObservationTest, ATypedQueryRebuildsOnceAndFocusesTheList) {
    state->setFocusedPanel(FocusPanel::open);
    told.clear();
    state->setQuery("tools");
    // The selected row is still listed, so the selection stays as it is.
    EXPECT_EQ(told, (Fields{StateField::query, StateField::cachedItems, StateField::focusedPanel}));
    EXPECT_EQ(state->focusedPanel(), FocusPanel::projects);
}

TEST_F(ObservationTest, AScopeChangeWhileBrowsingEmptiesTheStackAndRebuildsOnce) {
    browseToApi();
    state->setScope(Scope::root("code"));
    // The scope and the stack both change here, yet the list is built once, not once for each.
    EXPECT_EQ(count(StateField::cachedItems), 1);
    EXPECT_TRUE(state->browseStack().empty());
    EXPECT_TRUE(state->browseHistory().empty());

    told.clear();
    // The same scope again is still reported, but it causes no rebuild.
    state->setScope(Scope::root("code"));
    EXPECT_EQ(told, Fields{StateField::scope});
}

TEST_F(ObservationTest, AssigningAnEqualStackKeepsTheHistory) {
    browseToApi();
    // Observers hear of the assignment, but an equal stack is no navigation, so both history
    // entries survive.
    state->setBrowseStack(state->browseStack());
    EXPECT_EQ(told, Fields{StateField::browseStack});
    EXPECT_EQ(state->browseHistory().size(), 2u);
}

TEST_F(ObservationTest, TypingTrimsTheBrowseStackToWhatTheQueryStillNames) {
    browseToApi();
    // "web/api/" still names both levels, and "x" is only the text typed after them.
    state->setQuery("web/api/x");
    EXPECT_EQ(state->browseStack().size(), 2u);
    EXPECT_EQ(state->browseHistory().size(), 2u);

    // "web/a" names web alone: the unfinished "a" is not the folder api, so that level is popped.
    state->setQuery("web/a");
    ASSERT_EQ(state->browseStack().size(), 1u);
    EXPECT_EQ(state->browseStack()[0].absolutePath, web);
    // The entry that came from the top level (an empty stack) stays; the deeper one goes.
    ASSERT_EQ(state->browseHistory().size(), 1u);
    EXPECT_TRUE(state->browseHistory()[0].stack.empty());

    state->setQuery("");
    EXPECT_TRUE(state->browseStack().empty());
    EXPECT_TRUE(state->browseHistory().empty());
}

TEST_F(ObservationTest, InPlaceEditsTellOnceAndASubscriptionEndsWithItsHandle) {
    // Two fields change inside one edit, and config is reported once for both.
    state->editConfig([](ConfigStore::ConfigFile& c) {
        c.uiScale = 1.3;
        c.pinned = true;
    });
    state->editRecents([](ConfigStore::RecentsFile& r) { r.recents.clear(); });
    EXPECT_EQ(told, (Fields{StateField::config, StateField::recentsFile}));

    // Assigning an empty handle releases the old one, so the query change below adds nothing to
    // the two entries in told.
    subscription = Subscription();
    state->setQuery("tools");
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(ObservationTest, FavoritesOnlyRebuildsOnlyWhenItChanges) {
    // The value was false already, so the field is told and the list is left alone. Only the
    // switch to true below accounts for the single rebuild counted.
    state->setFavoritesOnly(false);
    EXPECT_EQ(told, Fields{StateField::favoritesOnly});
    state->setFavoritesOnly(true);
    EXPECT_EQ(count(StateField::cachedItems), 1);
    EXPECT_TRUE(state->scrollSelectionIntoView());
}

TEST_F(ObservationTest, TheListIsEmptyUntilTheLauncherIsFirstShown) {
    // Replaces the state from SetUp with a fresh one for which rebuildItems has not been called,
    // so it has neither rows nor a selection.
    makeState();
    EXPECT_TRUE(state->cachedItems().empty());
    EXPECT_FALSE(state->selectionID());
}

}  // namespace
}  // namespace stackyard::test
