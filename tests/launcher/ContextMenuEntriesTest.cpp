/*
 * Tests what the launcher's context menus contain, what choosing an entry does, and where the
 * cards are placed. Entries are built as data from the state and a target; a chosen entry is
 * handed back together with the state, and its effects are read from the state or from the fakes
 * behind it. The state tests finish their config before they call makeState. The placement tests
 * need no state: they turn a point, a panel size and card sizes into rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StateFixture.hpp"
#include "launcher/ContextMenuEntries.hpp"

using namespace stackyard;
using namespace stackyard::test;

namespace {

std::vector<std::string> ids(const std::vector<MenuEntry>& entries) {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& entry : entries) out.push_back(entry.id);
    return out;
}

// Returns a reference into the given list, so it is valid only as long as that list; with a list
// made inside a call, that is until the end of the statement. A missing ID fails the test but
// still yields an empty entry, which lets the remaining checks run.
const MenuEntry& entry(const std::vector<MenuEntry>& entries, const std::string& id) {
    for (const auto& e : entries)
        if (e.id == id) return e;
    ADD_FAILURE() << "no entry " << id;
    static const MenuEntry none;
    return none;
}

class ContextMenuTest : public StateTest {
protected:
    void SetUp() override {
        folder("Code/site");
        folder("Code/repo/.git");
        folder("Loose");
        config.roots = {location("code", "Code Projects", "~/Code")};
        config.individualFolders = {IndividualFolderConfig{.id = "loose", .path = "~/Loose"}};
        // The file manager as an older configuration stored it.
        config.apps = {opener("finder", "Finder"), opener("zed", "Zed"), opener("cursor", "Cursor"),
                       opener("vim", "Vim")};
        // Finder holds plain Return, Zed two keys and Vim none, so the menus meet a primary, a
        // repeated and an unbound application.
        config.keymap = {
            {"return", "finder"}, {"cmd+return", "zed"}, {"shift+return", "zed"}, {"opt+return", "cursor"}};
    }
};

}  // namespace

TEST_F(ContextMenuTest, ProjectMenuForLocationFolderIndividualFolderAndRepository) {
    makeState();
    EXPECT_EQ(ids(projectMenuEntries(*state, project(path("Code/site")))),
              (std::vector<std::string>{"open-primary", "openwith", "sep-1", "details", "browse", "copy", "reveal",
                                        "sep-2", "icon", "rename", "git", "sep-3", "trash"}));
    // An individual folder differs from a folder inside a location by one entry: it can be removed
    // from the launcher, which is offered just before the trash.
    EXPECT_EQ(ids(projectMenuEntries(*state, project(path("Loose")))),
              (std::vector<std::string>{"open-primary", "openwith", "sep-1", "details", "browse", "copy", "reveal",
                                        "sep-2", "icon", "rename", "git", "sep-3", "remove-individual", "trash"}));
    // A repository has no "Initialize git".
    const auto repo = projectMenuEntries(*state, project(path("Code/repo")));
    EXPECT_EQ(std::count_if(repo.begin(), repo.end(), [](const MenuEntry& e) { return e.id == "git"; }), 0);

    const auto entries = projectMenuEntries(*state, project(path("Code/site")));
    // Refers into entries, which is why that list has a name and outlives the checks.
    const MenuEntry& primary = entries.front();
    // The opener is stored with the title Finder. The entry names the file manager instead, while
    // its badge still carries the stored ID.
    EXPECT_EQ(primary.title, "Open in File Manager");
    EXPECT_TRUE(primary.prominent);
    EXPECT_EQ(primary.badge->id, "finder");
    EXPECT_EQ(entry(entries, "openwith").kind, MenuEntry::Kind::openWithFlyout);
    EXPECT_TRUE(entry(entries, "trash").destructive);
    EXPECT_EQ(entry(entries, "reveal").title, "Show in File Manager");
}

TEST_F(ContextMenuTest, WithoutAReturnApplicationTheMenuStartsWithOpenWith) {
    config.keymap.erase("return");
    makeState();
    EXPECT_EQ(projectMenuEntries(*state, project(path("Code/site"))).front().id, "openwith");
}

TEST_F(ContextMenuTest, OpenWithListsModifiedKeysThenUnboundAppsThenOther) {
    fakes.workspace.bundles["com.example.cursor"] = "/apps/cursor.desktop";
    makeState();
    const auto site = project(path("Code/site"));
    const auto entries = openWithEntries(*state, site);
    // Zed holds two keys and gets two rows, told apart by position.
    std::vector<std::string> rows;
    rows.reserve(entries.size());
    for (const auto& e : entries) rows.push_back(e.id + "|" + e.title + "|" + e.chip.value_or("-"));
    // Rows with a key come in the order Ctrl, Alt, Shift and not in that of the configured apps,
    // and the application on plain Return has no row. The number in an ID is the row's position,
    // which keeps ow-0-zed and ow-2-zed distinct. A dash marks a row without a key.
    EXPECT_EQ(rows, (std::vector<std::string>{"ow-0-zed|zed app|Ctrl+↵", "ow-1-cursor|cursor app|Alt+↵",
                                              "ow-2-zed|zed app|Shift+↵", "ow-3-vim|vim app|-", "sep-other||-",
                                              "ow-other|Other application…|-"}));

    // Row 1 is Cursor, whose bundle was registered above so that there is an application to
    // launch.
    chooseMenuEntry(*state, entries[1]);
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0].items, std::vector<std::string>{path("Code/site")});
}

TEST_F(ContextMenuTest, LocationMenuAndItsActions) {
    config.roots[0].colorID = "plum";
    makeState();
    const RootConfig code = state->config().roots[0];
    auto entries = locationMenuEntries(*state, code);
    EXPECT_EQ(ids(entries), (std::vector<std::string>{"new", "finder", "browse", "sep-1", "icon", "keys", "edit",
                                                      "sep-2", "remove"}));
    EXPECT_EQ(entry(entries, "icon").trailingDotColorID, "plum");
    EXPECT_TRUE(entry(entries, "remove").destructive);

    // Choosing closes the menu first; an entry that opens a sheet replaces it.
    state->setOverlay(Overlay{Overlay::ContextMenu{MenuTarget::root("code"), {}}});
    chooseMenuEntry(*state, entry(entries, "keys"));
    EXPECT_EQ(state->overlay(), Overlay{Overlay::EditRootOpenKeys{"code"}});

    state->setOverlay(Overlay{Overlay::ContextMenu{MenuTarget::root("code"), {}}});
    chooseMenuEntry(*state, entry(entries, "browse"));
    EXPECT_EQ(state->overlay(), std::nullopt);
    EXPECT_EQ(state->scope(), Scope::root("code"));
    // The scope has changed, so the selection is expected on the first item of the new list that
    // can be selected.
    EXPECT_EQ(state->selectionID(), state->firstSelectableItemID());

    chooseMenuEntry(*state, entry(entries, "finder"));
    ASSERT_FALSE(fakes.workspace.launches.empty());
    EXPECT_EQ(fakes.workspace.launches.back(),
              (FakeWorkspace::Launch{FakeWorkspace::Call::reveal, "", {path("Code")}}));

    // A target whose location is not in the config gives an empty menu instead of an error. The
    // nine entries of the known location match the list checked above.
    EXPECT_TRUE(designedMenuEntries(*state, MenuTarget::root("gone")).empty());
    EXPECT_EQ(designedMenuEntries(*state, MenuTarget::root("code")).size(), 9u);
}

TEST_F(ContextMenuTest, CopyPathPutsTheShownPathOnTheClipboard) {
    makeState();
    const auto site = project(path("Code/site"));
    chooseMenuEntry(*state, entry(projectMenuEntries(*state, site), "copy"));
    EXPECT_EQ(fakes.clipboard.text, site.path);
    // Without this difference the clipboard check could not tell which of the two paths was
    // copied.
    EXPECT_NE(site.path, site.absolutePath);
    EXPECT_EQ(toast(), "ok:Path copied");
}

TEST(ContextMenuPlacement, TheCardsStayInsideThePanelWithEveryEntryReachable) {
    // A case that leaves out both flyout fields describes a menu without a flyout, and the loop
    // then expects none to be placed.
    struct Case {
        const char* what;
        MenuPoint point;
        double width, height, scale;
        SizeF card;
        RectF placed;
        std::optional<SizeF> flyout = std::nullopt;
        std::optional<RectF> flyoutPlaced = std::nullopt;
    };
    // At scale 1 a menu reserves 456 by 360, more than a small card needs. From x = 500 the
    // reserve passes 800, so x becomes 332; from 344 it ends exactly at 800 and the card stays. At
    // 1.6 the reserve is 729.6 by 576, which gives 800 − 729.6 − 12 = 58.4 and 600 − 576 − 12 =
    // 12. A card taller than the reserve counts with its own height: 600 − 420 − 12 = 168. No
    // position drops below 12, and a card too tall for a panel of 300 shrinks to 300 − 24 = 276.
    const std::vector<Case> cases{
        {"fits", {100, 80}, 800, 600, 1.0, {232, 300}, {100, 80, 232, 300}},
        {"right edge: 800 − 456 − 12", {500, 80}, 800, 600, 1.0, {232, 300}, {332, 80, 232, 300}},
        {"bottom edge: 600 − 360 − 12", {100, 400}, 800, 600, 1.0, {232, 300}, {100, 228, 232, 300}},
        {"both, scaled; never above the top margin", {700, 550}, 800, 600, 1.6, {371, 400}, {58.4, 12, 371, 400}},
        {"exactly fitting stays", {344, 228}, 800, 600, 1.0, {232, 300}, {344, 228, 232, 300}},
        {"a tall card that fits stays", {100, 100}, 800, 600, 1.0, {232, 420}, {100, 100, 232, 420}},
        {"a tall card moves up by its own height", {100, 400}, 800, 600, 1.0, {232, 420}, {100, 168, 232, 420}},
        {"a short card moves as if it were 360", {100, 400}, 800, 600, 1.0, {232, 300}, {100, 228, 232, 300}},
        {"a card taller than the panel is shown as high as the margins allow (its rows scroll)",
         {300, 100},
         400,
         300,
         1.0,
         {232, 300},
         {12, 12, 232, 276}},
        {"the flyout beside the card, its top with the card's",
         {100, 80},
         800,
         600,
         1.0,
         {232, 300},
         {100, 80, 232, 300},
         SizeF{210, 200},
         RectF{338, 80, 210, 200}},
        {"no room beside the card at 1.6: the flyout lies over the card's end, inside the panel",
         {200, 100},
         720,
         560,
         1.6,
         {371, 587},
         {12, 12, 371, 536},
         SizeF{336, 250},
         RectF{372, 12, 336, 250}},
        {"a flyout taller than the room below the card's top moves up",
         {100, 400},
         800,
         600,
         1.0,
         {232, 300},
         {100, 228, 232, 300},
         SizeF{210, 400},
         RectF{338, 188, 210, 400}},
    };
    // Values such as 58.4 have no exact binary form, so rectangles are compared with a small
    // tolerance instead of by equality.
    const auto near = [](const RectF& a, const RectF& b) {
        return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9 && std::abs(a.width - b.width) < 1e-9 &&
               std::abs(a.height - b.height) < 1e-9;
    };
    for (const auto& c : cases) {
        const ContextMenuLayout placed = placeContextMenu(c.point, c.width, c.height, c.scale, c.card, c.flyout);
        EXPECT_TRUE(near(placed.card, c.placed))
            << c.what << ": " << placed.card.x << "," << placed.card.y << " " << placed.card.height;
        // Ends the test before the flyout is dereferenced if one is expected and none was placed.
        ASSERT_EQ(placed.flyout.has_value(), c.flyoutPlaced.has_value()) << c.what;
        // A flyout starts 6 beyond the card: 100 + 232 + 6 = 338. In the panel of 720 there is no
        // room for that, so it ends at the margin, 720 − 336 − 12 = 372. The one 400 high cannot
        // start at the card's 228 and moves up to 600 − 400 − 12 = 188.
        if (c.flyoutPlaced) {
            EXPECT_TRUE(near(*placed.flyout, *c.flyoutPlaced))
                << c.what << ": " << placed.flyout->x << "," << placed.flyout->y;
        }
    }
}

// The scope menu hangs from its control: a short one stays under it at 1.6 as at 1.0 (a context
// menu would move up to keep room for a larger one), a tall one moves up only as far as it must.
TEST(ContextMenuPlacement, AControlsMenuMovesOnlyAsFarAsItsOwnCardsNeed) {
    // The card ends at 150 + 220 = 370 and the flyout at 150 + 300 = 450, both above the panel's
    // lower margin at 548, so neither moves. The flyout starts at 20 + 240 + 6 = 266.
    const ContextMenuLayout shortMenu = placeControlMenu({20, 150}, 720, 560, {240, 220}, SizeF{216, 300});
    EXPECT_DOUBLE_EQ(shortMenu.card.y, 150);
    EXPECT_DOUBLE_EQ(shortMenu.card.x, 20);
    ASSERT_TRUE(shortMenu.flyout);
    EXPECT_DOUBLE_EQ(shortMenu.flyout->x, 266);
    EXPECT_DOUBLE_EQ(shortMenu.flyout->y, 150);

    // 150 + 480 passes the panel's bottom edge, so the card moves up to 560 − 480 − 12 = 68.
    const ContextMenuLayout tallMenu = placeControlMenu({20, 150}, 720, 560, {240, 480});
    EXPECT_DOUBLE_EQ(tallMenu.card.y, 68);
    // No position holds a card of 900 in a panel of 440, so it starts at the margin and its height
    // is cut to 440 − 24 = 416.
    const ContextMenuLayout tallerThanThePanel = placeControlMenu({20, 150}, 600, 440, {384, 900});
    EXPECT_DOUBLE_EQ(tallerThanThePanel.card.y, 12);
    EXPECT_DOUBLE_EQ(tallerThanThePanel.card.height, 416);
}
