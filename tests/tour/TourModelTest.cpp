/*
 * Drives TourModel against an AppState built on fake choosers and a fake workspace. The model
 * walks through the pages of its mode and gathers an app for Return and a first location, while
 * the stored configuration stays as it was. commitTourIfNeeded() then merges those choices into
 * the configuration of that moment, writes it and marks the user as onboarded. Tests therefore
 * check the model and the state before the commit, and storedConfig() after it.
 */
#include <gtest/gtest.h>

#include "core/FileIO.hpp"
#include "state/StateFixture.hpp"
#include "tour/TourModel.hpp"

namespace stackyard::test {
namespace {

using Page = TourPage;

ConnectiveApp finderApp() {
    return {.id = "finder",
            .title = "Finder",
            .compactTitle = "Finder",
            .launch = LaunchKind::reveal(),
            .bundleID = "com.apple.finder"};
}

std::vector<std::string> appIDs(const std::vector<ConnectiveApp>& apps) {
    std::vector<std::string> out;
    out.reserve(apps.size());
    for (const auto& a : apps) out.push_back(a.id);
    return out;
}

class TourModelTest : public StateTest {
protected:
    // Zed and Finder configured and installed; Return opens Finder.
    AppState& makeTourState() {
        // config and the fakes are filled before makeState(), which builds the state from them;
        // later changes have to go through the state. zed also holds cmd+return, so choosing it
        // for Return frees a key.
        config.apps = {opener("zed"), finderApp()};
        config.keymap = {{"return", "finder"}, {"cmd+return", "zed"}};
        fakes.workspace.bundles["com.example.zed"] = "/apps/zed.desktop";
        return makeState();
    }
};

TEST_F(TourModelTest, PagesAndStepsOfEachMode) {
    makeState();
    const std::vector<Page> all{Page::welcome, Page::location, Page::returnApp,
                                Page::search,  Page::openKeys, Page::newProject};
    struct Case {
        TourMode mode;
        std::vector<Page> pages;
        bool intro;
    };
    // The number in updated() is the tour version last seen. From 1, just the pages new since then
    // remain; from 2, the current version, none would, so the model takes the full list.
    const Case cases[] = {
        {TourMode::firstRun(), all, false},
        {TourMode::replay(), all, false},
        {TourMode::updated(0), all, true},
        {TourMode::updated(1), {Page::returnApp, Page::search, Page::openKeys, Page::newProject}, true},
        {TourMode::updated(2), all, true},  // nothing new: the whole tour, behind the intro
        {TourMode::updated(3), all, true},
    };
    for (const auto& c : cases) {
        TourModel model(c.mode, *state);
        SCOPED_TRACE(c.pages.size());
        EXPECT_EQ(model.pages(), c.pages);
        EXPECT_EQ(model.hasIntro(), c.intro);
        EXPECT_EQ(model.showingIntro(), c.intro);
        // The intro counts as a step without being a page: updated(1) has 4 pages and 5 steps.
        EXPECT_EQ(model.stepCount(), static_cast<int>(c.pages.size()) + (c.intro ? 1 : 0));
        std::vector<int> steps{model.stepNumber()};
        // Relies on isLastPage() being false while the intro shows. For updated(1) the walk
        // collects 1 to 5, the first advance leading from the intro to the first page.
        while (!model.isLastPage()) {
            model.advance();
            steps.push_back(model.stepNumber());
        }
        EXPECT_EQ(steps.size(), static_cast<size_t>(model.stepCount()));
        EXPECT_EQ(steps.front(), 1);
        EXPECT_EQ(steps.back(), model.stepCount());
        EXPECT_EQ(model.currentPage(), c.pages.back());
        model.advance();  // on the last page: nothing
        EXPECT_EQ(model.currentPage(), c.pages.back());
    }
    // The function itself reports that nothing is new; falling back to the whole tour is the
    // model's doing.
    EXPECT_EQ(pagesForMode(TourMode::updated(2)), std::vector<Page>{});
}

TEST_F(TourModelTest, GoingBackAndStartPages) {
    makeState();
    TourModel first(TourMode::firstRun(), *state);
    first.goBack();
    EXPECT_EQ(first.currentPage(), Page::welcome);

    TourModel updated(TourMode::updated(1), *state);
    // No page is current while the intro shows, so callers must handle the empty value.
    EXPECT_EQ(updated.currentPage(), std::nullopt);
    updated.goBack();
    EXPECT_TRUE(updated.showingIntro());
    updated.advance();
    EXPECT_EQ(updated.currentPage(), Page::returnApp);
    EXPECT_EQ(updated.stepNumber(), 2);
    updated.goBack();
    EXPECT_TRUE(updated.showingIntro());

    // A start page hides the intro unless asked otherwise; one that is not in the run starts at 0.
    TourModel atSearch(TourMode::updated(1), *state, {.startPage = Page::search});
    EXPECT_FALSE(atSearch.showingIntro());
    EXPECT_EQ(atSearch.currentPage(), Page::search);
    // Welcome is not among the pages of updated(1), so the index falls back to 0 instead of
    // failing.
    TourModel missing(TourMode::updated(1), *state, {.startPage = Page::welcome, .showIntro = true});
    EXPECT_TRUE(missing.showingIntro());
    EXPECT_EQ(missing.index(), 0);
}

TEST_F(TourModelTest, TheTileFocusStartsOnTheReturnApp) {
    makeTourState();
    TourModel model(TourMode::firstRun(), *state);
    EXPECT_EQ(appIDs(model.tiles()), (std::vector<std::string>{"zed", "finder"}));
    EXPECT_EQ(model.tileIndex(), 1);
    EXPECT_EQ(model.baselineReturnID(), "finder");
    EXPECT_FALSE(model.onlySystemApps());
    EXPECT_EQ(model.installedIDs(), (std::set<std::string>{"zed", "finder"}));

    // Nothing on Return: the last tile. No tiles at all: the "Other app…" cell.
    state->editConfig([](auto& c) { c.keymap.clear(); });
    // With two tiles the last one is index 1, the Finder tile.
    EXPECT_EQ(TourModel(TourMode::firstRun(), *state).tileIndex(), 1);
    state->editConfig([](auto& c) { c.apps.clear(); });
    TourModel bare(TourMode::firstRun(), *state);
    EXPECT_TRUE(bare.tiles().empty());
    // Without tiles, index 0 is the cell that follows them.
    EXPECT_EQ(bare.tileIndex(), 0);
    EXPECT_TRUE(bare.onlySystemApps());
}

TEST_F(TourModelTest, NothingIsWrittenBeforeTheCommitAndTheCommitIsOnce) {
    makeTourState();
    const Keymap before = state->config().keymap;
    TourModel model(TourMode::firstRun(), *state);
    int changes = 0;
    model.setOnChange([&] { ++changes; });

    // Forgets the writes made so far, so that configWritten() answers just for the steps below.
    forgetConfigFile();
    // Taking zed for Return frees its cmd+return. Cursor is not installed here, so that key stays
    // unbound even in a first run, and the preview keymap holds one entry.
    model.selectTile(opener("zed"), *state);
    EXPECT_EQ(model.tileIndex(), 0);
    EXPECT_GT(changes, 0);
    EXPECT_FALSE(configWritten());
    EXPECT_EQ(state->config().keymap, before);
    // The pages show what the commit will save.
    EXPECT_EQ(model.keymap(*state), (Keymap{{"return", "zed"}}));
    EXPECT_EQ(model.returnApp(*state)->id, "zed");

    // Each selection first undoes the previous one. Finder brings back both original keys, and zed
    // then gives the same result as the first time, with no leftovers.
    model.selectTile(finderApp(), *state);  // changed their mind: back to how it was
    model.selectTile(opener("zed"), *state);
    EXPECT_FALSE(configWritten());

    model.commitTourIfNeeded(*state);
    EXPECT_TRUE(model.finished());
    const auto saved = storedConfig();
    EXPECT_EQ(saved.keymap, (Keymap{{"return", "zed"}}));
    EXPECT_TRUE(saved.hasOnboarded);
    EXPECT_EQ(saved.tourSeenVersion, 2);

    forgetConfigFile();
    // The model is finished, so a late click followed by another commit must not write again.
    model.selectTile(finderApp(), *state);
    model.commitTourIfNeeded(*state);
    EXPECT_FALSE(configWritten());
}

TEST_F(TourModelTest, AnotherApplicationFromTheChooser) {
    makeTourState();
    TourModel model(TourMode::replay(), *state);
    fakes.applicationChooser.answer = "/apps/any.desktop";
    std::vector<std::string> described;
    std::optional<ChosenApplication> chosen;
    // Stands in for reading the chosen entry. It captures chosen by reference, so the test sets
    // what the next call finds by assigning to that variable; an empty value means the entry was
    // unreadable.
    const auto describe = [&](const std::string& location) {
        described.push_back(location);
        return chosen;
    };

    // An entry that cannot be read changes nothing.
    model.chooseOtherApp(*state, describe);
    EXPECT_EQ(described, std::vector<std::string>{"/apps/any.desktop"});
    EXPECT_EQ(fakes.applicationChooser.shown.at(0).message, "Choose the app the Enter key should open projects in.");
    EXPECT_EQ(model.chosenApp(), std::nullopt);

    // The bundle id of a configured application picks it, whatever the name says.
    chosen = ChosenApplication{.name = "Zed Preview", .bundleID = "com.example.zed"};
    model.chooseOtherApp(*state, describe);
    EXPECT_EQ(model.chosenApp(), opener("zed"));
    EXPECT_EQ(appIDs(model.tiles()), (std::vector<std::string>{"zed", "finder"}));

    // A new one lands before Finder, made from its name.
    model.adoptOtherApp({.name = "hex Fiend"}, *state);
    // The id is the name in lower case with an underscore for the space. The badge is the first
    // two letters with a capital, so "hex Fiend" gives "He".
    EXPECT_EQ(appIDs(model.tiles()), (std::vector<std::string>{"zed", "hex_fiend", "finder"}));
    EXPECT_EQ(model.tileIndex(), 1);
    const ConnectiveApp made = *model.chosenApp();
    EXPECT_EQ(made, (ConnectiveApp{.id = "hex_fiend",
                                   .title = "hex Fiend",
                                   .compactTitle = "hex Fiend",
                                   .badge = "He",
                                   .aliases = {"hex fiend"},
                                   .launch = LaunchKind::app(),
                                   .appName = "hex Fiend"}));
    model.adoptOtherApp({.name = "Hex-Fiend"}, *state);  // same slug: still one tile
    EXPECT_EQ(model.tiles().size(), 3u);
    model.adoptOtherApp({.name = "+++"}, *state);  // no slug: nothing
    EXPECT_EQ(model.chosenApp()->id, "hex_fiend");

    model.commitTourIfNeeded(*state);
    // The tiles put the new app before Finder, but the stored list appends it, so the user's
    // configured order is kept. zed keeps cmd+return, because the earlier choice of zed was
    // undone.
    EXPECT_EQ(appIDs(storedConfig().apps), (std::vector<std::string>{"zed", "finder", "hex_fiend"}));
    EXPECT_EQ(storedConfig().keymap, (Keymap{{"return", "hex_fiend"}, {"cmd+return", "zed"}}));

    // An answer after the tour window is gone is dropped.
    fakes.applicationChooser.answerLater = true;
    auto late = std::make_unique<TourModel>(TourMode::replay(), *state);
    // The chooser holds its answer until close(), after the model is destroyed. The callback must
    // notice this and not touch the model; the test passes by getting through close().
    late->chooseOtherApp(*state, describe);
    late.reset();
    fakes.applicationChooser.close();
}

TEST_F(TourModelTest, CreatingTheFirstLocationInDocuments) {
    makeState();
    const std::string documents = folder("Documents");
    TourModel model(TourMode::firstRun(), *state);
    // Answers are used up in order: the empty one is a cancelled dialog, the path is the second
    // attempt.
    fakes.folderChooser.answers = {std::nullopt, documents + "/Stackyard"};

    model.createInDocuments(*state, documents);  // cancelled
    EXPECT_EQ(model.createdRoot(), std::nullopt);
    // This refers to an entry inside shown, so read it before the next chooser call adds another.
    const FolderChooserOptions& asked = fakes.folderChooser.shown.at(0);
    EXPECT_EQ(asked.mode, FolderChooserMode::save);
    EXPECT_EQ(asked.directory, documents);
    EXPECT_EQ(asked.selectedName, "Stackyard");
    EXPECT_EQ(asked.prompt, "Create");
    EXPECT_TRUE(asked.canCreateDirectories);

    forgetConfigFile();
    model.createInDocuments(*state, documents);
    // The folder is made on disk at once, unlike the configuration entry, which waits for the
    // commit. A tour closed early can leave an empty folder behind.
    EXPECT_TRUE(ProjectScanner::isFolder(documents + "/Stackyard"));
    EXPECT_EQ(model.createdRoot(), (RootConfig{.id = "stackyard",
                                               .name = "Stackyard",
                                               .icon = "folder",
                                               .colorID = "orange",
                                               .rootDir = "~/Documents/Stackyard",
                                               .idempotentCreate = true}));
    EXPECT_EQ(model.locationError(), "");
    EXPECT_FALSE(configWritten());
    EXPECT_TRUE(state->config().roots.empty());

    model.commitTourIfNeeded(*state);
    ASSERT_EQ(storedConfig().roots.size(), 1u);
    EXPECT_EQ(storedConfig().roots[0].rootDir, "~/Documents/Stackyard");
    EXPECT_EQ(state->scope(), Scope::root("stackyard"));
}

TEST_F(TourModelTest, OnlyAFolderBecomesTheLocation) {
    makeState();
    home.dir().writeFile("notes.txt", "x");
    const std::string existing = folder("Work/Projects.old");
    TourModel model(TourMode::firstRun(), *state);

    // Typed with an extension in the save dialog: the name drops it; picked in the open
    // dialog, the name keeps it.
    fakes.folderChooser.answers = {existing};
    model.createInDocuments(*state, std::nullopt);
    EXPECT_EQ(model.createdRoot()->name, "Projects");
    EXPECT_EQ(model.createdRoot()->id, "projects");
    fakes.folderChooser.answers = {existing};
    model.chooseExistingFolder(*state);
    EXPECT_EQ(model.createdRoot()->name, "Projects.old");
    // Both dialogs feed the same created root: the second answer replaced the first one, and the
    // mode and prompt tell the dialogs apart.
    EXPECT_EQ(fakes.folderChooser.shown.back().mode, FolderChooserMode::open);
    EXPECT_EQ(fakes.folderChooser.shown.back().prompt, "Use Folder");

    // A folder that cannot be made, or a file: no location from it, and a line that names it.
    fakes.folderChooser.answers = {path("notes.txt") + "/Stackyard", path("notes.txt")};
    model.createInDocuments(*state, std::nullopt);
    // notes.txt is a file, so no folder can be made beneath it. The error names the path in its
    // short form with the tilde.
    EXPECT_EQ(model.locationError(),
              "\u201C~/notes.txt/Stackyard\u201D isn't a folder, so it can't be your first location.");
    EXPECT_EQ(model.createdRoot()->name, "Projects.old");  // the earlier choice stands
    model.chooseExistingFolder(*state);
    EXPECT_EQ(model.locationError(), "\u201C~/notes.txt\u201D isn't a folder, so it can't be your first location.");

    TourModel fresh(TourMode::firstRun(), *state);
    fakes.folderChooser.answers = {path("notes.txt")};
    fresh.chooseExistingFolder(*state);
    // A refused folder does not block the tour: the commit still marks the user as onboarded and
    // adds no location.
    fresh.commitTourIfNeeded(*state);
    EXPECT_TRUE(storedConfig().roots.empty());
    EXPECT_TRUE(storedConfig().hasOnboarded);
}

TEST_F(TourModelTest, UniqueLocationIDs) {
    const std::vector<RootConfig> none;
    const std::vector<RootConfig> one{location("side_projects", "A", "~/A")};
    const std::vector<RootConfig> two{location("side_projects", "A", "~/A"), location("side_projects-2", "B", "~/B"),
                                      location("root", "C", "~/C")};
    EXPECT_EQ(uniqueRootID("Side Projects", none), "side_projects");
    EXPECT_EQ(uniqueRootID("Side Projects", one), "side_projects-2");
    // The plain id counts as the first, so suffixes start at 2 and rise to the first free one:
    // side_projects and side_projects-2 are taken, which gives -3. A name without usable
    // characters starts from "root".
    EXPECT_EQ(uniqueRootID("Side Projects", two), "side_projects-3");
    EXPECT_EQ(uniqueRootID("---", none), "root");
    EXPECT_EQ(uniqueRootID("---", two), "root-2");

    makeState();
    TourModel model(TourMode::firstRun(), *state);
    // The id falls back to "root", but the name the user sees stays as given.
    model.adoptLocation(folder("---"), "---", *state);
    EXPECT_EQ(model.createdRoot()->id, "root");
    EXPECT_EQ(model.createdRoot()->name, "---");
}

TEST_F(TourModelTest, TheCommitKeepsLocationsAddedMeanwhile) {
    makeState();
    TourModel model(TourMode::firstRun(), *state);
    model.adoptLocation(folder("Side Projects"), "Side Projects", *state);
    // The command line adds a location under the same id while the tour is open.
    state->saveRoot(location("side_projects", "Other", "~/Other"));
    // The id side_projects was free when the folder was adopted but is taken now, so the commit
    // has to pick the id anew and gets side_projects-2. The scope must follow that new id, or it
    // would select the other location.
    model.commitTourIfNeeded(*state);
    auto roots = storedConfig().roots;
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0].rootDir, "~/Other");
    EXPECT_EQ(roots[1].id, "side_projects-2");
    EXPECT_EQ(roots[1].rootDir, "~/Side Projects");
    EXPECT_EQ(state->scope(), Scope::root("side_projects-2"));

    // The same folder added meanwhile is not added twice; it is the one selected.
    TourModel again(TourMode::replay(), *state);
    again.adoptLocation(folder("Mine"), "Mine", *state);
    state->saveRoot(location("mine-from-cli", "Mine", "~/Mine"));
    // The two entries have different ids, so the match is made on the folder ~/Mine. The model's
    // own entry is dropped and the scope goes to the one already stored, which makes three
    // locations in total.
    again.commitTourIfNeeded(*state);
    roots = storedConfig().roots;
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[2].id, "mine-from-cli");
    EXPECT_EQ(state->scope(), Scope::root("mine-from-cli"));
}

}  // namespace
}  // namespace stackyard::test
