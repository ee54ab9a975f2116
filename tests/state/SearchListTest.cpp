// The launcher list for what the person typed: sections, the ranked search, typed absolute
// paths, a location scope and the favourites.
#include "StateFixture.hpp"

namespace stackyard::test {
namespace {

using Rows = std::vector<std::string>;

// Lays out a small folder tree with fixed dates, runs the launcher list over it and compares the
// rows as text, such as "proj:~/Code/alpha" or "hdr:All projects|". SetUp only fills the folders
// and the config, and the tests change config, openings or favourites before makeState builds the
// state from them. After that rowsFor sets a query and returns its rows, while setScope and
// setFavoritesOnly change the same state and are read back through cachedItems. Query, scope and
// filter carry over from one step to the next, so the order of steps within a test matters.
class SearchListTest : public StateTest {
protected:
    void SetUp() override {
        folder("Code/alpha", "2024-03-01T00:00:00Z");
        folder("Code/beta-tools", "2024-02-01T00:00:00Z");
        // The date in the name is four months later than the folder's own. The two can so be told
        // apart wherever a list is sorted newest first.
        folder("Code/2024-05-01__Gamma", "2024-01-01T00:00:00Z");
        folder("Code/my_app", "2023-12-01T00:00:00Z");
        folder("Notes/ideas", "2024-04-01T00:00:00Z");
        folder("Loose/solo", "2022-01-01T00:00:00Z");
        config.roots = {location("code", "Code Projects", "~/Code"), location("notes", "Notes", "~/Notes")};
        // solo lies outside both locations, so it reaches the list only through this entry.
        config.individualFolders = {{.id = "S", .path = "~/Loose/solo"}};
    }
};

TEST_F(SearchListTest, AnEmptyQueryListsRecentlyOpenedThenAllProjectsByName) {
    makeState();
    // Sorting by name leaves out the date in front and ignores case: Gamma stands between
    // beta-tools and ideas. Nothing was opened yet, so there is no header for recent projects.
    EXPECT_EQ(rows(),
              (Rows{"hdr:All projects|", "proj:~/Code/alpha", "proj:~/Code/beta-tools", "proj:~/Code/2024-05-01__Gamma",
                    "proj:~/Notes/ideas", "proj:~/Code/my_app", "proj:~/Loose/solo"}));

    opened("Notes/ideas", "2024-06-01T10:00:00Z");
    opened("Code/my_app", "2024-06-02T10:00:00Z");
    makeState();
    // An opened project moves out of the lower section and is not listed twice. my_app leads
    // because it was opened a day after ideas.
    EXPECT_EQ(rows(), (Rows{"hdr:Recently Opened|", "proj:~/Code/my_app", "proj:~/Notes/ideas", "hdr:All projects|",
                            "proj:~/Code/alpha", "proj:~/Code/beta-tools", "proj:~/Code/2024-05-01__Gamma",
                            "proj:~/Loose/solo"}));
    EXPECT_EQ(state->selectionID(), path("Code/my_app"));
    // A query of characters that are no words is the same as an empty one.
    const Rows sections = describe(state->cachedItems());
    EXPECT_EQ(rowsFor(" !- "), sections);
}

TEST_F(SearchListTest, RecentlyOpenedHoldsTheLatestTwentyFive) {
    config.roots = {location("many", "Many", "~/Many")};
    config.individualFolders.clear();
    for (int i = 0; i < 27; ++i) {
        // The leading zero makes the order by name the same as the order by number, which the last
        // two rows rely on.
        const std::string name = "p" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        folder("Many/" + name);
        // p26 was opened first, p00 last.
        const std::string day = std::to_string(10 + (26 - i) / 24) + "T" + (((26 - i) % 24) < 10 ? "0" : "") +
                                std::to_string((26 - i) % 24) + ":00:00Z";
        // The hours count up from June 10: i = 26 gives the 10th at 00:00, i = 2 gives 24 hours
        // and so the 11th at 00:00, and i = 0 gives the 11th at 02:00.
        opened("Many/" + name, ("2024-06-" + day).c_str());
    }
    makeState();
    const Rows all = rows();
    // Two headers, 25 recent projects and the 2 that no longer fit. It is an ASSERT because the
    // fixed indexes below would run past a shorter list.
    ASSERT_EQ(all.size(), 29u);
    EXPECT_EQ(all[0], "hdr:Recently Opened|");
    EXPECT_EQ(all[1], "proj:~/Many/p00");
    EXPECT_EQ(all[25], "proj:~/Many/p24");
    EXPECT_EQ(all[26], "hdr:All projects|");
    // Projects beyond the limit are not lost; they fall back to the section sorted by name.
    EXPECT_EQ((Rows{all[27], all[28]}), (Rows{"proj:~/Many/p25", "proj:~/Many/p26"}));
}

TEST_F(SearchListTest, NothingConfiguredGivesAnEmptyList) {
    config.roots.clear();
    config.individualFolders.clear();
    makeState();
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(state->showsEmptyState());
}

TEST_F(SearchListTest, WordsRankProjectsBehindTheCreateRow) {
    makeState();
    state->rebuildItems(true);
    // A create row shows the typed name, its slug and a subtitle, split by bars. It leads for each
    // of these queries, even for "zzz", which finds no project.
    const struct {
        std::string query;
        Rows rows;
    } cases[] = {
        // Each word may be found in the search form or the slug, and in different ones.
        {"beta tools", {"create:beta tools|beta_tools|Start a new project with this name", "proj:~/Code/beta-tools"}},
        {"tools be", {"create:tools be|tools_be|Start a new project with this name", "proj:~/Code/beta-tools"}},
        {"2024", {"create:2024|2024|Start a new project with this name", "proj:~/Code/2024-05-01__Gamma"}},
        {"gamma", {"create:gamma|gamma|Start a new project with this name", "proj:~/Code/2024-05-01__Gamma"}},
        // The create row stays when a project has that name; the name is kept as typed.
        {" My App", {"create: My App|my_app|Start a new project with this name", "proj:~/Code/my_app"}},
        {"zzz", {"create:zzz|zzz|Start a new project with this name"}},
        // A prefix first, then a word prefix, then the rest newest first.
        {"a",
         {"create:a|a|Start a new project with this name", "proj:~/Code/alpha", "proj:~/Code/my_app",
          "proj:~/Notes/ideas", "proj:~/Code/beta-tools", "proj:~/Code/2024-05-01__Gamma"}},
    };
    // For "a", alpha starts with the letter and my_app has a word that does. The other three only
    // contain it and follow by their folders' own dates: April, February, January. The date in
    // Gamma's name does not lift it here, unlike in a location scope.
    for (const auto& c : cases) EXPECT_EQ(rowsFor(c.query), c.rows) << c.query;
    // The default selection is the first project, not the create row.
    makeState();
    // Called for the query it sets; the rows themselves are not needed.
    rowsFor("gamma");
    EXPECT_EQ(state->selectionID(), path("Code/2024-05-01__Gamma"));
}

TEST_F(SearchListTest, FavouritesComeFirstWithinATier) {
    // Both names start with "alp" and alpine is four years older, so by date alone it would come
    // second.
    folder("Code/alpine", "2020-01-01T00:00:00Z");
    favourite(path("Code/alpine"));
    makeState();
    EXPECT_EQ(rowsFor("alp"),
              (Rows{"create:alp|alp|Start a new project with this name", "proj:~/Code/alpine", "proj:~/Code/alpha"}));
}

TEST_F(SearchListTest, ATypedAbsolutePathIsOneRow) {
    makeState();
    state->rebuildItems(true);
    // A path that leads to a listed project gives that project's row, and another path gives a row
    // to add it; no create row appears. Before the comparison, outer blanks go, including the
    // no-break and the ideographic space, a file URL is decoded whatever the case of its scheme,
    // and "./" and a closing slash are dropped.
    const struct {
        std::string query;
        Rows rows;
    } cases[] = {
        {"~/Code/alpha", {"proj:~/Code/alpha"}},
        {path("Code/./alpha/"), {"proj:~/Code/alpha"}},
        {"~/Code/x", {"add:~/Code/x"}},
        {"FILE:///tmp/x", {"add:/tmp/x"}},
        {"file:///tmp/a%20b", {"add:/tmp/a b"}},
        {"  ~/Notes/ideas \n", {"proj:~/Notes/ideas"}},
        {"\u00a0~/Code/x\u3000", {"add:~/Code/x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(rowsFor(c.query), c.rows) << c.query;
}

TEST_F(SearchListTest, FavouritesOnlyKeepsFavouriteRowsAndTheirHeaders) {
    // docs lies inside a project, not directly in a location, so only its being a favourite can
    // bring it into the plain list.
    folder("Code/alpha/docs", "2021-01-01T00:00:00Z");
    favourite(path("Code/beta-tools"));
    favourite(path("Loose/solo"));
    favourite(path("Code/alpha/docs"));
    opened("Loose/solo", "2024-06-01T10:00:00Z");
    // alpha is the latest opened but no favourite, so the filter has to drop it.
    opened("Code/alpha", "2024-06-02T10:00:00Z");
    makeState();
    state->setFavoritesOnly(true);
    // Plain rows in recency order, whatever the cached favourites held.
    const Rows favourites{"proj:~/Loose/solo", "proj:~/Code/beta-tools", "proj:~/Code/alpha/docs"};
    EXPECT_EQ(describe(state->cachedItems()), favourites);
    EXPECT_TRUE(state->cachedFavorites().empty());
    EXPECT_EQ(rowsFor("   "), favourites);
    // Each of the three names contains an "o". No create row is added while only favourites are
    // shown.
    EXPECT_EQ(rowsFor("o"), favourites);

    state->setQuery("");
    state->setScope(Scope::root("code"));
    // solo is outside this location and docs is not one of its direct folders, so one favourite is
    // left.
    EXPECT_EQ(describe(state->cachedItems()), (Rows{"proj:~/Code/beta-tools"}));
    // Within sections, a header stays only above a favourite.
    state->setScope(Scope::all());
    state->setFavoritesOnly(false);
    state->setQuery("alpha/");  // not the favourites list: the typed-path rows, filtered
    // The header and docs. Both are still there once the filter is on, because docs is a
    // favourite.
    EXPECT_EQ(describe(state->cachedItems()).size(), 2u);
    state->setFavoritesOnly(true);
    EXPECT_EQ(describe(state->cachedItems()), (Rows{"hdr:~/Code/alpha|", "proj:~/Code/alpha/docs"}));
    state->setQuery("beta/");
    EXPECT_TRUE(state->cachedItems().empty());
}

TEST_F(SearchListTest, ALocationScopeListsItsProjectsNewestFirst) {
    makeState();
    state->setScope(Scope::root("code"));
    // A dated name counts by its date.
    EXPECT_EQ(describe(state->cachedItems()), (Rows{"proj:~/Code/2024-05-01__Gamma", "proj:~/Code/alpha",
                                                    "proj:~/Code/beta-tools", "proj:~/Code/my_app"}));
    // Within a location the typed name is trimmed, and the subtitle tells whether its slug is
    // already a folder there: my_app is, new_one below is not.
    EXPECT_EQ(rowsFor(" My App "), (Rows{"create:My App|my_app|Open existing in Code Projects", "proj:~/Code/my_app"}));
    EXPECT_EQ(rowsFor("new one"), (Rows{"create:new one|new_one|Create in Code Projects"}));

    // An id without a location gives no rows at all. The list does not fall back to all projects,
    // though "alpha" would match one.
    state->setScope(Scope::root("removed"));
    EXPECT_TRUE(rowsFor("").empty());
    EXPECT_TRUE(rowsFor("alpha").empty());
}

}  // namespace
}  // namespace stackyard::test
