// The Rename sheet over a real launcher state on a temporary folder: what a submitted name
// does on disk, in recents.json and to the sheet.
#include "core/ProjectScanner.hpp"
#include "sheets/RenameSheet.hpp"
#include "state/StateFixture.hpp"

namespace stackyard::test {
namespace {

// Toast expected for each badly formed name below. The part before the colon is the toast's kind:
// "error:" for a refusal, "ok:" for a finished rename.
constexpr const char* unacceptable =
    "error:A folder name can't be empty, start with \".\", or contain \"/\" or control characters.";

class RenameSheetTest : public StateTest {
protected:
    // Prepares disk and config only; each test calls makeState() itself afterwards. "taken" is
    // there to collide with, and the opened and favourite entries give a rename something to carry
    // along.
    void SetUp() override {
        folder("Code/2024-05-01__site");
        folder("Code/taken");
        config.roots = {location("code", "Code Projects", "~/Code")};
        opened("Code/2024-05-01__site", "2024-06-01T10:00:00Z");
        favourite(path("Code/2024-05-01__site"), "star");
    }
    ProjectFolder site() { return project(path("Code/2024-05-01__site")); }
    // The sheet as shown, with `name` typed; whether it is still shown after submitting.
    bool submit(const std::string& name) {
        RenameSheet sheet(site());
        state->setOverlay(Overlay{Overlay::Rename{sheet.project()}});
        // prefill() puts in the folder's current name, so the typed name is set after it, as a
        // user overwriting the field would.
        sheet.prefill();
        sheet.setNewName(name);
        return sheet.submitRename(*state);
    }
};

TEST_F(RenameSheetTest, OpensWithTheFolderNameOnDisk) {
    makeState();
    RenameSheet sheet(site());
    sheet.prefill();
    EXPECT_EQ(sheet.newName(), "2024-05-01__site");
}

TEST_F(RenameSheetTest, RefusedAndUnchangedNamesTouchNothing) {
    struct Case {
        std::string name;
        bool staysOpen;
        std::string toast;
    };
    // Surrounding spaces are trimmed before the name is judged: "   " becomes empty and is
    // refused, while the padded folder name counts as unchanged and closes the sheet without a
    // toast.
    const Case cases[] = {
        {"", true, unacceptable},
        {"   ", true, unacceptable},
        {".hidden", true, unacceptable},
        {"..", true, unacceptable},
        {"a/b", true, unacceptable},
        {"../escape", true, unacceptable},
        {"taken", true, "error:taken already exists"},
        {"2024-05-01__site", false, ""},
        {"  2024-05-01__site  ", false, ""},
    };
    makeState();
    const std::string recentsBefore = savedRecents();
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.name + "\"");
        // All rows share one state, so a toast left by the row before would break those that
        // expect "".
        clearToast();
        EXPECT_EQ(submit(c.name), c.staysOpen);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_TRUE(ProjectScanner::isFolder(path("Code/2024-05-01__site")));
        EXPECT_EQ(savedRecents(), recentsBefore);
    }
    // Where "../escape" and "a/b" would have landed had the name been joined to the parent folder
    // unchecked.
    EXPECT_FALSE(ProjectScanner::exists(path("escape")));
    EXPECT_FALSE(ProjectScanner::exists(path("Code/a")));
}

TEST_F(RenameSheetTest, ARenameMovesTheFolderWithItsRecentsEntryAndIcon) {
    makeState();
    EXPECT_FALSE(submit(" renamed "));
    EXPECT_EQ(toast(), "ok:Renamed");
    EXPECT_FALSE(ProjectScanner::exists(path("Code/2024-05-01__site")));
    EXPECT_TRUE(ProjectScanner::isFolder(path("Code/renamed")));
    const auto stored = storedRecents();
    ASSERT_EQ(stored.recents.size(), 1u);
    // The recents entry is stored with "~" for the home folder, while the icon override is keyed
    // by what path() returns.
    EXPECT_EQ(stored.recents.front().path, "~/Code/renamed");
    ASSERT_EQ(stored.overrides.count(path("Code/renamed")), 1u);
    EXPECT_EQ(stored.overrides.at(path("Code/renamed")).icon, "star");
    // The old key has to go too: the icon is moved, not copied.
    EXPECT_EQ(stored.overrides.count(path("Code/2024-05-01__site")), 0u);
}

TEST_F(RenameSheetTest, CancelClosesWithoutChanges) {
    makeState();
    // An overlay is set first, so the nullopt below shows that cancel() cleared it.
    state->setOverlay(Overlay{Overlay::Rename{site()}});
    RenameSheet::cancel(*state);
    EXPECT_EQ(state->overlay(), std::nullopt);
    EXPECT_TRUE(ProjectScanner::isFolder(path("Code/2024-05-01__site")));
}

}  // namespace
}  // namespace stackyard::test
