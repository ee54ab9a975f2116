// The pages' texts that follow the configuration: open-key slots, the demonstrations'
// location, the usual-app detail line and the key card's note.
#include <gtest/gtest.h>

#include "tour/TourPageText.hpp"

namespace stackyard {
namespace {

ConnectiveApp pageApp(const std::string& id) {
    // The title differs from the id while the compact title equals it: pageApp("zed") is titled
    // "zed app", so an expected text with a bare "zed" shows that the title was not used.
    return ConnectiveApp{.id = id, .title = id + " app", .compactTitle = id, .badge = "", .launch = LaunchKind::app()};
}

TEST(TourPageText, KeySlotsFollowTheKeymapInFixedOrderAndSkipUnknownApps) {
    // Of the four bindings two fill a slot: plain Return gives "code" at slot 0 and Shift gives
    // "term" at slot 4. "cmd+opt+return" fills none, though "code" is configured.
    const Keymap keymap{
        {"return", "code"}, {"shift+return", "term"}, {"cmd+return", "gone"}, {"cmd+opt+return", "code"}};
    const auto slots = tourKeySlots(keymap, {pageApp("code"), pageApp("term")});
    // Stops on a wrong size, since the checks below index up to 4.
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[0].combo, KeyCombo::none());
    EXPECT_EQ(slots[0].app->id, "code");
    EXPECT_FALSE(slots[1].app);  // bound to an application that is not configured
    EXPECT_FALSE(slots[2].app);
    EXPECT_FALSE(slots[3].app);
    EXPECT_EQ(slots[4].combo, KeyCombo::shift());
    EXPECT_EQ(slots[4].app->id, "term");
}

TEST(TourPageText, DemoLocationName) {
    const auto root = [](const std::string& name) { return RootConfig{.id = "x", .name = name, .rootDir = "~/x"}; };
    struct Case {
        std::optional<RootConfig> created;
        std::vector<RootConfig> roots;
        std::string expected;
    };
    // A created root wins over the list. " Projects" is cut together with its leading space
    // wherever it stands, so "A Projects B Projects" becomes "A B"; "Projects" has no such space,
    // and " Projects" stays whole, as cutting it would leave nothing.
    const std::vector<Case> cases{
        {std::nullopt, {}, "Stackyard"},
        {std::nullopt, {root("Client Projects")}, "Client"},
        {std::nullopt, {root("Projects")}, "Projects"},
        {std::nullopt, {root(" Projects")}, " Projects"},
        {root("Work"), {root("Client Projects")}, "Work"},
        {root("A Projects B Projects"), {}, "A B"},
    };
    for (const auto& c : cases) EXPECT_EQ(tourDemoLocationName(c.created, c.roots), c.expected);
}

TEST(TourPageText, ReturnAppDetailNamesTodaysAppOnlyAfterTheFirstRun) {
    EXPECT_EQ(tourReturnAppDetail(TourMode::firstRun(), pageApp("zed"), false).spoken,
              "Pick the app you use most. These are the ones on this computer.");
    EXPECT_EQ(tourReturnAppDetail(TourMode::replay(), pageApp("zed"), true).spoken,
              "The Return key opens zed today. Keep it, or pick another app on this computer.");
    EXPECT_EQ(tourReturnAppDetail(TourMode::updated(1), std::nullopt, true).spoken,
              "No code editors found on this computer, so the Return key opens projects in the file manager. Add any "
              "app now or later.");
}

TEST(TourPageText, KeyCardNote) {
    // The substr lengths equal those of the expected literals, 27 characters here, so a changed
    // literal needs its count changed too.
    EXPECT_EQ(tourKeyCardNote(TourMode::firstRun(), 1).substr(0, 27), "Ctrl Alt Super Shift stay f");
    EXPECT_EQ(tourKeyCardNote(TourMode::firstRun(), 2).substr(0, 20), "The other keys keep ");
    EXPECT_EQ(tourKeyCardNote(TourMode::replay(), 0).substr(0, 27), "The other keys stay as they");
}

}  // namespace
}  // namespace stackyard
