// The launcher window over small fixtures: the list with each kind of row, the empty states,
// the access card, a toast and a confirmation.
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

#include <memory>

#include "Gallery.hpp"
#include "GalleryFixture.hpp"
#include "core/UIScale.hpp"
#include "launcher/LauncherRootView.hpp"
#include "launcher/SearchField.hpp"
#include "platform/FakeMotionPreference.hpp"
#include "state/AppState.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

// A home with one location of dated and plain projects, a favourite and an individual
// folder; each window has its own, so that one scene's state never shows in another.
struct Fixture : GalleryFixture {
    // The flags choose what the config names, not what lies on disk. `unreadable` matters only
    // together with `withLocation`, while `clients` adds its location on its own.
    explicit Fixture(bool withLocation = true, bool unreadable = false, bool clients = false) {
        // Made whatever the flags are. `web` occurs under both Code and Clients, which the
        // two-location scenes depend on, and `Locked` is not in the list, so an `unreadable`
        // location points to a folder not made here.
        makeFolders({"Code/website", "Code/api-server", "Code/2024-03-18 launch notes", "Code/design-system",
                     "Code/web/shop", "Sketches", "Clients/web/storefront", "Clients/web/landing-page",
                     "Clients/harbor"});
        ConfigStore::ConfigFile config;
        if (withLocation)
            config.roots = {RootConfig{.id = "code",
                                       .name = "Code Projects",
                                       .icon = "folder",
                                       .colorID = "teal",
                                       .rootDir = unreadable ? root() + "/Locked" : root() + "/Code"}};
        // A second location with a folder of the same name, so that a typed "web/" fits two.
        if (clients)
            config.roots.push_back(RootConfig{.id = "clients",
                                              .name = "Client Work",
                                              .icon = "folder",
                                              .colorID = "orange",
                                              .rootDir = root() + "/Clients"});
        // Tied to the same flag as the Code location, so that with `withLocation` and `clients`
        // both false the config has neither locations nor individual folders.
        if (withLocation)
            config.individualFolders = {IndividualFolderConfig{.id = "sketches", .path = root() + "/Sketches"}};
        config.apps = {galleryApp("code", "Code", "Code"), galleryApp("term", "Terminal", "Terminal"),
                       galleryApp("studio", "Example Studio Community Edition", "Example Studio Community")};
        // The values are the ids of the apps above, so an id changed there must change here too.
        // Shift has no entry, which the held-keys scene needs.
        config.keymap = {{"return", "code"}, {"cmd+return", "term"}, {"opt+return", "studio"}};
        ConfigStore::RecentsFile recents;
        // The key is the project's full path and has to match the folder made above, or the star
        // and colour would belong to no row.
        if (withLocation)
            recents.overrides[root() + "/Code/website"] = ProjectOverride{.icon = "star", .colorID = "plum"};
        start(config, recents);
    }
};

// Owns the fixtures until the program exits, because the views built on their state and bridge
// outlive the call that makes them.
std::vector<std::unique_ptr<Fixture>>& fixtures() {
    static std::vector<std::unique_ptr<Fixture>> all;
    return all;
}

// A window of 720 × 480 points; `prepare` sets the state up before it is drawn.
QWidget* window(const std::function<void(Fixture&)>& prepare, bool withLocation = true, bool unreadable = false,
                bool clients = false) {
    // The vector may move its pointers as it grows, but the fixture stays where it is on the heap,
    // so this reference and the view's hold for later windows too.
    auto& f = *fixtures().emplace_back(std::make_unique<Fixture>(withLocation, unreadable, clients));
    f.state->rebuildItems(true);
    auto* view = new LauncherRootView(*f.state, *f.bridge);
    // Pictures show the toast in place, not on its way in.
    static FakeMotionPreference still(true);
    // The view gets an address and outlives this call, hence the static object, which all windows
    // share.
    view->setMotionPreference(&still);
    // The points are scaled to pixels: at a scale of 1.5 the view is 1080 × 720.
    view->setFixedSize(QSize(720, 480) * currentUIScale());
    // Runs once the view exists and the items are built, so `prepare` can pick ids out of
    // `cachedItems()`.
    prepare(f);
    // Several passes, so that work queued while handling the first events is also done before the
    // view is handed over.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    return view;
}

void listPage(Page& page) {
    page.row("A location's projects, the selected one with the cursor")->addWidget(window([](Fixture& f) {
        f.state->setScope(Scope::root("code"));
        // The scope is set first, so the id comes from that scope's list. Index 1 is the second
        // row; a list of fewer than two keeps the selection it has.
        if (f.state->cachedItems().size() > 1) f.state->setSelectionID(f.state->cachedItems()[1].id());
    }));
    page.row("A search: the create row and the ranked projects")->addWidget(window([](Fixture& f) {
        f.state->setQuery("web");
    }));
    page.row("A typed path that fits no folder")->addWidget(window([](Fixture& f) { f.state->setQuery("code/web/"); }));
    page.row("A new name: the create row selected with its Return chip")->addWidget(window([](Fixture& f) {
        f.state->setQuery("brand new idea");
    }));
    page.row("A typed folder path that fits a folder in two locations: the path-folder suggestions")
        ->addWidget(window([](Fixture& f) { f.state->setQuery("web/"); }, true, false, true));
    page.row("The second suggestion selected")
        ->addWidget(window(
            [](Fixture& f) {
                f.state->setQuery("web/");
                // Counts path-folder rows alone: `++seen` is reached only when the type test
                // holds. With Code/web and Clients/web the count goes 1, 2 and the second is
                // selected; with fewer than two, neither selection nor focus changes.
                int seen = 0;
                for (const auto& item : f.state->cachedItems())
                    if (std::holds_alternative<ListItem::PathFolder>(item.value) && ++seen == 2) {
                        f.state->setSelectionID(item.id());
                        f.state->setFocusedPanel(FocusPanel::projects);
                    }
            },
            true, false, true));
    page.row("A typed absolute path: the add-folder row")->addWidget(window([](Fixture& f) {
        // Sketches is among the fixture's folders but `ideas` is not, so the typed path ends in a
        // name that has no folder yet.
        f.state->setQuery(f.home.path().toStdString() + "/Sketches/ideas/");
    }));
}

// The scope's first project selected, the Projects panel focused.
void selectFirstProject(Fixture& f) {
    f.state->setScope(Scope::root("code"));
    // Rows that hold no project are skipped, so the selection lands on the first real project even
    // if other rows stand above it.
    for (const auto& item : f.state->cachedItems())
        if (item.project()) {
            f.state->setSelectionID(item.id());
            break;
        }
    // Focus moves even when no project was found.
    f.state->setFocusedPanel(FocusPanel::projects);
}

void openingPage(Page& page) {
    page.row("The selected row's opening controls")->addWidget(window(selectFirstProject));
    page.row("Held keys that open nothing")->addWidget(window([](Fixture& f) {
        selectFirstProject(f);
        // The keymap binds Return plain, with Command and with Option, so Shift alone matches no
        // app.
        f.state->setHeldModifiers(KeyCombo::shift());
    }));
    page.row("The focused open ladder, its second row under the cursor")->addWidget(window([](Fixture& f) {
        selectFirstProject(f);
        // Must follow `selectFirstProject`, which leaves the focus on the Projects panel.
        f.state->setFocusedPanel(FocusPanel::open);
        // The cursor counts from zero, so 1 is the second row.
        f.state->setOpenCursor(1);
    }));
}

void emptyPage(Page& page) {
    page.row("No locations")->addWidget(window([](Fixture&) {}, false));
    page.row("No favorites")->addWidget(window([](Fixture& f) {
        // The filter and a query that occurs in no folder name together leave no project to list.
        f.state->setFavoritesOnly(true);
        f.state->setQuery("zzz");
    }));
    page.row("Access card")->addWidget(window([](Fixture& f) { f.state->setScope(Scope::root("code")); }, true, true));
}

void overlaysPage(Page& page) {
    page.row("Toast")->addWidget(window([](Fixture& f) {
        f.state->setScope(Scope::root("code"));
        f.state->showFeedback(Feedback::Kind::success, "Opened in Code");
    }));
    page.row("Confirmation")->addWidget(window([](Fixture& f) {
        f.state->setScope(Scope::root("code"));
        const auto& items = f.state->cachedItems();
        for (const auto& item : items)
            if (const auto* project = item.project()) {
                // This only opens the question about the first project; nothing here confirms it.
                // Without a project in the list no overlay is set.
                f.state->setOverlay(Overlay{Overlay::ConfirmTrash{*project}});
                break;
            }
    }));
    // A folder dragged over the panel: the drop hint.
    QWidget* dragged = window([](Fixture& f) { f.state->setScope(Scope::root("code")); });
    page.row("Drop hint")->addWidget(dragged);
    // The event goes out after the view has joined the page. No leave or drop follows, so nothing
    // here ends the drag before the picture.
    if (auto* root = qobject_cast<LauncherRootView*>(dragged)) {
        // A drag event points to its data without owning it, so the data is static and outlives
        // the event.
        static QMimeData folder;
        folder.setUrls({QUrl::fromLocalFile(QDir::homePath())});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &folder, Qt::NoButton, Qt::NoModifier);
        // `sendEvent` delivers before it returns, which is why `enter` can live on the stack.
        QCoreApplication::sendEvent(root, &enter);
    }
}

// Constructed during static initialisation, so the scenes are registered without a call from
// elsewhere.
const SceneRegistrar launcherWindowScenes({
    {.name = "launcher-list", .build = listPage, .themes = {"system", "dark", "cobalt"}},
    {.name = "launcher-empty", .build = emptyPage, .themes = {"system", "dark", "cobalt"}},
    {.name = "launcher-opening", .build = openingPage, .themes = {"system", "dark", "cobalt"}},
    {.name = "launcher-overlays", .build = overlaysPage, .themes = {"system", "dark", "cobalt"}},
});

}  // namespace
