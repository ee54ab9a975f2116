// Which screen a window goes to and where, in the toolkit's top-left coordinates.
#include <gtest/gtest.h>

#include "shell/WindowPlacement.hpp"

namespace stackyard {
namespace {

using namespace WindowPlacement;

// A 1440 × 900 laptop with a 28-pixel top bar, and a 1920 × 1080 screen to its right.
const Display laptop{.frame = {0, 0, 1440, 900}, .visibleFrame = {0, 28, 1440, 872}};
const Display external{.frame = {1440, 0, 1920, 1080}, .visibleFrame = {1440, 0, 1920, 1040}};

TEST(WindowPlacement, BestDisplayIsTheOneHoldingMostOfTheAnchor) {
    const std::vector<Display> two = {laptop, external};
    struct Case {
        Rect anchor;
        std::optional<std::size_t> best;
    };
    const Case cases[] = {
        {{1140, 100, 1000, 400}, 1},  // 30 % on the laptop, 70 % on the external screen
        {{940, 100, 1000, 400}, 0},   // 50 % each: the one listed first
        {{1340, 100, 200, 400}, 0},   // equal halves again
        {{5000, 5000, 100, 100}, std::nullopt},
        {{1440, 100, 0, 0}, std::nullopt},  // an empty anchor overlaps nothing
    };
    for (const Case& c : cases) EXPECT_EQ(bestDisplay(two, c.anchor), c.best) << c.anchor.x;
}

TEST(WindowPlacement, TargetIsTheAnchorsThenThePointersThenThePrimaryDisplay) {
    struct Case {
        Screens screens;
        std::optional<Rect> anchor;
        std::optional<std::size_t> target;
    };
    const Case cases[] = {
        {{{laptop, external}, 0, Point{2000, 500}}, Rect{100, 100, 400, 300}, 0},
        {{{laptop, external}, 0, Point{2000, 500}}, Rect{9000, 0, 10, 10}, 1},  // touching nothing: the pointer
        {{{laptop, external}, 0, Point{2000, 500}}, std::nullopt, 1},
        {{{laptop, external}, 1, Point{100, 100}}, std::nullopt, 0},
        {{{laptop, external}, 1, Point{1440, 950}}, std::nullopt, 1},   // below the laptop, on the external
        {{{laptop, external}, 1, Point{9000, 9000}}, std::nullopt, 1},  // pointer nowhere: the primary
        {{{laptop, external}, std::nullopt, std::nullopt}, std::nullopt, 0},
        {{{}, std::nullopt, Point{0, 0}}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(targetDisplay(c.screens, c.anchor), c.target);
}

TEST(WindowPlacement, CentredFramesFloorTheirOriginAndAlignWhatDoesNotFit) {
    const Rect visible{0, 28, 1440, 872};
    EXPECT_EQ(centeredFrame({801, 400}, visible), (Rect{319, 264, 801, 400}));   // 319.5 floored
    EXPECT_EQ(centeredFrame({800, 1000}, visible), (Rect{320, 28, 800, 1000}));  // taller: top edge
    EXPECT_EQ(centeredFrame({2000, 1000}, visible), (Rect{0, 28, 2000, 1000}));  // larger: top left
}

TEST(WindowPlacement, TheSummonedPanelComesUpAboveTheMiddleOfThePointersScreen) {
    const Screens one{{laptop}, 0, Point{700, 400}};
    EXPECT_EQ(summonFrame(one, {720, 560}), (Rect{360, 28 + 0.38 * (872 - 560), 720, 560}));
    // Too narrow (never laid out yet): its designed size.
    EXPECT_EQ(summonFrame(one, {50, 50}), (Rect{360, 28 + 0.38 * (872 - 560), 720, 560}));

    const Screens two{{laptop, external}, 0, Point{2500, 300}};
    const auto onSecond = summonFrame(two, {720, 560});
    ASSERT_TRUE(onSecond);
    EXPECT_EQ(onSecond->x, 1440 + 960 - 360);
    EXPECT_DOUBLE_EQ(onSecond->y, 0.38 * (1040 - 560));
    // 62 % of the free height lies below it.
    EXPECT_DOUBLE_EQ(1040 - onSecond->bottom(), 0.62 * (1040 - 560));

    // Taller than the screen: it starts above the visible frame, unsnapped.
    const auto tall = summonFrame(one, {720, 1000});
    EXPECT_DOUBLE_EQ(tall->y, 28 + 0.38 * (872 - 1000.0));
    EXPECT_FALSE(summonFrame({{}, std::nullopt, Point{0, 0}}, {720, 560}));
}

TEST(WindowPlacement, AVisibleWindowOnTheTargetStaysAndOneElsewhereIsCentred) {
    const Screens two{{laptop, external}, 0, Point{100, 100}};
    const Rect offCentre{10, 40, 600, 400};
    EXPECT_FALSE(placedFrame(two, offCentre, true, std::nullopt));
    EXPECT_EQ(placedFrame(two, offCentre, false, std::nullopt), (Rect{420, 264, 600, 400}));
    const Rect onExternal{2000, 100, 600, 400};
    EXPECT_EQ(placedFrame(two, onExternal, true, std::nullopt), (Rect{420, 264, 600, 400}));
    // The anchor's display wins over the pointer's.
    EXPECT_EQ(placedFrame(two, offCentre, true, Rect{2000, 100, 300, 300}), (Rect{2100, 320, 600, 400}));
}

TEST(WindowPlacement, TheAnchorIsTheShownWindowTheRequestCameFrom) {
    const Rect settings{2000, 100, 720, 640}, panel{300, 200, 720, 560};
    EXPECT_EQ(placementAnchor(PlacementSource::settings, settings, panel), settings);
    EXPECT_EQ(placementAnchor(PlacementSource::launcher, settings, panel), panel);
    for (const auto source : {PlacementSource::menu, PlacementSource::launch})
        EXPECT_EQ(placementAnchor(source, settings, panel), std::nullopt);
    // A hidden settings window anchors nothing, not even through the panel.
    EXPECT_EQ(placementAnchor(PlacementSource::settings, std::nullopt, panel), std::nullopt);
    EXPECT_EQ(placementAnchor(PlacementSource::launcher, settings, std::nullopt), std::nullopt);
}

TEST(WindowPlacement, AWindowLeftOnAScreenThatWentAwayMovesToThePrimary) {
    const Screens laptopOnly{{laptop}, 0, Point{100, 100}};
    EXPECT_EQ(frameAfterScreensChanged(laptopOnly, {2000, 100, 720, 560}), (Rect{360, 184, 720, 560}));
    EXPECT_FALSE(frameAfterScreensChanged(laptopOnly, {100, 100, 720, 560}));
    EXPECT_FALSE(frameAfterScreensChanged({{}, std::nullopt, std::nullopt}, {2000, 100, 720, 560}));
}

TEST(WindowPlacement, ARememberedPinnedFrameIsRestoredOnlyOntoAScreenThatExists) {
    const Screens two{{laptop, external}, 0, Point{100, 100}};
    const Screens laptopOnly{{laptop}, 0, Point{100, 100}};
    const Rect onExternal{2000, 100, 720, 560};
    EXPECT_EQ(restorableFrame(two, onExternal), onExternal);
    EXPECT_FALSE(restorableFrame(laptopOnly, onExternal));
    EXPECT_FALSE(restorableFrame(laptopOnly, {1200, 100, 720, 560}));  // mostly off the laptop
    EXPECT_FALSE(restorableFrame(two, {0, 0, 0, 0}));                  // nothing remembered
}

}  // namespace
}  // namespace stackyard
