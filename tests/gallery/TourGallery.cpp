// The Welcome window: every page of the tour (and the intro of an updated tour), over a state
// in a temporary folder with three editors and the file manager configured, each the real
// window as the desktop shows it.

#include <filesystem>
#include <memory>

#include "Gallery.hpp"
#include "GalleryFixture.hpp"
#include "core/UIScale.hpp"
#include "state/AppState.hpp"
#include "tour/OnboardingWindow.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

// The state behind one tour window: three editors, the file manager, and Return set to Zed. tourAt
// builds a window over it and walks to a page, and addTour pictures the window and lets it go,
// which in turn frees this.
struct TourScenery : GalleryFixture {
    TourScenery() {
        ConfigStore::ConfigFile config;
        config.apps = {galleryApp("zed", "Zed", "Zed"),
                       galleryApp("code", "Visual Studio Code", "VS Code"),
                       galleryApp("kate", "Kate", "Kate"),
                       {.id = "finder", .title = "Finder", .compactTitle = "Finder", .launch = LaunchKind::reveal()}};
        // Return on zed and cmd+return on the file manager are what the usual-app and open-keys
        // pages display, so their captions depend on these two.
        config.keymap = {{"return", "zed"}, {"cmd+return", "finder"}};
        // Makes the three editors known to the fake workspace before the state starts. The file
        // manager is left out, as it is launched by reveal.
        for (const char* id : {"zed", "code", "kate"}) fakes.workspace.bundles[std::string("org.example.") + id] = id;
        start(config);
    }
};

// Each window has a state of its own, which it commits as it goes and which outlives it.
OnboardingWindow* tourAt(TourMode mode, std::optional<TourPage> page, std::shared_ptr<TourScenery> scenery = nullptr) {
    // A caller that needs the folder or the state itself passes its own scenery; the others get a
    // fresh one.
    if (!scenery) scenery = std::make_shared<TourScenery>();
    auto* window = new OnboardingWindow(*scenery->state, mode, {});
    // The empty callback is there for what it captures: the connection holds a share of the
    // scenery until the window is gone. The signal comes from the base destructor, after the
    // window's own has run, so the state is still there for it.
    QObject::connect(window, &QObject::destroyed, [scenery] {});
    // Keeps the machine's own documents folder out of the pictures.
    window->setDocumentsFolder(std::nullopt);
    // Pages are reached by advancing, as a user would, so the model passes through each one on the
    // way. The check for the last page ends the walk when the mode's tour lacks the wanted page.
    // Without a page the window stays where it opens, which is the intro for an updated tour.
    if (page)
        while (window->model().currentPage() != page && !window->model().isLastPage()) window->model().advance();
    return window;
}

// Takes over the window: it is pictured first, then closed and deleted once control is back in the
// event loop. Callers must finish all changes before this call and not touch the window
// afterwards.
void addTour(Page& page, const QString& caption, OnboardingWindow* window) {
    page.addCaption(caption);
    page.add(windowPicture(*window));
    window->close();
    window->deleteLater();
}

const SceneRegistrar tourScenes({
    {.name = "tour-intro",
     .build = [](Page& page) { addTour(page, "Updated tour: the intro", tourAt(TourMode::updated(1), std::nullopt)); },
     .themes = {"system", "dark"}},
    {.name = "tour-welcome",
     .build = [](Page& page) { addTour(page, "Welcome", tourAt(TourMode::firstRun(), TourPage::welcome)); },
     .themes = {"system", "dark"}},
    {.name = "tour-location",
     .build =
         [](Page& page) { addTour(page, "Location: no folder yet", tourAt(TourMode::firstRun(), TourPage::location)); },
     .themes = {"system", "dark"}},
    {.name = "tour-location-chosen",
     .build =
         [](Page& page) {
             auto scenery = std::make_shared<TourScenery>();
             // The scenery is shared with the window, so the location is adopted into the very
             // state the window shows.
             auto* window = tourAt(TourMode::firstRun(), TourPage::location, scenery);
             const std::string folder = scenery->home.filePath("Client Projects").toStdString();
             // The folder is created first, so that the adopted location exists on disk.
             std::filesystem::create_directories(folder);
             window->model().adoptLocation(folder, "Client Projects", *scenery->state);
             addTour(page, "Location: a folder chosen", window);
         },
     .themes = {"system", "dark"}},
    {.name = "tour-returnapp",
     .build =
         [](Page& page) {
             auto* window = tourAt(TourMode::firstRun(), TourPage::returnApp);
             window->model().setTileKeyboardActive(true);
             // Tiles count from 0 in the order of the configured applications: 0 is Zed and 1 is
             // VS Code. This separates the keyboard's tile from the chosen one.
             window->model().setTileIndex(1);
             addTour(page, "Usual app: Zed on Return, the keyboard on VS Code", window);
         },
     .themes = {"system", "dark"}},
    {.name = "tour-search",
     .build = [](Page& page) { addTour(page, "Search", tourAt(TourMode::firstRun(), TourPage::search)); },
     .themes = {"system", "dark"}},
    {.name = "tour-openkeys",
     .build =
         [](Page& page) {
             auto* window = tourAt(TourMode::replay(), TourPage::openKeys);
             // The command modifier is the one the caption calls Ctrl.
             window->model().setHeld(KeyCombo::cmd());
             addTour(page, "Open keys: Ctrl held", window);
         },
     .themes = {"system", "dark"}},
    {.name = "tour-newproject",
     .build =
         [](Page& page) {
             addTour(page, "New project, last page", tourAt(TourMode::firstRun(), TourPage::newProject));
         },
     .themes = {"system", "dark"}},
    {.name = "tour-refused-key",
     .build =
         [](Page& page) {
             // The desktop holds the summon key: the pages that name it say so.
             for (const TourPage shown : {TourPage::welcome, TourPage::newProject}) {
                 // A new window for each of the two pages, since the picture step disposes of the
                 // one before.
                 auto* window = tourAt(TourMode::firstRun(), shown);
                 window->setSummonKeyAvailability([] { return SummonKeyAvailability::taken; });
                 addTour(page, shown == TourPage::welcome ? "Summon key taken: welcome" : "Summon key taken: last page",
                         window);
             }
         },
     .themes = {"system", "dark"}},
});

}  // namespace
