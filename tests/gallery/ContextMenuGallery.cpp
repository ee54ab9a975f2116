// The launcher's context menus over a small fixture: the project menu with and without the
// open-with flyout, an individual folder's menu, the location menu, and a menu moved in from
// the panel's corner.
#include <QDir>
#include <QPainter>

#include <fstream>
#include <memory>

#include "Gallery.hpp"
#include "GalleryFixture.hpp"
#include "core/UIScale.hpp"
#include "launcher/ApplicationIconCache.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "state/AppState.hpp"
#include "theme/QtTheme.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

// A home with a location of two projects, an individual folder and four openers, whose
// applications have icons of their own (drawn here, as files beside their desktop entries).
struct Fixture : GalleryFixture {
    std::unique_ptr<ApplicationIconCache> icons;

    Fixture() {
        makeFolders({"Code/website", "Code/api-server/.git", "Sketches"});
        ConfigStore::ConfigFile config;
        config.roots = {RootConfig{
            .id = "code", .name = "Code Projects", .icon = "folder", .colorID = "teal", .rootDir = root() + "/Code"}};
        config.individualFolders = {IndividualFolderConfig{.id = "sketches", .path = root() + "/Sketches"}};
        addApplication("org.example.code", QColor(0x2f, 0x80, 0xed), "C");
        addApplication("org.example.zed", QColor(0x6d, 0x5d, 0xd3), "Z");
        addApplication("org.example.terminal", QColor(0x33, 0x33, 0x33), ">");
        config.apps = {galleryApp("code", "Visual Studio Code", "Code"), galleryApp("zed", "Zed", "Zed"),
                       galleryApp("terminal", "Terminal", "Terminal"), galleryApp("finder", "File Manager", "Files")};
        config.keymap = {{"return", "code"}, {"cmd+return", "zed"}, {"opt+return", "terminal"}};
        ConfigStore::RecentsFile recents;
        recents.overrides[root() + "/Code/website"] = ProjectOverride{.icon = "star", .colorID = "plum"};
        start(config, recents);
        icons = std::make_unique<ApplicationIconCache>(fakes.workspace, state->openerService());
        ApplicationIcon::setSource(icons.get());
    }
    ProjectFolder project(const char* relative) {
        return state->makeProjectFolder(home.filePath(relative).toStdString(), std::nullopt).value_or(ProjectFolder{});
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// A panel with a menu open at `point`, its flyout shown when asked.
// The panel's size and the point are in points at scale 1, scaled like the menu.
QWidget* panel(const MenuTarget& target, MenuPoint point, bool flyout, QSize size = {760, 470}) {
    const double scale = currentUIScale();
    point = {point.x * scale, point.y * scale};
    auto* box = new PaintBox(size * scale, [](QPainter& p, const QRectF& r, const Tokens& t) {
        fillRoundedRect(p, r, 13, toQColor(t.surface().withOpacity(0.92)));
        strokeRoundedRectInside(p, r, 13, toQColor(t.border()), 1);
    });
    Fixture& f = fixture();
    f.state->setOverlay(Overlay{Overlay::ContextMenu{target, point}});
    // Each panel keeps the menu it was built with: its bridge passes on no later change.
    auto* bridge = new StateBridge(*f.state, box);
    auto* host = new ContextMenuHost(*f.state, *bridge, box);
    bridge->blockSignals(true);
    if (flyout && host->menu()) host->menu()->setOpenWithShown(true);
    return box;
}

void projectMenusPage(Page& page) {
    Fixture& f = fixture();
    page.row("Project menu, then with the open-with flyout")
        ->addWidget(panel(MenuTarget::project(f.project("Code/website")), {24, 16}, false, {330, 470}));
    page.row("")->addWidget(panel(MenuTarget::project(f.project("Code/api-server")), {24, 16}, true, {560, 470}));
    page.row("An individual folder, opened near the bottom-right corner")
        ->addWidget(panel(MenuTarget::project(f.project("Sketches")), {520, 400}, false, {560, 470}));
}

void locationMenuPage(Page& page) {
    page.row("Location menu")->addWidget(panel(MenuTarget::root("code"), {24, 16}, false, {330, 330}));
}

const SceneRegistrar contextMenuScenes({
    {.name = "context-menu-project", .build = projectMenusPage, .themes = {"system", "dark", "cobalt"}},
    {.name = "context-menu-location", .build = locationMenuPage, .themes = {"system", "dark"}},
});

}  // namespace
