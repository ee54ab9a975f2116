// The location listings kept between keystrokes: used while the folder is unchanged, taken
// again when its watch tells of a change, when its stamp differs, at a summon (away from the
// keys), and after the state changed the folder itself.
#include "StateFixture.hpp"
#include "platform/FakeBackgroundWork.hpp"
#include "platform/FakeFolderWatcher.hpp"

namespace stackyard::test {
namespace {

using Rows = std::vector<std::string>;

class KeptListingsTest : public StateTest {
protected:
    FakeFolderWatcher watcher;
    std::string code;

    void SetUp() override {
        code = folder("Code");
        folder("Code/alpha");
        folder("Code/beta");
        setModified(code, "2024-01-01T00:00:00Z");
        config.roots = {location("code", "Code", "~/Code")};
    }
    // The watcher outlives the state.
    void TearDown() override { state.reset(); }
    AppState& makeWatchedState() {
        makeState().setFolderWatcher(&watcher);
        return *state;
    }
    // Changes the folder's entries but gives it back its former stamp, so only the watch can
    // tell: what a change in the same clock tick as the listing looks like.
    void quietly(const std::function<void()>& change) {
        change();
        setModified(code, "2024-01-01T00:00:00Z");
    }
};

TEST_F(KeptListingsTest, AKeystrokeUsesTheKeptListingOfAnUnchangedFolder) {
    makeWatchedState();
    EXPECT_EQ(rowsFor("a"),
              (Rows{"create:a|a|Start a new project with this name", "proj:~/Code/alpha", "proj:~/Code/beta"}));
    EXPECT_EQ(state->keptListingCount(), 1u);
    EXPECT_EQ(watcher.watchedFolders(), std::multiset<std::string>{code});

    quietly([&] { folder("Code/alpaca"); });
    EXPECT_EQ(rowsFor("al"), (Rows{"create:al|al|Start a new project with this name", "proj:~/Code/alpha"}));
}

TEST_F(KeptListingsTest, AFolderMadeRemovedOrRenamedShowsAtTheNextKeystroke) {
    makeWatchedState();
    rowsFor("a");
    struct Step {
        std::function<void()> change;
        Rows rows;
    };
    const std::vector<Step> steps = {
        {[&] { folder("Code/alpaca"); },
         {"create:al|al|Start a new project with this name", "proj:~/Code/alpaca", "proj:~/Code/alpha"}},
        {[&] { ASSERT_EQ(::rmdir(path("Code/alpha").c_str()), 0); },
         {"create:al|al|Start a new project with this name", "proj:~/Code/alpaca"}},
        {[&] { ASSERT_EQ(::rename(path("Code/alpaca").c_str(), path("Code/gamma").c_str()), 0); },
         {"create:al|al|Start a new project with this name"}},
    };
    for (const auto& step : steps) {
        rowsFor("");
        quietly(step.change);
        watcher.fire(code);
        EXPECT_EQ(rowsFor("al"), step.rows);
    }
    EXPECT_EQ(rowsFor("gam"), (Rows{"create:gam|gam|Start a new project with this name", "proj:~/Code/gamma"}));
}

TEST_F(KeptListingsTest, AChangedStampRetakesTheListingWithoutTheWatch) {
    makeWatchedState();
    rowsFor("a");
    folder("Code/alpaca");
    setModified(code, "2024-02-01T00:00:00Z");
    EXPECT_EQ(rowsFor("alp"),
              (Rows{"create:alp|alp|Start a new project with this name", "proj:~/Code/alpaca", "proj:~/Code/alpha"}));
}

TEST_F(KeptListingsTest, ASummonRetakesEveryListing) {
    makeWatchedState();
    rowsFor("a");
    quietly([&] { folder("Code/alpaca"); });
    state->retakeListings();
    EXPECT_EQ(state->keptListingCount(), 0u);
    EXPECT_TRUE(watcher.watchedFolders().empty());
    EXPECT_EQ(rowsFor("alp"),
              (Rows{"create:alp|alp|Start a new project with this name", "proj:~/Code/alpaca", "proj:~/Code/alpha"}));
}

// A summon reads every location again away from the keys: a key meanwhile is answered from
// what is kept, out of date or not, and the list takes the fresh listing in when it comes: a
// project's new date (its place in the location's date order) and a folder made meanwhile.
TEST_F(KeptListingsTest, ASummonsRelistingAnswersKeysFromWhatIsKeptUntilItIsRead) {
    FakeBackgroundWork worker;
    makeWatchedState().setBackgroundWork(&worker);
    setModified(path("Code/alpha"), "2024-03-01T00:00:00Z");
    setModified(path("Code/beta"), "2024-02-01T00:00:00Z");
    setModified(code, "2024-01-01T00:00:00Z");
    state->setScope(Scope::root("code"));
    EXPECT_EQ(rowsFor(""), (Rows{"proj:~/Code/alpha", "proj:~/Code/beta"}));

    state->relistLocations();  // nothing changed
    EXPECT_TRUE(state->relistingLocations());
    worker.runAll();
    EXPECT_FALSE(state->relistingLocations());
    EXPECT_EQ(describe(state->cachedItems()), (Rows{"proj:~/Code/alpha", "proj:~/Code/beta"}));

    setModified(path("Code/beta"), "2024-04-01T00:00:00Z");  // a file written inside it
    quietly([&] { folder("Code/alpine", "2024-01-15T00:00:00Z"); });
    watcher.fire(code);
    state->relistLocations();
    const std::string create = "create:alp|alp|Create in Code";
    EXPECT_EQ(rowsFor("alp"), (Rows{create, "proj:~/Code/alpha"}));
    worker.runAll();
    EXPECT_EQ(describe(state->cachedItems()), (Rows{create, "proj:~/Code/alpha", "proj:~/Code/alpine"}));
    EXPECT_EQ(rowsFor(""), (Rows{"proj:~/Code/beta", "proj:~/Code/alpha", "proj:~/Code/alpine"}));

    // Only the dates of a folder whose entries are the same.
    setModified(path("Code/alpha"), "2024-05-01T00:00:00Z");
    state->relistLocations();
    worker.runAll();
    EXPECT_EQ(describe(state->cachedItems()), (Rows{"proj:~/Code/alpha", "proj:~/Code/beta", "proj:~/Code/alpine"}));
}

TEST_F(KeptListingsTest, NothingIsKeptWithoutAWatcherOrForAnUnwatchableFolder) {
    makeState();
    rowsFor("a");
    EXPECT_EQ(state->keptListingCount(), 0u);
    quietly([&] { folder("Code/alpaca"); });
    EXPECT_EQ(rowsFor("alp").size(), 3u);

    watcher.unwatchable.insert(code);
    state->setFolderWatcher(&watcher);
    rowsFor("a");
    EXPECT_EQ(state->keptListingCount(), 0u);
}

TEST_F(KeptListingsTest, AnIconGivenOrTakenReordersTheKeptProjectsAtTheNextKeystroke) {
    folder("Code/alpine");
    setModified(path("Code/alpha"), "2024-03-01T00:00:00Z");
    setModified(path("Code/alpine"), "2024-02-01T00:00:00Z");
    setModified(code, "2024-01-01T00:00:00Z");
    // Alpine's override has a colour and no icon: it is no favourite, and giving it an icon
    // changes no override's key.
    recents.overrides[path("Code/alpine")] = ProjectOverride{.colorID = "red"};
    makeWatchedState();
    const std::string create = "create:alp|alp|Start a new project with this name";
    EXPECT_EQ(rowsFor("alp"), (Rows{create, "proj:~/Code/alpha", "proj:~/Code/alpine"}));

    const IconTarget alpine{IconTarget::Project{project(path("Code/alpine"))}};
    state->setIcon(alpine, "star", "red");
    EXPECT_EQ(rowsFor("alp"), (Rows{create, "proj:~/Code/alpine", "proj:~/Code/alpha"}));
    state->setIcon(alpine, std::nullopt, "red");
    EXPECT_EQ(rowsFor("alp"), (Rows{create, "proj:~/Code/alpha", "proj:~/Code/alpine"}));
}

TEST_F(KeptListingsTest, ASummonListingTheSameProjectsRanksByTheirLatestOpenings) {
    folder("Code/alpine");
    setModified(path("Code/alpha"), "2024-03-01T00:00:00Z");
    setModified(path("Code/alpine"), "2024-02-01T00:00:00Z");
    setModified(code, "2024-01-01T00:00:00Z");
    makeWatchedState();
    const std::string create = "create:alp|alp|Start a new project with this name";
    const Rows newestFirst{create, "proj:~/Code/alpha", "proj:~/Code/alpine"};
    EXPECT_EQ(rowsFor("alp"), newestFirst);
    state->retakeListings();
    EXPECT_EQ(rowsFor("alp"), newestFirst);

    state->recordLaunch(project(path("Code/alpine")));
    state->retakeListings();
    EXPECT_EQ(rowsFor("alp"), (Rows{create, "proj:~/Code/alpine", "proj:~/Code/alpha"}));
}

// The empty query's rows are kept with the known projects: going back to it lists the very same
// rows while nothing changed, and fresh ones after an opening or a folder made meanwhile.
TEST_F(KeptListingsTest, TheEmptyQueryListsItsKeptRowsUntilAnOpeningOrAFolderChangesThem) {
    makeWatchedState();
    const Rows all{"hdr:All projects|", "proj:~/Code/alpha", "proj:~/Code/beta"};
    rowsFor("b");
    EXPECT_EQ(rowsFor(""), all);
    const auto kept = state->sharedCachedItems();
    rowsFor("b");
    EXPECT_EQ(rowsFor(""), all);
    EXPECT_EQ(state->sharedCachedItems(), kept);
    state->retakeListings();
    EXPECT_EQ(rowsFor("b").size(), 2u);
    EXPECT_EQ(rowsFor(""), all);

    state->recordLaunch(project(path("Code/beta")));
    rowsFor("b");
    EXPECT_EQ(rowsFor(""),
              (Rows{"hdr:Recently Opened|", "proj:~/Code/beta", "hdr:All projects|", "proj:~/Code/alpha"}));
    quietly([&] { folder("Code/gamma"); });
    watcher.fire(code);
    rowsFor("b");
    EXPECT_EQ(rowsFor(""), (Rows{"hdr:Recently Opened|", "proj:~/Code/beta", "hdr:All projects|", "proj:~/Code/alpha",
                                 "proj:~/Code/gamma"}));
}

TEST_F(KeptListingsTest, AProjectCreatedOrRenamedByTheStateShowsAtOnce) {
    makeWatchedState();
    rowsFor("a");
    ASSERT_TRUE(state->createProject({.name = "delta", .rootID = "code"}));
    EXPECT_EQ(rowsFor("delt"), (Rows{"create:delt|delt|Start a new project with this name", "proj:~/Code/delta"}));

    const auto beta = state->projectFolderForPath(path("Code/beta"));
    ASSERT_TRUE(beta);
    rowsFor("bet");
    state->renameProject(*beta, "bravo");
    EXPECT_EQ(rowsFor("bravo"), (Rows{"create:bravo|bravo|Start a new project with this name", "proj:~/Code/bravo"}));
}

}  // namespace
}  // namespace stackyard::test
