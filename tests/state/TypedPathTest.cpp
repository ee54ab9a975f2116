// A query with "/" read as a path of folder names: the folders it names, the folders below
// them and the choices for creating the typed path.
#include "StateFixture.hpp"

namespace stackyard::test {
namespace {

using Rows = std::vector<std::string>;

// The subtitle of a create row that has no location yet. It is a plain const char*, so one operand
// of each + around it has to be a std::string.
constexpr const char* chooseLocation = "Create this path \u00b7 Choose a location\u2026";

// Two locations arranged so that one query can fit several folders: "app" exists in both, and
// "web" is a whole name as well as the beginning of "web-site".
class TypedPathTest : public StateTest {
protected:
    void SetUp() override {
        for (const char* f :
             {"Code/app/src", "Code/app/docs", "Code/web/api", "Code/web-site", "Notes/app/drafts", "Notes/ideas"})
            folder(f);
        // Dates last: making a sub-folder touches its parent.
        setModified(path("Code/app/src"), "2024-02-01T00:00:00Z");
        // The distinct dates fix the row order, newest first: src before docs, and Notes/app
        // (April) before Code/app (March).
        setModified(path("Code/app/docs"), "2024-01-01T00:00:00Z");
        setModified(path("Code/app"), "2024-03-01T00:00:00Z");
        setModified(path("Notes/app"), "2024-04-01T00:00:00Z");
        // The roots have to be set before makeState(), which writes config to disk. The name "Code
        // Projects" differs from its folder's, so the tests below can see that "Code › app" and
        // "Create in Code…" come from the folder.
        config.roots = {location("code", "Code Projects", "~/Code"), location("notes", "Notes", "~/Notes")};
        makeState();
        state->rebuildItems(true);
    }
};

TEST_F(TypedPathTest, AComponentThatCannotNameAFolderIsReportedInTheList) {
    // Each query spoils one component in its own way: empty, ".", "..", a leading "~x", only
    // dashes, a zero-width space. The whole query is then refused, with no create row even for the
    // good components.
    for (const char* query : {"a//b", "a/./b", "a/../b", "~x/b", "a/--/b", "a/b\u200b/c"})
        EXPECT_EQ(rowsFor(query), (Rows{"hdr:Enter a folder name between each slash|"})) << query;
    EXPECT_TRUE(state->typedParentTrails().empty());
}

TEST_F(TypedPathTest, OneFolderNamedOrNone) {
    // Notes is a location's own folder, and the match is made among the folders inside locations,
    // so nothing is found.
    EXPECT_EQ(rowsFor("notes/"), (Rows{std::string("path-create:notes|-|-|notes|") + chooseLocation + "|pick",
                                       "hdr:No matching folder|"}));
    // A "pick" row needs a location chosen first, so it is not selected in advance.
    EXPECT_FALSE(state->selectionID());

    // The exact name wins over web-site; the folder itself is named, so nothing to create.
    EXPECT_EQ(rowsFor("web/"), (Rows{"hdr:~/Code/web|", "proj:~/Code/web/api"}));
    EXPECT_EQ(state->selectionID(), path("Code/web/api"));

    // One parent fits, which turns "pick" into "default", but rootID and base stay "-" because no
    // location is fixed yet.
    EXPECT_EQ(rowsFor("web/new"), (Rows{"path-create:web/new|-|-|web/new|" + std::string(chooseLocation) + "|default",
                                        "hdr:~/Code/web|No matching subfolders"}));
}

TEST_F(TypedPathTest, SeveralFoldersFitTheTypedParents) {
    EXPECT_EQ(rowsFor("app/"),
              (Rows{"hdr:Create this path|", std::string("path-create:app|-|-|app|") + chooseLocation + "|pick",
                    "hdr:Matching folders|Choose a folder or keep typing", "path-folder:~/Notes/app|app/",
                    "path-folder:~/Code/app|app/"}));
    // The first folder row is selected, past the headers and the create row.
    EXPECT_EQ(state->selectionID(), "__path-folder__" + path("Notes/app"));

    // Each folder's own sub-folders that match, under its own header; one without any is left out.
    EXPECT_EQ(rowsFor("app/src"),
              (Rows{"hdr:Create this path|", std::string("path-create:app/src|-|-|app/src|") + chooseLocation + "|pick",
                    "hdr:~/Code/app|", "proj:~/Code/app/src"}));
    // The trail holds the folders passed on the way to the row, here only Code/app. at() throws if
    // the row has no trail.
    EXPECT_EQ(state->typedParentTrails().at(path("Code/app/src")).size(), 1u);
    // Neither app folder has a match, so both of their headers go and a single one stands in for
    // them.
    EXPECT_EQ(rowsFor("app/zzz"),
              (Rows{"hdr:Create this path|", std::string("path-create:app/zzz|-|-|app/zzz|") + chooseLocation + "|pick",
                    "hdr:No matching folder|"}));
}

TEST_F(TypedPathTest, EnteringAListedFolderBrowsesThroughItsTrail) {
    // Called for its effect on the state: the trail recorded for Code/app/src supplies the
    // Code/app level of the stack checked below.
    rowsFor("app/src");
    state->browseInto(project(path("Code/app/src")), std::nullopt);
    ASSERT_EQ(state->browseStack().size(), 2u);
    EXPECT_EQ(state->browseStack()[0].absolutePath, path("Code/app"));
    EXPECT_EQ(state->browseStack()[1].rootID, "code");
    EXPECT_EQ(state->query(), "app/src/");

    // Typing trims the stack to what the query still names.
    EXPECT_EQ(rowsFor("app/"), (Rows{"hdr:~/Code/app|", "proj:~/Code/app/src", "proj:~/Code/app/docs"}));
    // Emptying the query leaves the browsed folder. Without this step "app/" would still mean
    // Code/app, as it did just above, and the two-folder list would not come back.
    rowsFor("");
    rowsFor("app/");
    // Rows 0 to 2 are the create header, the create row and the folder header, so row 3 is the
    // first folder, Notes/app. The assertion guards the dereference that follows.
    ASSERT_TRUE(state->cachedItems()[3].folder());
    const ProjectFolder notesApp = *state->cachedItems()[3].folder();
    state->enterPathFolder(notesApp, "app/");
    EXPECT_EQ(state->query(), "app/");
    EXPECT_EQ(describe(state->cachedItems()), (Rows{"hdr:~/Notes/app|", "proj:~/Notes/app/drafts"}));
    EXPECT_EQ(state->browseTitle(), "Notes \u203a app");
    // Going back keeps the text, so "app/" is ambiguous again, and the folder just left is the
    // selected row.
    state->browseBack();
    EXPECT_TRUE(state->browseStack().empty());
    EXPECT_EQ(state->query(), "app/");
    EXPECT_EQ(state->selectionID(), "__path-folder__" + path("Notes/app"));
}

TEST_F(TypedPathTest, BrowsingAFolderListsItsSubfoldersAndOffersToCreateInIt) {
    state->browseInto(project(path("Code/app")), std::nullopt);
    EXPECT_EQ(state->query(), "app/");
    EXPECT_EQ(describe(state->cachedItems()), (Rows{"hdr:~/Code/app|", "proj:~/Code/app/src", "proj:~/Code/app/docs"}));
    EXPECT_EQ(state->browseTitle(), "Code \u203a app");

    // Browsing settles the parent: the row now carries the location and base, and its name is only
    // "new", without the "app/" of the query.
    EXPECT_EQ(rowsFor("app/new"), (Rows{"path-create:new|code|~/Code/app|new|Create in ~/Code/app\u2026|default",
                                        "hdr:~/Code/app|No matching subfolders"}));
    EXPECT_EQ(state->selectionID(), "__path-create__false-" + path("Code/app") + "/new");
    // "do" finds docs by its beginning but is not its full name, so creating "do" is still
    // offered.
    EXPECT_EQ(rowsFor("app/do"), (Rows{"path-create:do|code|~/Code/app|do|Create in ~/Code/app\u2026|default",
                                       "hdr:~/Code/app|", "proj:~/Code/app/docs"}));
}

TEST_F(TypedPathTest, InALocationTheLiteralPathAndTheMatchedFolderAreBothOffered) {
    state->setScope(Scope::root("code"));
    // "web-s" can be a new folder in ~/Code or the beginning of web-site, hence two choices. The
    // name keeps the typed "web-s/api" while the preview shows "web_s/api".
    EXPECT_EQ(rowsFor("web-s/api"),
              (Rows{"path-create:web-s/api|code|~/Code|web_s/api|Create in Code\u2026|default",
                    "path-create:api|code|~/Code/web-site|~/Code/web-site/api|Create in ~/Code/web-site\u2026|default",
                    "hdr:~/Code/web-site|No matching subfolders"}));
    // Named exactly, the literal path leads into the folder itself: one choice.
    EXPECT_EQ(rowsFor("web/x"), (Rows{"path-create:web/x|code|~/Code|web/x|Create in Code\u2026|default",
                                      "hdr:~/Code/web|No matching subfolders"}));

    // No configured location has this id, so there is nowhere to search or create, and not even a
    // header is listed.
    state->setScope(Scope::root("removed"));
    EXPECT_TRUE(rowsFor("a/b").empty());
}

}  // namespace
}  // namespace stackyard::test
