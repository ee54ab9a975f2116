// The Locations tab over a real launcher state: location rows and their order, individual
// folders with their availability, the sheet's target and the removal.
#include <filesystem>

#include "../state/StateFixture.hpp"
#include "settings/LocationSettings.hpp"

namespace stackyard::test {
namespace {

using E = FolderMenuEntry;

// The fixture supplies config, home, state and fakes. A test fills `config` before makeState() and
// builds LocationSettings over the resulting state; later changes go through the settings or
// state->editConfig().
class LocationSettingsTest : public StateTest {};

TEST_F(LocationSettingsTest, ReorderArrowsAndMoves) {
    config.roots = {location("a", "A", "~/A"), location("b", "B", "~/B"), location("c", "C", "~/C")};
    makeState();
    LocationSettings settings(*state);
    std::vector<std::pair<bool, bool>> arrows;
    for (const auto& row : settings.locationRows()) arrows.emplace_back(row.upEnabled, row.downEnabled);
    // Each pair is up, then down: the first row cannot go up, nor the last one down.
    EXPECT_EQ(arrows, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}, {true, false}}));

    // -1 moves towards the front, so a, b, c becomes b, a, c, both in the stored configuration and
    // in rows asked for afterwards.
    settings.moveLocation("b", -1);
    const auto stored = storedConfig();
    ASSERT_EQ(stored.roots.size(), 3u);
    EXPECT_EQ(stored.roots[0].id, "b");
    EXPECT_EQ(stored.roots[1].id, "a");
    EXPECT_EQ(settings.locationRows()[0].location.id, "b");

    // The one location left is first and last at once, so both arrows are off.
    state->editConfig([](ConfigStore::ConfigFile& c) { c.roots.resize(1); });
    const auto single = settings.locationRows();
    EXPECT_FALSE(single[0].upEnabled);
    EXPECT_FALSE(single[0].downEnabled);
}

TEST_F(LocationSettingsTest, FolderAvailabilityAndMenus) {
    folder("Projects/site");
    home.dir().writeFile("notes.txt", "a file");
    // Two real folders, a file and a path that does not exist. The file shows that existing is not
    // enough: a folder entry is available only if its path is a directory.
    config.individualFolders = {{.id = "home", .path = "~"},
                                {.id = "site", .path = "~/Projects/site"},
                                {.id = "file", .path = "~/notes.txt"},
                                {.id = "gone", .path = path("Gone")}};
    makeState();
    LocationSettings settings(*state);
    const auto rows = settings.folderRows();
    ASSERT_EQ(rows.size(), 4u);
    // The path ends in a slash, for which filename() would be empty. parent_path() takes the slash
    // off first: /tmp/x/ becomes /tmp/x, and the name x. The row for "~" must show this name and
    // not the tilde.
    const std::string homeName = std::filesystem::path(home.dir() / "").parent_path().filename();
    const struct {
        std::string path, title;
        bool unavailable;
    } expected[] = {{"~", homeName, false},
                    {"~/Projects/site", "site", false},
                    {"~/notes.txt", "notes.txt", true},
                    {path("Gone"), "Gone", true}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].path);
        // The row keeps the path as configured, with its tilde; only the title and the
        // availability come from the expanded path.
        EXPECT_EQ(rows[i].folder.path, expected[i].path);
        EXPECT_EQ(rows[i].title, expected[i].title);
        EXPECT_EQ(rows[i].unavailable(), expected[i].unavailable);
        // An unavailable folder loses Open and Show in File Manager, but can still be reconnected
        // or removed.
        const std::vector<E> menu = expected[i].unavailable
                                        ? std::vector<E>{E::reconnect, E::divider, E::remove}
                                        : std::vector<E>{E::open, E::reveal, E::reconnect, E::divider, E::remove};
        EXPECT_EQ(rows[i].menu(), menu);
    }
    EXPECT_EQ(LocationSettings::menuTitle(E::reveal), "Show in File Manager");

    // The folder comes back: the next rows see it.
    folder("Gone");
    // Index 3 is the missing folder. The same settings object sees it return, since each
    // folderRows() call looks at the disk again.
    EXPECT_FALSE(settings.folderRows()[3].unavailable());
}

TEST_F(LocationSettingsTest, RemovingKeepsTheFolderOnDisk) {
    const std::string site = folder("Projects/site");
    config.individualFolders = {{.id = "site", .path = "~/Projects/site"}};
    makeState();
    LocationSettings settings(*state);
    const auto row = settings.folderRows()[0];
    // Asking only records the row in removing(); the configuration changes in confirmRemove().
    // Cancelling clears the record and keeps the entry, so the same row can be asked about again.
    settings.askRemove(row);
    EXPECT_EQ(LocationSettings::removeMessage(*settings.removing()),
              "The folder ~/Projects/site and everything in it stay on disk.");
    settings.cancelRemove();
    EXPECT_EQ(settings.removing(), std::nullopt);
    EXPECT_EQ(state->config().individualFolders.size(), 1u);

    settings.askRemove(row);
    settings.confirmRemove();
    EXPECT_EQ(settings.removing(), std::nullopt);
    EXPECT_TRUE(storedConfig().individualFolders.empty());
    // `site` is the full path from the fixture, so this looks at the disk itself and not at the
    // entry just removed.
    EXPECT_TRUE(ProjectScanner::isFolder(site));
}

TEST_F(LocationSettingsTest, OpenAndShowInTheFileManager) {
    folder("Projects/site");
    config.apps = {opener("code")};
    config.keymap = {{"return", "code"}};
    // Open needs the whole chain: plain Return maps to the app "code", and the app's bundle id
    // leads to an installed desktop entry.
    fakes.workspace.bundles["com.example.code"] = "/apps/code.desktop";
    config.individualFolders = {{.id = "site", .path = "~/Projects/site"}};
    makeState();
    LocationSettings settings(*state);
    const auto row = settings.folderRows()[0];
    settings.open(row);
    settings.reveal(row);
    ASSERT_EQ(fakes.workspace.launches.size(), 2u);
    EXPECT_EQ(fakes.workspace.launches[0].call, FakeWorkspace::Call::openFolders);
    EXPECT_EQ(fakes.workspace.launches[1].call, FakeWorkspace::Call::reveal);

    // Without an opener on plain Return, Open does nothing.
    state->editConfig([](ConfigStore::ConfigFile& c) { c.keymap.clear(); });
    // The count stays at 2, so a missing opener does not make Open fall back to the file manager.
    settings.open(settings.folderRows()[0]);
    EXPECT_EQ(fakes.workspace.launches.size(), 2u);
}

TEST_F(LocationSettingsTest, SheetTargets) {
    makeState();
    LocationSettings settings(*state);
    settings.addLocation();
    // A new location has the fixed id "add" and no rootID; editing an existing one puts its id in
    // both fields.
    EXPECT_EQ(settings.editing(), (RootEditTarget{.id = "add"}));
    // The target is replaced without a dismissal in between. This test sets up no location "work":
    // the id is taken as given.
    settings.editLocation("work");
    EXPECT_EQ(settings.editing(), (RootEditTarget{.id = "work", .rootID = "work"}));
    settings.sheetDismissed();
    EXPECT_EQ(settings.editing(), std::nullopt);
}

}  // namespace
}  // namespace stackyard::test
