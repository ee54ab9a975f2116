/*
 * Drives the icon picker model on its own, with a recorder in place of the host that would store
 * the picks. The model holds one icon and colour pair; a pick changes one half and reports both
 * through onSelect, while clearing and finishing have callbacks of their own. Searching narrows
 * the icon list and has no part in the pair.
 */
#include <gtest/gtest.h>

#include "sheets/IconPickerModel.hpp"

namespace stackyard {
namespace {

struct Recorder {
    std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> selected;
    int cleared = 0;
    int done = 0;
    IconPickerModel::Callbacks callbacks() {
        // The lambdas hold this, so a Recorder has to outlive the picker that uses it; the tests
        // declare it first.
        return {.onSelect = [this](const auto& icon, const auto& color) { selected.emplace_back(icon, color); },
                .onClear = [this] { ++cleared; },
                .onDone = [this] { ++done; }};
    }
};

TEST(IconPickerModel, PicksReportTheWholePair) {
    Recorder host;
    IconPickerModel picker(std::nullopt, std::nullopt, IconColorPickerContext::standard, host.callbacks());
    EXPECT_EQ(picker.selection(), (IconColorPickerSelection{std::nullopt, "orange"}));
    EXPECT_TRUE(host.selected.empty());  // the start is not reported
    EXPECT_TRUE(picker.isColorSelected("orange"));
    EXPECT_FALSE(picker.showsFavoritesNote());

    const std::string icon = IconCatalog::icons().at(3).id;
    picker.pickIcon(icon);
    picker.pickColor("teal");
    picker.pickColor("teal");  // the same again is reported again
    using Pair = std::pair<std::optional<std::string>, std::optional<std::string>>;
    EXPECT_EQ(host.selected, (std::vector<Pair>{{icon, "orange"}, {icon, "teal"}, {icon, "teal"}}));
    EXPECT_TRUE(picker.isIconSelected(icon));

    picker.clear();
    EXPECT_EQ(host.cleared, 1);
    EXPECT_EQ(host.selected.size(), 3u);
    // Clearing unsets both halves and does not return to the starting orange. With no colour
    // chosen, the selection colour is the accent.
    EXPECT_EQ(picker.selection(), IconColorPickerSelection{});
    EXPECT_EQ(picker.selectionColor(defaultTokens()), defaultTokens().accent());
    picker.pickColor("red");
    // The icon stays unset after the clear, so the pair goes out with only a colour.
    EXPECT_EQ(host.selected.back(), (Pair{std::nullopt, "red"}));

    picker.exitCommand();
    EXPECT_EQ(host.done, 1);
    // Leaving through the exit command reports done and does not count as another clear.
    EXPECT_EQ(host.cleared, 1);
}

TEST(IconPickerModel, StartsFromTheInitialPair) {
    Recorder host;
    IconPickerModel picker(std::string("star"), std::string("blue"), IconColorPickerContext::projectFavorite,
                           host.callbacks());
    EXPECT_EQ(picker.selection(), (IconColorPickerSelection{"star", "blue"}));
    EXPECT_TRUE(picker.showsFavoritesNote());
    EXPECT_EQ(picker.selectionColor(defaultTokens()), defaultTokens().colorForColorID("blue"));
}

TEST(IconPickerModel, Search) {
    IconPickerModel picker(std::nullopt, std::nullopt, IconColorPickerContext::standard, {});
    const auto all = IconCatalog::icons().size();
    EXPECT_EQ(picker.matchingIcons().size(), all);
    struct Case {
        std::string query;
        bool none;
        bool everything;
    };
    // Blanks and bare punctuation count as no query and keep the whole catalog, while xyzzy
    // matches nothing and folder matches only a part.
    const Case cases[] = {{"xyzzy", true, false}, {"   ", false, true}, {"!?", false, true}, {"folder", false, false}};
    for (const auto& c : cases) {
        picker.setQuery(c.query);
        SCOPED_TRACE(c.query);
        EXPECT_EQ(picker.matchingIcons().empty(), c.none);
        EXPECT_EQ(picker.matchingIcons().size() == all, c.everything);
        EXPECT_EQ(picker.matchCountText(), std::to_string(picker.matchingIcons().size()));
    }
    picker.setQuery("xyzzy");
    EXPECT_EQ(picker.matchCountText(), "0");
    EXPECT_EQ(IconPickerModel::iconAccessibilityLabel("arrow-up-right"), "arrow up right");
    EXPECT_EQ(IconPickerModel::colorAccessibilityLabel("teal"), "teal color");
}

}  // namespace
}  // namespace stackyard
