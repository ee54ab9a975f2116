#include <gtest/gtest.h>

#include "shell/LaunchMessagePresenter.hpp"
#include "state/StateFixture.hpp"

namespace stackyard::test {
namespace {

using MessageKind = LaunchMessage::Kind;

AppVersion v(const char* text) { return *AppVersion::parse(text); }

class LaunchMessagePresenterTest : public StateTest {
protected:
    std::vector<ReleaseNote> notes{{.version = v("1.2"), .title = "", .announcement = "Twelve"}};
    int notesLoaded = 0;

    LaunchMessagePresenter presenter(std::optional<AppVersion> running = v("1.2")) {
        return LaunchMessagePresenter(*state, std::move(running), [this](const AppVersion&) {
            ++notesLoaded;
            return notes;
        });
    }
    // An onboarded person who last ran 1.1 and saw the current tour.
    void onboardedAt(const char* last) {
        config.hasOnboarded = true;
        config.tourSeenVersion = 2;
        config.lastLaunchedVersion = last;
        makeState();
    }
};

TEST_F(LaunchMessagePresenterTest, APlainLaunchShowsWhatsNewAndRecordsTheVersion) {
    onboardedAt("1.1");
    auto launch = presenter();
    const auto shown = launch.atLaunch(false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, LaunchMessage::whatsNew({v("1.2")}));
    EXPECT_EQ(storedConfig().lastLaunchedVersion, "1.2");
    EXPECT_TRUE(launch.schedule().settled());
    EXPECT_EQ(launch.atSummon(), std::nullopt);  // shown once per launch
    EXPECT_EQ(launch.atLaunch(false), std::nullopt);
}

TEST_F(LaunchMessagePresenterTest, AQuietLaunchWaitsForTheFirstSummon) {
    onboardedAt("1.1");
    auto launch = presenter();
    forgetConfigFile();
    EXPECT_EQ(launch.atLaunch(true), std::nullopt);
    EXPECT_TRUE(launch.schedule().awaitingSummon());
    EXPECT_FALSE(configWritten());  // the version is not recorded yet

    const auto shown = launch.atSummon();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, MessageKind::whatsNew);
    EXPECT_EQ(storedConfig().lastLaunchedVersion, "1.2");
    EXPECT_EQ(launch.atSummon(), std::nullopt);
}

TEST_F(LaunchMessagePresenterTest, TheSummonDecidesAgain) {
    onboardedAt("1.1");
    auto launch = presenter();
    EXPECT_EQ(launch.atLaunch(true), std::nullopt);
    // Meanwhile the message stopped being due (another start recorded this version).
    state->editConfig([](auto& c) { c.lastLaunchedVersion = "1.2"; });
    EXPECT_EQ(launch.atSummon(), std::nullopt);
    EXPECT_TRUE(launch.schedule().settled());
}

TEST_F(LaunchMessagePresenterTest, OnboardingIsNotHeldBackAtLogin) {
    makeState();  // not onboarded
    auto launch = presenter();
    EXPECT_EQ(launch.atLaunch(true), LaunchMessage::onboarding());
    EXPECT_EQ(storedConfig().lastLaunchedVersion, "1.2");
    EXPECT_EQ(storedConfig().tourSeenVersion, std::nullopt);  // the tour itself records it
}

// A command that started the app in the background must not greet anyone: the tour waits
// until the person starts Stackyard, with a version or without one.
TEST_F(LaunchMessagePresenterTest, AStartByACommandHoldsTheFirstRunTourForTheFirstSummon) {
    makeState();  // not onboarded
    for (const auto& running : {std::optional<AppVersion>(v("1.2")), std::optional<AppVersion>()}) {
        auto launch = presenter(running);
        EXPECT_EQ(launch.atLaunch(true, true), std::nullopt);
        EXPECT_TRUE(launch.schedule().awaitingSummon());
        EXPECT_EQ(launch.atSummon(), LaunchMessage::onboarding());
        EXPECT_EQ(launch.atSummon(), std::nullopt);
    }
}

TEST_F(LaunchMessagePresenterTest, AFirstRecordedLaunchMarksTheTourSeen) {
    config.hasOnboarded = true;
    makeState();
    auto launch = presenter();
    EXPECT_EQ(launch.atLaunch(false), std::nullopt);
    EXPECT_EQ(storedConfig().lastLaunchedVersion, "1.2");
    EXPECT_EQ(storedConfig().tourSeenVersion, 2);
    // The next launch of the same version: nothing.
    auto next = presenter();
    EXPECT_EQ(next.atLaunch(false), std::nullopt);
}

TEST_F(LaunchMessagePresenterTest, ABuildWithoutAVersionOnlyOnboards) {
    makeState();
    auto unknown = presenter(std::nullopt);
    EXPECT_EQ(unknown.atLaunch(true), LaunchMessage::onboarding());
    EXPECT_EQ(notesLoaded, 0);
    EXPECT_FALSE(unknown.schedule().settled());
    state->editConfig([](auto& c) { c.hasOnboarded = true; });
    EXPECT_EQ(presenter(std::nullopt).atLaunch(false), std::nullopt);
    EXPECT_EQ(unknown.atSummon(), std::nullopt);
}

}  // namespace
}  // namespace stackyard::test
