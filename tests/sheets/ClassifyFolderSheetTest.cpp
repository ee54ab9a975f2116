// The classify folder sheet's texts and choices over a real launcher state.
#include "core/Paths.hpp"
#include "sheets/ClassifyFolderSheet.hpp"
#include "state/StateFixture.hpp"

namespace stackyard::test {
namespace {

// Checks the sheet that asks what to do with a candidate folder, first its texts and then its
// actions. Building a sheet does not show it: show() sets the overlay for the same candidate, and
// the tests then see whether an action closes, keeps or replaces that overlay. makeState must run
// before show() or an action, while the texts need no state.
class ClassifyFolderSheetTest : public StateTest {
protected:
    void SetUp() override { config.roots = {location("code", "Code Projects", "~/Code")}; }
    void show(const ClassifyFolderSheet& sheet) {
        state->setOverlay(Overlay{Overlay::ClassifyFolder{sheet.candidate()}});
    }
};

TEST_F(ClassifyFolderSheetTest, TheFolderNameComesFromTheExpandedPath) {
    struct Case {
        std::string path;
        std::string name;
    };
    // A trailing slash does not change the name, yet pathLine keeps it as given. "~" has a name
    // only once it is expanded to the home folder.
    const Case cases[] = {
        {"~/Drop/Stuff", "Stuff"},
        {"~/Drop/Stuff/", "Stuff"},
        {"/srv/share", "share"},
        {"~", lastPathComponent(homeFolder())},
    };
    for (const auto& c : cases) {
        const ClassifyFolderSheet sheet({.path = c.path});
        EXPECT_EQ(sheet.folderName(), c.name) << c.path;
        EXPECT_EQ(sheet.pathLine(), c.path);
    }
    const ClassifyFolderSheet sheet({.path = "~/Drop/Stuff"});
    EXPECT_EQ(sheet.heading(), "Add \u201cStuff\u201d to Stackyard");
    EXPECT_EQ(sheet.addJustThisFolderChoice(),
              (ClassifyFolderChoice{"folder", true, "Add just this folder",
                                    "Open Stuff as one project. No neighboring folders are added."}));
    EXPECT_EQ(sheet.useAsLocationChoice(),
              (ClassifyFolderChoice{"square.grid.2x2", false, "Use as a location",
                                    "Show the folders inside Stuff as projects and use it for new projects."}));
}

TEST_F(ClassifyFolderSheetTest, AddJustThisFolderWritesConfigAndClosesTheSheet) {
    // The folder has to exist on disk, since adding a missing one is refused, as the next test
    // shows.
    folder("Drop/Stuff");
    makeState();
    const ClassifyFolderSheet sheet({.path = "~/Drop/Stuff", .bookmark = "mark"});
    show(sheet);
    sheet.addJustThisFolder(*state);
    const auto folders = storedConfig().individualFolders;
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders.front().path, "~/Drop/Stuff");
    // The bookmark goes from the candidate into the stored folder along with the path.
    EXPECT_EQ(folders.front().bookmark, "mark");
    EXPECT_EQ(toast(), "ok:Folder added");
    EXPECT_EQ(state->overlay(), std::nullopt);
}

TEST_F(ClassifyFolderSheetTest, ARefusedFolderKeepsTheSheetForTheOtherChoices) {
    makeState();
    const ClassifyFolderSheet sheet({.path = "~/Drop/Gone"});
    show(sheet);
    sheet.addJustThisFolder(*state);
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // message's wording open.
    EXPECT_EQ(toast().rfind("error:", 0), 0u) << toast();
    EXPECT_EQ(state->overlay(), Overlay{Overlay::ClassifyFolder{sheet.candidate()}});
    EXPECT_TRUE(state->config().individualFolders.empty());

    // Unlike adding the folder, this works although "~/Drop/Gone" was never created: it only hands
    // the candidate on to the next sheet.
    sheet.useAsLocation(*state);
    EXPECT_EQ(state->overlay(), Overlay{Overlay::AddRootFromFolder{sheet.candidate()}});
    // The overlay was just replaced, so the classify sheet is put back for cancel to close.
    show(sheet);
    ClassifyFolderSheet::cancel(*state);
    EXPECT_EQ(state->overlay(), std::nullopt);
}

}  // namespace
}  // namespace stackyard::test
