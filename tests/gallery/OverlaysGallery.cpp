// The launcher's overlays in the launcher panel (its themed root, in the page's theme): the
// command palette, the project details sheet, the classify-folder and rename sheets and the
// icon picker in its host, over a small fixture whose applications have icons of their own;
// then every overlay in the panel at its real size.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <fstream>
#include <memory>
#include <optional>

#include "Gallery.hpp"
#include "GalleryFixture.hpp"
#include "core/UIScale.hpp"
#include "launcher/ApplicationIconCache.hpp"
#include "launcher/CommandPaletteView.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "launcher/LauncherNavigationBar.hpp"
#include "launcher/LauncherOverlayHost.hpp"
#include "launcher/LauncherRootView.hpp"
#include "sheets/IconPickerView.hpp"
#include "sheets/NewProjectSheet.hpp"
#include "shell/ThemedRoot.hpp"
#include "state/AppState.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/QtTheme.hpp"
#include "viewsupport/SheetHost.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

// One state per panel: a location with three folders, a folder outside it, and five applications
// with drawn icons. The window helper below builds a fixture from the page's tokens, lays a root
// view over its state and bridge, and then lets each page open an overlay by changing that state.
// Nothing is clicked to open an overlay; the view follows the state once events have run.
struct Fixture : GalleryFixture {
    std::unique_ptr<ApplicationIconCache> icons;

    explicit Fixture(const Tokens& tokens) {
        // Parents are made along the way, so Code/api-server exists because its .git does. That
        // .git folder is what makes it the repository the palette page needs.
        makeFolders({"Code/website", "Code/api-server/.git", "Code/2024-03-18 launch notes", "Sketches"});
        ConfigStore::ConfigFile config;
        // Three exceptions that hold for this location alone: cmd+return goes to terminal here,
        // while the keymap further down sends it to zed. The pages that edit this location show
        // these three rows, so their captions depend on the count.
        config.roots = {RootConfig{.id = "code",
                                   .name = "Code Projects",
                                   .icon = "folder",
                                   .colorID = "teal",
                                   .rootDir = root() + "/Code",
                                   .openerOverrides = OpenerOverrides{
                                       {"cmd+return", "terminal"}, {"opt+return", "kate"}, {"shift+return", ""}}}};
        config.individualFolders = {IndividualFolderConfig{.id = "sketches", .path = root() + "/Sketches"}};
        addApplication("org.example.code", QColor(0x2f, 0x80, 0xed), "C");
        addApplication("org.example.zed", QColor(0x6d, 0x5d, 0xd3), "Z");
        addApplication("org.example.terminal", QColor(0x33, 0x33, 0x33), ">");
        addApplication("org.example.kate", QColor(0x1d, 0x99, 0xf3), "K");
        addApplication("org.example.helix", QColor(0x9b, 0x59, 0xb6), "H");
        // The five ids are the last parts of the five names registered above. Keep the two lists
        // in step when an application is added, so that it has an icon too.
        config.apps = {galleryApp("code", "Visual Studio Code", "Code"), galleryApp("zed", "Zed", "Zed"),
                       galleryApp("terminal", "Terminal", "Terminal"), galleryApp("kate", "Kate", "Kate"),
                       galleryApp("helix", "Helix", "Helix")};
        config.keymap = {{"return", "code"}, {"cmd+return", "zed"}};
        // The themed root is built from the state, not from the page, so the page's theme has to
        // travel through the config.
        config.theme = tokens.theme;
        ConfigStore::RecentsFile recents;
        // Overrides are keyed by the folder's full path, the same string the recent entry below
        // uses. With another spelling of the path the star and the plum colour would not reach the
        // project.
        recents.overrides[root() + "/Code/website"] = ProjectOverride{.icon = "star", .colorID = "plum"};
        // The time is counted back from now, so an age worked out from it is three hours on
        // whatever day the gallery runs.
        recents.recents = {RecentEntry{.path = root() + "/Code/website",
                                       .rootID = "code",
                                       .rootName = "Code Projects",
                                       .projectName = "website",
                                       .lastOpenedAt = std::chrono::system_clock::now() - std::chrono::hours(3),
                                       .interactionCount = 2}};
        // The config has to be complete here, and the lines below go through the state, so they
        // come after the start.
        start(config, recents);
        icons = std::make_unique<ApplicationIconCache>(fakes.workspace, state->openerService());
        // The source is set for the whole program by a bare pointer, so the newest fixture's cache
        // is the one in use. The fixture keeps ownership, which is one more reason it must not be
        // dropped while panels can still be drawn.
        ApplicationIcon::setSource(icons.get());
        state->setScope(Scope::root("code"));
    }

    // Walks the cached items, passes over those that are not projects, and returns a copy of the
    // first whose folder name matches exactly: "2024-03-18 launch notes" needs its date. An
    // unknown name gives an empty project instead of an error, so a misspelt name shows up only in
    // the picture.
    ProjectFolder project(const std::string& name) const {
        for (const auto& item : state->cachedItems())
            if (const auto* p = item.project(); p && p->folderName == name) return *p;
        return {};
    }
};

// Keeps every fixture until the program ends, because the panels stay in their pages after the
// window helper has returned. The vector holds pointers, so when it grows the fixtures stay where
// they are and references to them, such as those captured by callbacks, remain valid.
std::vector<std::unique_ptr<Fixture>>& fixtures() {
    static std::vector<std::unique_ptr<Fixture>> all;
    return all;
}

// The pinned panel on the page, 720 × 480 points times the UI scale unless a size is given, in
// its themed root as the app builds it, so that what the overlay builds finds its theme; then
// `prepare` sets the state up, and `then` works the view once it is drawn.
LauncherRootView* window(Page& page, const QString& caption, const std::function<void(Fixture&)>& prepare,
                         std::optional<QSize> size = std::nullopt,
                         const std::function<void(Fixture&, LauncherRootView&)>& then = {}) {
    // A new fixture for each call, so an overlay, a selection or a highlight set for one panel
    // cannot show in another.
    auto& f = *fixtures().emplace_back(std::make_unique<Fixture>(page.tokens()));
    // Set before the view is made, so that it is built as the pinned panel from the start.
    f.state->setSpotlight(false);
    auto* view = new LauncherRootView(*f.state, *f.bridge);
    // Only the themed root goes into the row, with the view inside it. The view's own pointer is
    // kept for the later steps and for the caller.
    auto* root = new ThemedRoot(*f.state, *f.bridge, view);
    // The default follows the scale: at 1.5 the panel is 1080 × 720. A size that is passed in is
    // used as it stands, which the pages at the panel's real size rely on.
    root->setFixedSize(size.value_or(QSize(720, 480) * currentUIScale()));
    page.row(caption)->addWidget(root);
    // Runs with the view already in place, so the overlay arrives as a change of state on a live
    // view, the way it does in the app.
    prepare(f);
    // Several rounds, so that work set off by one round is done in the next. The sheet, palette or
    // menu that `then` looks for has to exist by the end of them.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    if (then) {
        then(f, *view);
        // What `then` changed needs the same settling before the page is drawn.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    return view;
}

// A project's selection id is its path. The name is looked up through the fixture, so it must be
// one of the folders in the location.
void select(Fixture& f, const std::string& name) { f.state->setSelectionID(f.project(name).path); }

// Showing the palette starts it at its first row, so the page is shown (off screen) before
// the highlight moves; `row` counts from the end when negative.
void highlightPaletteRow(Fixture& f, LauncherRootView& view, int row) {
    QWidget* page = view.window();
    // Must be set before show, or a real window would appear on the desktop.
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->show();
    QCoreApplication::processEvents();
    // Without an open palette nothing happens. With nine rows, -1 becomes index 8 and 2 stays 2,
    // the third row. The result is not clamped here, so the caller must ask for a row that exists.
    if (auto* palette = view.overlayHost()->palette())
        f.state->setPaletteIndex(row < 0 ? palette->rowCount() + row : row);
}

// The palette's overlay value names no project. The selection is what tells it which one to act
// on, so it is set first.
void openPalette(Fixture& f, const std::string& name) {
    select(f, name);
    f.state->setOverlay(Overlay{Overlay::CommandPalette{}});
}

void palettePage(Page& page) {
    window(
        page, "Command palette: a project with two keyed applications and one more",
        [](Fixture& f) { openPalette(f, "website"); }, std::nullopt,
        [](Fixture& f, LauncherRootView& view) { highlightPaletteRow(f, view, 2); });
    window(
        page, "A git repository (no git row), the last row highlighted",
        [](Fixture& f) { openPalette(f, "api-server"); }, std::nullopt,
        [](Fixture& f, LauncherRootView& view) { highlightPaletteRow(f, view, -1); });
}

// No size is passed on this page, so these panels grow with the interface scale, unlike those on
// the panel-fit pages.
void sheetsPage(Page& page) {
    window(page, "Project details",
           [](Fixture& f) { f.state->setOverlay(Overlay{Overlay::ProjectDetails{f.project("website")}}); });
    window(page, "Classify folder", [](Fixture& f) {
        // This path is none of the fixture's folders; it is there for its length, which makes the
        // sheet shorten it in the middle.
        f.state->setOverlay(Overlay{Overlay::ClassifyFolder{
            FolderCandidate{.path = "~/Documents/Clients/2024/very long folder name for the middle/Northwind"}}});
    });
    window(page, "Rename",
           [](Fixture& f) { f.state->setOverlay(Overlay{Overlay::Rename{f.project("2024-03-18 launch notes")}}); });
    window(page, "Icon picker for a project", [](Fixture& f) {
        f.state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::project(f.project("website"))}});
    });
}

// The panel as the app has it, 720 × 560 (the interface scale does not make it larger): every
// overlay fits it, scrolling what it cannot show at once.
constexpr QSize realPanel(720, 560);
// The smallest panel the window allows.
constexpr QSize smallestPanel(600, 440);

void fitSheetsPage(Page& page) {
    window(
        page, "New project, the opener menu open",
        [](Fixture& f) { f.state->setOverlay(Overlay{Overlay::NewProject{.prefillName = "notes", .rootID = "code"}}); },
        realPanel,
        [](Fixture&, LauncherRootView& view) {
            // The cast gives null both when no sheet is up and when another kind is on top, and
            // the steps are then skipped, leaving the menu closed in the picture.
            if (auto* sheet = dynamic_cast<NewProjectSheet*>(view.sheetHost()->topmostSheet())) {
                // toggleMenu takes no target, so the opener has to be the focused one before it is
                // called.
                sheet->controller().setFocusedTarget(NewProjectSheetController::FocusTarget::opener);
                sheet->controller().toggleMenu();
            }
        });
    window(
        page, "Edit location: three open-key exceptions",
        [](Fixture& f) { f.state->setOverlay(Overlay{Overlay::EditRootOpenKeys{"code"}}); }, realPanel);
    window(
        page, "Edit open keys… in the smallest panel: the section scrolled into view",
        [](Fixture& f) { f.state->setOverlay(Overlay{Overlay::EditRootOpenKeys{"code"}}); }, smallestPanel,
        [](Fixture&, LauncherRootView& view) {
            // The section is brought into view once the sheet is on screen.
            QWidget* shown = view.window();
            // Unlike the other sheets, this one needs its page shown before the picture, because
            // the scroll waits for that. The rounds of events after it give the scroll time to
            // happen.
            shown->setAttribute(Qt::WA_DontShowOnScreen);
            shown->show();
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        });
    // An edit without a location id is the sheet for adding one.
    window(
        page, "Add location", [](Fixture& f) { f.state->setOverlay(Overlay{Overlay::EditRoot{std::nullopt}}); },
        realPanel);
}

void fitCardsPage(Page& page) {
    window(
        page, "Icon picker for a project, About Favorites open",
        [](Fixture& f) {
            f.state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::project(f.project("website"))}});
        },
        realPanel,
        [](Fixture&, LauncherRootView& view) {
            // Either pointer can be null, and the section then stays closed. Going through the
            // button's click opens it along the same path as a user's press.
            if (auto* picker = view.overlayHost()->iconPicker(); picker && picker->favoritesToggle())
                picker->favoritesToggle()->click();
        });
    window(
        page, "Icon picker for a location",
        [](Fixture& f) { f.state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::root("code")}}); }, realPanel);
    window(
        page, "Project details",
        [](Fixture& f) { f.state->setOverlay(Overlay{Overlay::ProjectDetails{f.project("website")}}); }, realPanel);
    // In a panel of fixed height the last row is the one that proves the list scrolls to its
    // highlight.
    window(
        page, "Command palette, the last row highlighted", [](Fixture& f) { openPalette(f, "website"); }, realPanel,
        [](Fixture& f, LauncherRootView& view) { highlightPaletteRow(f, view, -1); });
}

void fitMenusPage(Page& page) {
    // Takes a function that finds the project, not the project itself, because the fixture it
    // comes from is not made until the window helper runs.
    const auto menu = [&page](const QString& caption, const std::function<ProjectFolder(Fixture&)>& target,
                              bool flyout) {
        window(
            page, caption,
            [target](Fixture& f) {
                // The point lies 30 from the right edge and 30 from the bottom of the 720 × 560
                // panel, too close for a menu to open down and to the right, so it has to be moved
                // to fit.
                f.state->setOverlay(Overlay{Overlay::ContextMenu{MenuTarget::project(target(f)), {690, 530}}});
            },
            realPanel,
            [flyout](Fixture&, LauncherRootView& view) {
                // The host is found by its type among the view's descendants. It or its menu may
                // be null, in which case the flyout is left alone.
                auto* host = view.findChild<ContextMenuHost*>();
                if (flyout && host && host->menu()) host->menu()->setOpenWithShown(true);
            });
    };
    menu(
        "A project's menu opened near the corner", [](Fixture& f) { return f.project("website"); }, false);
    menu(
        "Its open-with flyout", [](Fixture& f) { return f.project("website"); }, true);
    menu(
        "An individual folder's menu",
        [](Fixture& f) {
            // Sketches lies outside the location, so it is built from its path with no location id
            // instead of being looked up by name. If that yields nothing, the menu gets an empty
            // project.
            return f.state->makeProjectFolder(f.home.filePath("Sketches").toStdString(), std::nullopt)
                .value_or(ProjectFolder{});
        },
        false);
}

// The navigation bar's scope menu, opened as a click on the scope's title opens it.
// The menu hangs from the bar where the layout put it, so the page is laid out (shown off
// screen) before the menu opens.
DesignedMenuView* openScopeMenu(LauncherRootView& view) {
    auto* bar = view.findChild<LauncherNavigationBar*>();
    if (!bar) return nullptr;
    QWidget* page = view.window();
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->show();
    QCoreApplication::processEvents();
    bar->pressAccessiblePart(0);
    // Null when there is no bar or no menu came up, so callers test the result before they use it.
    return bar->scopeMenu();
}

void scopeMenuPage(Page& page) {
    // Nothing to prepare: this menu belongs to the navigation bar and is not one of the state's
    // overlays.
    window(
        page, "The scope menu, Manage Code open by the pointer", [](Fixture&) {}, realPanel,
        [](Fixture&, LauncherRootView& view) {
            if (DesignedMenuView* menu = openScopeMenu(view)) menu->setOpenWithShown(true);
        });
    window(
        page, "Twelve locations: the menu scrolls; the last location's menu open by the keys",
        [](Fixture& f) {
            f.state->editConfig([&f](ConfigStore::ConfigFile& config) {
                // Counts from 2 to 12, which adds eleven locations to the fixture's own one and
                // makes the caption's twelve. Their folders are not created; the menu needs only
                // the entries.
                for (int i = 2; i <= 12; ++i)
                    config.roots.push_back(RootConfig{.id = "place" + std::to_string(i),
                                                      .name = "Place " + std::to_string(i) + " Projects",
                                                      .icon = "folder",
                                                      .rootDir = f.root() + "/Place" + std::to_string(i)});
            });
        },
        realPanel,
        [](Fixture&, LauncherRootView& view) {
            if (DesignedMenuView* menu = openScopeMenu(view)) {
                // One step back from the opening position is the short way to the last location.
                // Its flyout opens for the current row, so this comes before enterFlyout, and the
                // step of two after it moves within the flyout.
                menu->moveCurrent(-1);
                menu->enterFlyout();
                menu->moveCurrent(+2);
            }
        });
}

// The constructor of this object hands the pages over while the program starts, before main. A
// page function that is not listed here is never built.
const SceneRegistrar overlayScenes({
    {.name = "launcher-scope-menu", .build = scopeMenuPage, .themes = {"light", "dark"}},
    {.name = "launcher-palette", .build = palettePage, .themes = {"system", "dark", "cobalt"}},
    {.name = "launcher-overlay-sheets", .build = sheetsPage, .themes = {"system", "dark", "cobalt"}},
    {.name = "panel-fit-sheets", .build = fitSheetsPage, .themes = {"system", "dark"}},
    {.name = "panel-fit-cards", .build = fitCardsPage, .themes = {"system", "dark"}},
    {.name = "panel-fit-menus", .build = fitMenusPage, .themes = {"system", "dark"}},
});

}  // namespace
