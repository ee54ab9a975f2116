// The New Project sheet in its main states: empty, typed, with the opener menu open, with a
// nested destination, and without a location. Each scene runs over its own launcher state on
// a temporary folder, with fake platform services.

#include <memory>
#include <vector>

#include "Gallery.hpp"
#include "GalleryFixture.hpp"
#include "core/ConfigStore.hpp"
#include "core/FileIO.hpp"
#include "core/UIScale.hpp"
#include "sheets/NewProjectSheet.hpp"
#include "state/AppState.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

// What each scene's sheet stands on; kept until the gallery ends.
std::vector<std::unique_ptr<GalleryFixture>>& keptStates() {
    // The sheets work on these states after the builders return, so the fixtures must stay alive.
    // The newest is last, and the typed scene finds its own state that way.
    static std::vector<std::unique_ptr<GalleryFixture>> states;
    return states;
}

// The title serves as the compact title too, so both forms read the same.
ConnectiveApp app(const std::string& id, const std::string& title) {
    return ConnectiveApp{.id = id, .title = title, .compactTitle = title, .launch = LaunchKind::app()};
}

AppState& makeState(bool withLocations) {
    auto& scene = *keptStates().emplace_back(std::make_unique<GalleryFixture>());
    ConfigStore::ConfigFile config;
    config.apps = {app("finder", "Files"), app("zed", "Zed"), app("cursor", "Cursor"),
                   app("code", "Visual Studio Code")};
    // Each value must be the id of an app listed above.
    config.keymap = {{"return", "finder"}, {"cmd+return", "zed"}, {"opt+return", "cursor"}};
    if (withLocations) {
        // The id doubles as the folder name: `work` gets the root directory `/work` under the
        // scene's root, so these ids and the folders made below must agree.
        for (const auto& [id, name, icon, color] :
             std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
                 {"work", "Work Projects", "briefcase", "blue"},
                 {"play", "Side Projects", "gamecontroller", "orange"},
                 {"notes", "Notes", "book", "green"}}) {
            config.roots.push_back(RootConfig{.id = id,
                                              .name = name,
                                              .icon = icon,
                                              .colorID = color,
                                              .rootDir = scene.root() + "/" + id,
                                              .initGit = true});
        }
        // `clients` exists inside `work`, so the nested scene's `clients/acme/site` starts in a
        // real folder and goes on into two that are not there.
        scene.makeFolders({"work/clients", "play", "notes"});
    }
    // Comes after the config is filled and the folders are made. Without locations it starts with
    // the apps and keymap alone.
    scene.start(config);
    return *scene.state;
}

NewProjectSheet* sheet(Page& page, bool withLocations, const std::string& name) {
    AppState& state = makeState(withLocations);
    const Overlay::NewProject overlay{.prefillName = name};
    auto* view = new NewProjectSheet(state, overlay, nullptr);
    page.add(view);
    // Called by hand once the sheet is on the page; the scenes that change the sheet further do so
    // after this.
    view->controller().shown();
    return view;
}

const SceneRegistrar newProjectScenes({
    {.name = "new-project-empty", .build = [](Page& page) { sheet(page, true, ""); }, .themes = {"system", "dark"}},
    {.name = "new-project-typed",
     .build =
         [](Page& page) {
             auto* view = sheet(page, true, "Client Notes");
             // The location asks for the first built-in template, so the template chip shows.
             AppState& state = *keptStates().back()->state;
             // With no templates the sheet stays as typed, without the chip.
             if (!state.templates().empty()) {
                 const std::string id = state.templates().front().id;
                 // `roots[0]` is the `work` location and exists only because the sheet was made
                 // with locations.
                 state.editConfig([&](auto& config) { config.roots[0].templateID = id; });
                 // Tells the sheet directly about the edit, so that it takes in the template
                 // before it is drawn.
                 view->stateDidChange();
             }
         },
     .themes = {"system", "dark"}},
    {.name = "new-project-menu",
     .build =
         [](Page& page) {
             auto* view = sheet(page, true, "Client Notes");
             // Command is held and the opener focused before the menu opens; Command with Return
             // belongs to `zed` in the keymap.
             view->controller().setHeldCombo(KeyCombo::cmd());
             view->controller().setFocusedTarget(NewProjectSheetController::FocusTarget::opener);
             // A toggle, so it is called once: a second call would close the menu again.
             view->controller().toggleMenu();
         },
     .themes = {"system", "dark"}},
    {.name = "new-project-nested",
     .build = [](Page& page) { sheet(page, true, "clients/acme/site"); },
     .themes = {"system", "dark"}},
    {.name = "new-project-no-location",
     .build = [](Page& page) { sheet(page, false, ""); },
     .themes = {"system", "dark"}},
});

}  // namespace
