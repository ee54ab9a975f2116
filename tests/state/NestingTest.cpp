// Nested locations, sub-folders bounded by their location, and nested destinations.
#include "StateFixture.hpp"

namespace stackyard::test {
namespace {

using NestingTest = StateTest;

// Sorted, so the expectations do not depend on the order in which folders are listed. Duplicates
// stay in, so a folder listed twice fails the comparison.
std::vector<std::string> names(const std::vector<ProjectFolder>& projects) {
    std::vector<std::string> out;
    out.reserve(projects.size());
    for (const auto& p : projects) out.push_back(p.folderName);
    std::sort(out.begin(), out.end());
    return out;
}

// Pairs a path with a freely chosen location id, which lets a test say which location listed the
// folder. Both path fields hold the absolute path, and the folder name is a placeholder.
ProjectFolder listed(const std::string& absolutePath, const std::string& rootID) {
    ProjectFolder p{.path = absolutePath, .absolutePath = absolutePath, .folderName = "x", .rootID = rootID};
    return p;
}

TEST_F(NestingTest, TheInnermostLocationOwnsAFolder) {
    const std::string acme = folder("Code/Clients/acme");
    const std::string tool = folder("Code/tool");
    folder("Other");
    link("Other/tool", tool);
    // B lies inside A, C reaches the tool folder through a link, and Twin names the same folder as
    // A by way of "..".
    config.roots = {location("a", "A", "~/Code"), location("b", "B", "~/Code/Clients"), location("c", "C", "~/Other"),
                    location("twin", "Twin", path("Code") + "/../Code")};
    makeState();

    const struct {
        // The first two fields are the input, the third is the expected owner. For example, acme
        // listed by A belongs to B, because ~/Code/Clients is deeper than ~/Code.
        std::string path, rootID, owner;
    } cases[] = {
        {acme, "a", "b"},
        {tool, "a", "a"},  // "twin" is as deep, but later
        {path("Other/tool"), "c", "c"},
        {path("Other/tool"), "a", "a"},  // C lies outside A: never the owner of A's project
        {path("Code/Clients"), "a", "b"},
    };
    for (const auto& c : cases) {
        const auto owner = state->owningRoot(listed(c.path, c.rootID));
        ASSERT_TRUE(owner) << c.path;
        EXPECT_EQ(owner->id, c.owner) << c.path << " of " << c.rootID;
    }
    // An unknown location id gives no owner, although A and B both hold the path.
    EXPECT_FALSE(state->owningRoot(listed(acme, "nowhere")));
}

TEST_F(NestingTest, SubfoldersStayInsideTheirLocationOrIndividualFolder) {
    const std::string web = folder("Code/web");
    folder("Code/web/src");
    folder("Code/shared");
    folder("Outside/secret");
    link("Code/web/inside", path("Code/shared"));
    link("Code/web/escape", path("Outside"));
    const std::string loose = folder("Loose/a");
    folder("Loose/a/b");
    folder("Loose/a/b/c");
    link("Loose/a/b/up", path("Loose"));
    const std::string stray = folder("Stray/x");
    folder("Stray/x/y");
    config.roots = {location("code", "Code", "~/Code")};
    config.individualFolders = {{.id = "L", .path = "~/Loose"}, {.id = "A", .path = "~/Loose/a/b"}};
    makeState();

    // The link "inside" leads to ~/Code/shared, still within ~/Code, and is kept. The link
    // "escape" leads to ~/Outside and is dropped.
    EXPECT_EQ(names(state->subfolders(listed(web, "code"))), (std::vector<std::string>{"inside", "src"}));
    // Bounded by the deepest individual folder that holds it: the link up to ~/Loose is dropped.
    EXPECT_EQ(names(state->subfolders(project(path("Loose/a/b")))), (std::vector<std::string>{"c"}));
    // ~/Loose/a is above the entry A, so the wider entry L is its bound and b is listed.
    EXPECT_EQ(names(state->subfolders(project(loose))), (std::vector<std::string>{"b"}));
    // Stray/x has a child on disk, but neither a location nor an individual folder holds it, so
    // there is no bound and nothing is listed.
    EXPECT_TRUE(state->subfolders(project(stray)).empty());
}

TEST_F(NestingTest, ALocationAtTheFileSystemRootHoldsEveryPath) {
    const std::string deep = folder("deep/er");
    // "/" already ends in a separator, so a containment test that appended another would match no
    // path.
    config.roots = {location("all", "Everything", "/")};
    makeState();
    EXPECT_EQ(state->owningRoot(listed(deep, "all"))->id, "all");
    EXPECT_EQ(names(state->subfolders(listed(path("deep"), "all"))), (std::vector<std::string>{"er"}));
}

TEST_F(NestingTest, ADestinationInsideANestedLocationIsNotPlanned) {
    folder("Code/Clients/acme");
    config.roots = {location("a", "A", "~/Code"), location("b", "B", "~/Code/Clients")};
    makeState();
    const RootConfig a = *state->root("a");
    const RootConfig b = *state->root("b");

    // Both plans start from A but land in ~/Code/Clients, which belongs to B. The same acme/site
    // path is accepted below when it is planned from B.
    EXPECT_FALSE(state->nestedDestinationPlan("Clients/acme/site", a, std::nullopt));
    EXPECT_FALSE(state->nestedDestinationPlan("Clients", a, std::nullopt));
    const auto inB = state->nestedDestinationPlan("acme/site", b, std::nullopt);
    ASSERT_TRUE(inB);
    EXPECT_EQ(inB->absolutePath, path("Code/Clients/acme/site"));
    const auto inA = state->nestedDestinationPlan("tools/cli", a, std::nullopt);
    ASSERT_TRUE(inA);
    EXPECT_EQ(inA->absolutePath, path("Code/tools/cli"));
    // A path that leaves the location cannot be planned.
    EXPECT_FALSE(state->nestedDestinationPlan("../x", a, std::nullopt));
}

}  // namespace
}  // namespace stackyard::test
