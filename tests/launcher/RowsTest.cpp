// Which content the list pane shows, and the texts of its rows, over a real state.
#include "core/Paths.hpp"
#include "launcher/LauncherRows.hpp"
#include "launcher/ListContent.hpp"
#include "launcher/ListRowTexts.hpp"
#include "launcher/OpeningModel.hpp"
#include "launcher/ProjectRowModel.hpp"
#include "launcher/RelativeTimeFormatter.hpp"
#include "launcher/RowAccessibility.hpp"
#include "state/StateFixture.hpp"

namespace stackyard::test {
namespace {

using Kind = ListContentKind;

// Tests of the choice between the list and the cards that replace it. choose() passes its own
// answer to "can this folder be read?", so a case can make a location unreadable without touching
// the disk.
class ListContentTest : public StateTest {
protected:
    // The probe ignores the path it is given and answers the same for every folder.
    Kind choose(bool readable = true) {
        return ListContent::choose(*state, [readable](const std::string&) { return readable; }).kind;
    }
};

TEST_F(ListContentTest, FirstMatchWins) {
    folder("Code/alpha");
    config.roots = {location("code", "Code", "~/Code")};
    makeState();
    state->rebuildItems(true);
    // `arrange` changes the state for the case; `readable` is the answer given to the access
    // probe.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool readable;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {"all scope, items", [] {}, true, Kind::list},
        {"location scope", [&] { state->setScope(Scope::root("code")); }, true, Kind::list},
        {"unreadable location, even with favorites and a query",
         [&] {
             // Favorites only with a query that matches nothing would by itself give noFavorites,
             // as the next case shows. Here grantAccess must still win, because access is checked
             // first.
             state->setScope(Scope::root("code"));
             state->setFavoritesOnly(true);
             state->setQuery("zzz");
         },
         false, Kind::grantAccess},
        {"favorites only, nothing listed",
         [&] {
             state->setFavoritesOnly(true);
             state->setQuery("zzz");
         },
         true, Kind::noFavorites},
        {"scope of a removed location is no access card", [&] { state->setScope(Scope::root("gone")); }, false,
         Kind::list},
    };
    for (const auto& c : cases) {
        // Both calls bring the shared state back to the same start, so that the scope, query or
        // favorites filter of one case doesn't decide the next.
        state->resetLauncherState();
        state->setFavoritesOnly(false);
        c.arrange();
        // The last case answers "unreadable" for a scope whose id matches no location. With no
        // folder to ask access for, the choice falls through to the list.
        EXPECT_EQ(choose(c.readable), c.kind) << c.name;
    }
}

TEST_F(ListContentTest, EmptyStatesWithoutLocations) {
    makeState();
    state->rebuildItems(true);
    EXPECT_EQ(choose(), Kind::addLocationPrompt);
    // With no locations both empty states would fit; the favorites filter takes precedence over
    // the prompt to add a location.
    state->setFavoritesOnly(true);
    EXPECT_EQ(choose(), Kind::noFavorites);
}

TEST_F(ListContentTest, FirstRunHintUntilAWordIsTyped) {
    // The location exists but holds no project, which is what brings up the hint.
    folder("Code");
    config.roots = {location("code", "Code", "~/Code")};
    makeState();
    state->rebuildItems(true);
    EXPECT_EQ(choose(), Kind::firstRunHint);
    // Blanks and punctuation alone hold no word to search for, so the hint stays; a single letter
    // ends it.
    state->setQuery(" -!");
    EXPECT_EQ(choose(), Kind::firstRunHint);
    state->setQuery("x");
    EXPECT_EQ(choose(), Kind::list);
    state->setQuery("");
    // The query is empty again, yet the hint doesn't return: it belongs to the All scope, and an
    // empty location shows its list.
    state->setScope(Scope::root("code"));
    EXPECT_EQ(choose(), Kind::list);
}

TEST_F(ListContentTest, ReadsTheLocationFolderItself) {
    folder("Code");
    // ~/Missing is never created, so reading it fails on the real disk. This test passes no probe
    // and so covers the default check.
    config.roots = {location("code", "Code", "~/Code"), location("gone", "Gone", "~/Missing")};
    makeState();
    state->setScope(Scope::root("code"));
    EXPECT_EQ(ListContent::choose(*state).kind, Kind::list);
    state->setScope(Scope::root("gone"));
    const auto content = ListContent::choose(*state);
    EXPECT_EQ(content.kind, Kind::grantAccess);
    // The card needs to know which folder it asks for, so the location comes along with the kind.
    // The title names its path, not its name "Gone".
    ASSERT_TRUE(content.location);
    EXPECT_EQ(ListNotices::grantAccessTitle(*content.location), "Stackyard can't read ~/Missing yet");
}

// Fixture for row texts, with a project in each kind of place: two in a location, one added as an
// individual folder, and one that belongs to neither. row() reads the state as it is at the call,
// so a row has to be made again after the scope, the query or the held keys change.
class ProjectRowTest : public StateTest {
protected:
    RelativeTimeFormatter times{icu::Locale("en_US")};
    const Timestamp now = at("2024-06-15T12:00:00Z");

    void SetUp() override {
        // The dates are chosen against `now`: Gamma changed three hours before it, and solo two
        // weeks before.
        folder("Code/2024-05-01__Gamma", "2024-06-15T09:00:00Z");
        folder("Code/alpha", "2024-06-13T12:00:00Z");
        folder("Loose/solo", "2024-06-01T12:00:00Z");
        folder("Elsewhere/stray", "2024-06-01T12:00:00Z");
        auto code = location("code", "Code Projects", "~/Code");
        // The colour and icon that alpha falls back on when it has no override of its own.
        code.colorID = "green";
        code.defaultProjectIcon = "terminal";
        // The second name is nothing but the ending that the short label drops: "Code Projects"
        // becomes "Code", but " Projects" would become empty and is therefore shown whole.
        config.roots = {code, location("whole", " Projects", "~/Whole")};
        config.individualFolders = {{.id = "S", .path = "~/Loose/solo"}};
    }
    ProjectRowModel row(const std::string& relative) { return ProjectRowModel::make(*state, project(path(relative))); }
    // Formats against the fixed `now`, so the ages in the expectations stay the same on every run.
    std::vector<std::string> pieces(const ProjectRowModel& model) const { return model.subtitleTexts(now, times); }
};

TEST_F(ProjectRowTest, ANameWithAnOverrideShowsItAsTheCommandLineDoes) {
    folder("Code/report\u202Etxt.exe");
    makeState();
    // U+202E turns the direction of the text after it, so the name would be drawn as
    // "reportexe.txt" and seem to be a text file. The title writes the character as a visible
    // escape, which keeps the real ending readable.
    EXPECT_EQ(row("Code/report\u202Etxt.exe").title, "report\\u202Etxt.exe");
}

TEST_F(ProjectRowTest, SubtitleByScopeAndActivity) {
    // Recorded before makeState(), so that the state is built with the opening. An opening at
    // 11:00 is one hour before `now`.
    opened("Code/alpha", "2024-06-15T11:00:00Z");
    makeState();
    using Pieces = std::vector<std::string>;
    // The recent list of the All scope: the location's short name, the date, the last opening.
    EXPECT_EQ(pieces(row("Code/alpha")), (Pieces{"Code", "opened 1 hour ago"}));
    // The date is the prefix of the folder's name, not its modification time, which is 15 June.
    // Never opened, the row has no third piece here.
    EXPECT_EQ(pieces(row("Code/2024-05-01__Gamma")), (Pieces{"Code", "2024-05-01"}));
    EXPECT_EQ(pieces(row("Loose/solo")), (Pieces{"Individual folder"}));
    // Neither a location nor an individual folder matches this path, so there is no label, and
    // without a date or an opening the subtitle is empty.
    EXPECT_EQ(pieces(row("Elsewhere/stray")), Pieces{});
    // While searching a never-opened project shows when it changed.
    state->setQuery("gam");
    EXPECT_EQ(pieces(row("Code/2024-05-01__Gamma")), (Pieces{"Code", "2024-05-01", "updated 3 hours ago"}));
    // Inside a location: no location label, the date first.
    state->setQuery("");
    state->setScope(Scope::root("code"));
    EXPECT_EQ(pieces(row("Code/2024-05-01__Gamma")), (Pieces{"2024-05-01", "updated 3 hours ago"}));
    // The scope alone removes the label: solo isn't in this location, yet "Individual folder" is
    // gone here too.
    EXPECT_EQ(pieces(row("Loose/solo")), (Pieces{"updated 2 weeks ago"}));
    // The date prefix is cut from the title, as the subtitle already shows it.
    EXPECT_EQ(row("Code/2024-05-01__Gamma").title, "Gamma");
}

TEST_F(ProjectRowTest, TintIconAndTooltipsFollowOverrideThenLocation) {
    // Each override sets one field only, which shows that colour and icon fall back separately:
    // alpha takes its own red but the location's "terminal" icon.
    recents.overrides[path("Code/alpha")] = ProjectOverride{.colorID = "red"};
    recents.overrides[path("Loose/solo")] = ProjectOverride{.icon = "star"};
    makeState();
    const auto alpha = row("Code/alpha");
    EXPECT_EQ(alpha.colorID, "red");
    EXPECT_EQ(alpha.iconID, "terminal");
    EXPECT_FALSE(alpha.isFavorite);
    // The location's default icon doesn't count as chosen, so the tooltip still offers to pick
    // one. solo has an icon of its own and gets the text for changing it.
    EXPECT_EQ(alpha.chipTooltip, "Choose an icon to add to Favorites");
    // The piece that names the location keeps the location's green, while the row itself is red.
    EXPECT_EQ(alpha.subtitle.front().colorID, "green");

    const auto solo = row("Loose/solo");
    // An individual folder has no location to inherit a colour from, so an override with an icon
    // alone leaves the colour empty.
    EXPECT_EQ(solo.colorID, std::nullopt);
    EXPECT_EQ(solo.iconID, "star");
    EXPECT_EQ(solo.chipTooltip, "Change icon & color");
    EXPECT_EQ(solo.chipAccessibilityLabel, "Set icon and color for solo");
    EXPECT_EQ(solo.actionsAccessibilityLabel, "Actions and details for solo");

    const auto stray = row("Elsewhere/stray");
    EXPECT_EQ(stray.colorID, std::nullopt);
    EXPECT_EQ(stray.iconID, std::nullopt);
}

TEST_F(ProjectRowTest, SmallerRowsTexts) {
    folder("Whole/web");
    makeState();
    EXPECT_TRUE(ListRowTexts::headerIsPath("~/Code/web"));
    EXPECT_TRUE(ListRowTexts::headerIsPath("/srv"));
    EXPECT_FALSE(ListRowTexts::headerIsPath("Recently Opened"));
    // The home folder alone, with no slash after it, isn't taken for a path, unlike "/srv" or
    // "~/Code/web".
    EXPECT_FALSE(ListRowTexts::headerIsPath("~"));

    // Without a typed name the placeholder title is used, marked by the flag, and the second
    // argument has no effect. With a name, a second text that isn't empty replaces it: "My App" is
    // shown as "my_app".
    EXPECT_EQ(ListRowTexts::createTitle("", "ignored"), (ListRowTexts::CreateTitle{"New project", true}));
    EXPECT_EQ(ListRowTexts::createTitle("My App", ""), (ListRowTexts::CreateTitle{"My App", false}));
    EXPECT_EQ(ListRowTexts::createTitle("My App", "my_app"), (ListRowTexts::CreateTitle{"my_app", false}));
    // Without a name the chip is hidden even when the second argument is true.
    EXPECT_FALSE(ListRowTexts::createShowsReturnChip("", true));
    EXPECT_TRUE(ListRowTexts::createShowsReturnChip("x", true));
    EXPECT_EQ(ListRowTexts::pathCreateTooltip("web/api", "in Code"), "web/api · in Code");

    const std::string homeName = lastPathComponent(home.home());
    // The title quotes the last part of the path. The closing slash is skipped, "~" is resolved to
    // the home folder's real name, and "/", which has no last part, stands for itself.
    EXPECT_EQ(ListRowTexts::addFolderTitle("~/Code/web/"), "Add folder \u201cweb\u201d");
    EXPECT_EQ(ListRowTexts::addFolderTitle("~"), "Add folder \u201c" + homeName + "\u201d");
    EXPECT_EQ(ListRowTexts::addFolderTitle("/"), "Add folder \u201c/\u201d");

    const auto web = project(path("Whole/web"));
    const auto stray = project(path("Elsewhere/stray"));
    // A project in a location shows the location's label before its path; stray has no location,
    // so its path stands alone with no separator left over.
    EXPECT_EQ(ListRowTexts::pathFolderSubtitle(ListRowTexts::pathFolderLocation(*state, web), web),
              " Projects · ~/Whole/web");
    EXPECT_EQ(ListRowTexts::pathFolderSubtitle(ListRowTexts::pathFolderLocation(*state, stray), stray),
              "~/Elsewhere/stray");
    EXPECT_EQ(ListRowTexts::pathFolderTooltip(web), "Continue in ~/Whole/web");
    EXPECT_EQ(ListRowTexts::pathFolderAccessibilityLabel(web), "Continue in web");
}

// What headers, folder suggestions and typed-path create rows show, made with the rows: a
// section title upper-cased, a path as it is and, where it may be cut, the whole as a tooltip.
TEST_F(ProjectRowTest, RowsCarryTheirShownTitlesAndTooltips) {
    folder("Whole/web");
    makeState();
    const PathCreateChoice choice{
        .name = "web/api", .rootID = "code", .preview = "~/Code/web/api", .subtitle = "in Code"};
    // The second header holds a line break inside a path, to show that control characters are
    // escaped in the title and the tooltip alike.
    const std::vector<ListItem> items = {
        ListItem::header("Recently Opened", "Ctrl+1"),
        ListItem::header("~/Whole/we\nb", "No matching subfolders"),
        ListItem::pathCreate(choice),
        ListItem::pathFolder(project(path("Whole/web")), "web/"),
        ListItem::create("web", "", "in Code"),
    };
    const auto rows = LauncherRows::make(*state, std::make_shared<const std::vector<ListItem>>(items));
    using Texts = LauncherRows::Texts;
    // Fields left out of the expected value must be empty: a section title gets no tooltip, and
    // its "Ctrl+1" isn't part of these texts.
    EXPECT_EQ(rows.texts(0), (Texts{.title = "RECENTLY OPENED"}));
    EXPECT_EQ(rows.texts(1), (Texts{.title = "~/Whole/we\\nb", .tooltip = "~/Whole/we\\nb"}));
    EXPECT_EQ(rows.texts(2), (Texts{.tooltip = "~/Code/web/api · in Code"}));
    EXPECT_EQ(rows.texts(3).tooltip, "Continue in ~/Whole/web");
    // The plain create row gets neither a title nor a tooltip from here.
    EXPECT_EQ(rows.texts(4), Texts{});
}

TEST_F(ProjectRowTest, EachRowSpeaksItsTitleAndSubtitleAndTheSelectedOneItsOpeningControls) {
    opened("Code/alpha", "2024-06-15T11:00:00Z");
    folder("Whole/web");
    config.apps = {opener("zed", "Zed")};
    config.keymap = {{"return", "zed"}};
    makeState();
    // Builds a list of this one item and describes its row 0. `controls` stays null for a row that
    // isn't selected, and the description then ends after the subtitle.
    const auto spoken = [&](const ListItem& item, const OpeningControlsModel* controls = nullptr) {
        const auto rows = LauncherRows::make(*state, std::make_shared<const std::vector<ListItem>>(std::vector{item}));
        return RowAccessibility::make(rows, 0, now, times, controls);
    };
    const auto alpha = ListItem::project(project(path("Code/alpha")));
    // Nothing is selected for the table below, so its rows are described without opening controls.
    state->setSelectionID(std::nullopt);
    struct Case {
        const char* name;
        ListItem item;
        RowAccessibility expected;
    };
    const std::vector<Case> cases = {
        // The facts the row draws with "·" between them are read as a list.
        {"project", alpha, {"alpha", "Code, opened 1 hour ago"}},
        {"project without facts", ListItem::project(project(path("Elsewhere/stray"))), {"stray", ""}},
        {"path folder",
         ListItem::pathFolder(project(path("Whole/web")), "web/"),
         {"Continue in web", " Projects · ~/Whole/web"}},
        {"create row without a name", ListItem::create("", "", "in Code"), {"New project", "in Code"}},
        {"create row", ListItem::create("My App", "my_app", "in Code"), {"my_app", "in Code"}},
        {"add-folder row", ListItem::addFolder("~/Code/web/"), {"Add folder \u201cweb\u201d", "~/Code/web/"}},
        {"header", ListItem::header("Recently Opened", "Ctrl+1"), {"Recently Opened", "Ctrl+1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(spoken(c.item), c.expected) << c.name;

    // Selected, the row also tells what its open button opens with which keys, and its menu.
    auto controls = OpeningControlsModel::make(*state, *alpha.project());
    // The controls add two sentences after the facts: what the open button does with which keys,
    // and the menu's label.
    EXPECT_EQ(spoken(alpha, &controls).description,
              "Code, opened 1 hour ago. Open alpha in zed app, Return. Choose an opening application for alpha");
    // The controls model doesn't follow the state, so it is made again after the keys change. The
    // keymap binds plain Return alone, which leaves Shift + Return unassigned.
    state->setHeldModifiers(KeyCombo::shift());
    controls = OpeningControlsModel::make(*state, *alpha.project());
    EXPECT_EQ(spoken(alpha, &controls).description,
              "Code, opened 1 hour ago. Opening combination not assigned, Shift + Return. "
              "Choose an opening application for alpha");
}

}  // namespace
}  // namespace stackyard::test
