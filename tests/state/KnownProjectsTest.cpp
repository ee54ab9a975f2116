// The projects the launcher knows and the lookups by id and path.
#include "StateFixture.hpp"

namespace stackyard::test {
namespace {

using KnownProjectsTest = StateTest;

// Writes each project as its path, followed by " @" and the location's id when it has one. A
// single list comparison then checks order, path spelling and owning location together.
std::vector<std::string> paths(const std::vector<ProjectFolder>& projects) {
    std::vector<std::string> out;
    out.reserve(projects.size());
    for (const auto& p : projects) out.push_back(p.path + (p.rootID ? " @" + *p.rootID : ""));
    return out;
}

TEST_F(KnownProjectsTest, EachFolderIsKnownOnceFromTheFirstPlaceThatListsIt) {
    folder("Code/alpha", "2024-01-02T00:00:00Z");
    folder("Code/beta", "2024-01-01T00:00:00Z");
    folder("Elsewhere/loose");
    folder("Elsewhere/opened");
    folder("Elsewhere/starred");
    link("CodeLink", path("Code"));
    // Both locations reach the same directory, the second through a link. Alpha and beta are
    // therefore expected once, tagged with the first location, and entry A, which names alpha
    // through the link, adds nothing.
    config.roots = {location("code", "Code", "~/Code"), location("mirror", "Mirror", "~/CodeLink")};
    config.individualFolders = {{.id = "A", .path = "~/CodeLink/alpha"}, {.id = "B", .path = "~/Elsewhere/loose"}};
    // An id that matches no configured location does not hide the folder: it is listed with "gone"
    // still attached. The second entry has no directory on disk and is left out.
    recents.recents = {RecentEntry{.path = "~/Elsewhere/opened", .rootID = "gone", .projectName = "opened"},
                       RecentEntry{.path = "~/Elsewhere/missing", .projectName = "missing"}};
    recents.overrides["~/Elsewhere/starred"] = {.icon = "star"};
    recents.overrides[path("Code/beta")] = {.icon = "star"};
    makeState();

    // The expected order is also the order of precedence: folders listed by locations, then
    // individual folders, then recents, then overrides.
    EXPECT_EQ(paths(state->knownProjects()),
              (std::vector<std::string>{"~/Code/alpha @code", "~/Code/beta @code", "~/Elsewhere/loose",
                                        "~/Elsewhere/opened @gone", "~/Elsewhere/starred"}));
}

TEST_F(KnownProjectsTest, OverridesAreFoundByExactKeyOrBySameFolder) {
    const std::string p = folder("p");
    const std::string q = folder("q");
    // One key uses the tilde and the other is absolute. Looking up p by its absolute path has to
    // match by folder, while "~/p" and q match their keys as written.
    recents.overrides["~/p"] = {.icon = "star"};
    recents.overrides[q] = {.colorID = "red"};
    makeState();

    ASSERT_TRUE(state->projectOverride(p));
    EXPECT_EQ(state->projectOverride(p)->icon, "star");
    EXPECT_EQ(state->projectOverride("~/p")->icon, "star");
    EXPECT_EQ(state->projectOverride(q)->colorID, "red");
    // A colour alone does not make a favourite.
    EXPECT_EQ(state->favoritePaths({project(p), project(q)}), Favourites{p});
}

TEST_F(KnownProjectsTest, MakingAProjectNeedsADirectory) {
    home.dir().writeFile("file.txt", "x");
    folder("plain");
    makeState();
    EXPECT_FALSE(state->makeProjectFolder(path("file.txt"), std::nullopt));
    EXPECT_FALSE(state->makeProjectFolder(path("missing"), std::nullopt));
    // A folder that exists but that no location, folder entry, recents or override names.
    EXPECT_FALSE(state->projectFolderForPath(path("plain")));
    // The name divides at the double underscore: "2024-05-01" becomes the parsed date and "Alpha"
    // the visible name.
    const auto dated = state->makeProjectFolder(folder("2024-05-01__Alpha"), std::nullopt);
    ASSERT_TRUE(dated);
    EXPECT_TRUE(dated->parsedDate);
    EXPECT_EQ(dated->visibleName(), "Alpha");
}

TEST_F(KnownProjectsTest, LookupsByPath) {
    folder("Code/a/b");
    // The path of Code2 begins with the same characters as Code, so a comparison that ignored the
    // separator would wrongly place Code2/x inside the location.
    folder("Code2/x");
    config.roots = {location("code", "Code", "~/Code")};
    makeState();

    const struct {
        std::string path;
        bool found;
    } forPath[] = {{"~/Code", true}, {path("Code"), true}, {path("Code/a/b"), true}, {path("Code2/x"), false}};
    for (const auto& c : forPath) EXPECT_EQ(state->rootForPath(c.path).has_value(), c.found) << c.path;

    // rootForPath accepts the location itself and folders at greater depth, but rootListingFolder
    // accepts just direct children: Code/a matches, Code and Code/a/b do not.
    EXPECT_FALSE(state->rootListingFolder(path("Code")));
    EXPECT_EQ(state->rootListingFolder(path("Code/a"))->id, "code");
    EXPECT_EQ(state->rootListingFolder("~/Code/a")->id, "code");
    EXPECT_FALSE(state->rootListingFolder(path("Code/a/b")));
    // Until the scope names a location there is no target for a new project.
    EXPECT_FALSE(state->newProjectTarget());
    state->setScope(Scope::root("code"));
    EXPECT_EQ(state->newProjectTarget()->id, "code");
}

TEST_F(KnownProjectsTest, ExistingRecentsAreMergedAndMustStillBeFolders) {
    folder("Code/a");
    // The first and third entries name one folder in two spellings, so their counts add up to 1 +
    // 2 = 3. Three entries come in and two remain: the merged one and the missing folder's.
    recents.recents = {RecentEntry{.path = "~/Code/a", .projectName = "a", .interactionCount = 1},
                       RecentEntry{.path = "~/Code/gone", .projectName = "gone", .interactionCount = 1},
                       RecentEntry{.path = path("Code/a"), .projectName = "a", .interactionCount = 2}};
    makeState();
    const auto existing = state->existingRecents();
    ASSERT_EQ(existing.size(), 1u);
    EXPECT_EQ(existing[0].interactionCount, 3);
    // The entry of the missing folder stays in the recents.
    EXPECT_EQ(state->recentsFile().recents.size(), 2u);
}

}  // namespace
}  // namespace stackyard::test
