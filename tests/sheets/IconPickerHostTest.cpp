// The icon picker over the launcher: titles, starting values and what each pick writes to
// config.json and recents.json, over a real launcher state.
#include "sheets/IconPickerHost.hpp"
#include "state/StateFixture.hpp"

namespace stackyard::test {
namespace {

class IconPickerHostTest : public StateTest {
protected:
    // Fills only the folders and the config. Each test calls makeState itself, so it can still add
    // favourites or overrides before the state is built.
    void SetUp() override {
        folder("Web/site");
        folder("Loose");
        // The names try the shortening of titles: each " Projects" is cut, so "A Projects B
        // Projects" becomes "A B", while a name that is nothing but " Projects" stays whole, since
        // cutting it would leave no title.
        config.roots = {location("web", "Web Projects", "~/Web"), location("bare", " Projects", "~/Bare"),
                        location("twice", "A Projects B Projects", "~/Twice")};
        config.apps = {opener("zed", "Zed")};
    }
    ProjectFolder site() { return project(path("Web/site")); }
    // No entry gives nullopt, which differs from an entry with unset fields. The clear test relies
    // on that to tell a removed override from a blanked one.
    std::optional<ProjectOverride> storedOverride(const std::string& absolutePath) const {
        const auto overrides = storedRecents().overrides;
        const auto found = overrides.find(absolutePath);
        if (found == overrides.end()) return std::nullopt;
        return found->second;
    }
    RootConfig storedLocation(const std::string& id) const {
        for (const auto& r : storedConfig().roots)
            if (r.id == id) return r;
        // ADD_FAILURE marks the test as failed without leaving the function, which has to return a
        // value, so a missing id shows up here and not only in the comparisons that follow.
        ADD_FAILURE() << id;
        return {};
    }
};

TEST_F(IconPickerHostTest, Titles) {
    makeState();
    const std::pair<IconTarget, std::string> cases[] = {
        {IconTarget::root("web"), "Web"},
        {IconTarget::root("bare"), " Projects"},
        {IconTarget::root("twice"), "A B"},
        {IconTarget::root("gone"), "location"},
        {IconTarget::project(site()), site().visibleName()},
        {IconTarget::app("zed"), "Zed"},
        {IconTarget::app("gone"), "app"},
    };
    for (const auto& [target, title] : cases) EXPECT_EQ(iconPickerTitle(*state, target), title) << target.key();
}

TEST_F(IconPickerHostTest, StartingValues) {
    favourite(path("Loose"), "star");
    recents.overrides[path("Loose")].colorID = "pink";
    makeState();
    auto elsewhere = site();
    elsewhere.rootID = "removed";  // found again by its path
    struct Case {
        IconTarget target;
        std::optional<std::string> icon;
        std::optional<std::string> color;
        IconColorPickerContext context;
    };
    // A project without an override starts with no icon but with the blue of its location; one
    // with its own override keeps that pair. An application and a location that is gone start with
    // neither.
    const Case cases[] = {
        {IconTarget::root("web"), "folder", "blue", IconColorPickerContext::standard},
        {IconTarget::root("gone"), std::nullopt, std::nullopt, IconColorPickerContext::standard},
        {IconTarget::project(site()), std::nullopt, "blue", IconColorPickerContext::projectFavorite},
        {IconTarget::project(elsewhere), std::nullopt, "blue", IconColorPickerContext::projectFavorite},
        {IconTarget::project(project(path("Loose"))), "star", "pink", IconColorPickerContext::projectFavorite},
        {IconTarget::app("zed"), std::nullopt, std::nullopt, IconColorPickerContext::standard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.key());
        const auto setup = iconPickerHostSetup(*state, c.target);
        EXPECT_EQ(setup.initialIcon, c.icon);
        EXPECT_EQ(setup.initialColor, c.color);
        EXPECT_EQ(setup.context, c.context);
    }
    // Without any colour the card starts in orange.
    EXPECT_EQ(makeHostedIconPicker(*state, IconTarget::root("gone"))->selection().color, "orange");
}

TEST_F(IconPickerHostTest, AProjectPickIsStoredAtOnceWithItsLocationsColourAndClearRemovesIt) {
    makeState();
    const auto target = IconTarget::project(site());
    state->setOverlay(Overlay{Overlay::IconPicker{target}});
    auto picker = makeHostedIconPicker(*state, target);
    picker->pickIcon("star");
    // Only an icon was picked, but a pick reports the whole pair, so the blue taken from the
    // location is stored too.
    EXPECT_EQ(storedOverride(path("Web/site")), (ProjectOverride{.icon = "star", .colorID = "blue"}));
    EXPECT_TRUE(state->overlay());  // the card stays
    picker->clear();
    EXPECT_EQ(storedOverride(path("Web/site")), std::nullopt);
    picker->done();
    EXPECT_EQ(state->overlay(), std::nullopt);
}

TEST_F(IconPickerHostTest, AProjectWithoutAnyColourIsStoredInOrange) {
    folder("Outside");
    makeState();
    auto outside = project(path("Outside"));
    // With no location id and a path outside the three locations, there is no colour to take over;
    // the model's starting orange goes out with the first pick.
    outside.rootID.reset();
    auto picker = makeHostedIconPicker(*state, IconTarget::project(outside));
    picker->pickIcon("star");
    EXPECT_EQ(storedOverride(path("Outside")), (ProjectOverride{.icon = "star", .colorID = "orange"}));
}

TEST_F(IconPickerHostTest, ClearingALocationGivesItTheNewLocationDefaults) {
    makeState();
    auto picker = makeHostedIconPicker(*state, IconTarget::root("web"));
    picker->pickIcon("star");
    picker->pickColor("green");
    EXPECT_EQ(storedLocation("web").icon, "star");
    EXPECT_EQ(storedLocation("web").colorID, "green");
    // Clear keeps the location and writes folder and orange, where a project loses its override;
    // the earlier blue does not come back.
    picker->clear();
    EXPECT_EQ(storedLocation("web").icon, "folder");
    EXPECT_EQ(storedLocation("web").colorID, "orange");
}

TEST_F(IconPickerHostTest, AnApplicationTargetStoresNothing) {
    makeState();
    // Runs after makeState, so configWritten answers for the picker's calls alone.
    forgetConfigFile();
    auto picker = makeHostedIconPicker(*state, IconTarget::app("zed"));
    picker->pickIcon("star");
    picker->clear();
    EXPECT_FALSE(configWritten());
    EXPECT_TRUE(storedRecents().overrides.empty());
}

}  // namespace
}  // namespace stackyard::test
