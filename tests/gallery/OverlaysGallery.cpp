// The launcher's overlays in the launcher panel (its themed root, in the page's theme): the
// command palette, the project details sheet, the classify-folder and rename sheets and the
// icon picker in its host, over a small fixture whose applications have icons of their own.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <fstream>
#include <memory>

#include "Gallery.hpp"
#include "GalleryFixture.hpp"
#include "app/ThemedRoot.hpp"
#include "core/UIScale.hpp"
#include "launcher/ApplicationIconCache.hpp"
#include "launcher/LauncherRootView.hpp"
#include "state/AppState.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/QtTheme.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

struct Fixture : GalleryFixture {
    std::unique_ptr<ApplicationIconCache> icons;

    explicit Fixture(const Tokens& tokens) {
        makeFolders({"Code/website", "Code/api-server/.git", "Code/2024-03-18 launch notes", "Sketches"});
        ConfigStore::ConfigFile config;
        config.roots = {RootConfig{
            .id = "code", .name = "Code Projects", .icon = "folder", .colorID = "teal", .rootDir = root() + "/Code"}};
        addApplication("org.example.code", QColor(0x2f, 0x80, 0xed), "C");
        addApplication("org.example.zed", QColor(0x6d, 0x5d, 0xd3), "Z");
        addApplication("org.example.terminal", QColor(0x33, 0x33, 0x33), ">");
        config.apps = {galleryApp("code", "Visual Studio Code", "Code"), galleryApp("zed", "Zed", "Zed"),
                       galleryApp("terminal", "Terminal", "Terminal")};
        config.keymap = {{"return", "code"}, {"cmd+return", "zed"}};
        config.theme = tokens.theme;
        ConfigStore::RecentsFile recents;
        recents.overrides[root() + "/Code/website"] = ProjectOverride{.icon = "star", .colorID = "plum"};
        recents.recents = {RecentEntry{.path = root() + "/Code/website",
                                       .rootID = "code",
                                       .rootName = "Code Projects",
                                       .projectName = "website",
                                       .lastOpenedAt = std::chrono::system_clock::now() - std::chrono::hours(3),
                                       .interactionCount = 2}};
        start(config, recents);
        icons = std::make_unique<ApplicationIconCache>(fakes.workspace, state->openerService());
        ApplicationIcon::setSource(icons.get());
        state->setScope(Scope::root("code"));
    }

    ProjectFolder project(const std::string& name) const {
        for (const auto& item : state->cachedItems())
            if (const auto* p = item.project(); p && p->folderName == name) return *p;
        return {};
    }
};

std::vector<std::unique_ptr<Fixture>>& fixtures() {
    static std::vector<std::unique_ptr<Fixture>> all;
    return all;
}

// The pinned panel of 720 × 480 points on the page, in its themed root as the app builds it,
// so that what the overlay builds finds its theme; then `prepare` sets the state up.
void window(Page& page, const QString& caption, const std::function<void(Fixture&)>& prepare) {
    auto& f = *fixtures().emplace_back(std::make_unique<Fixture>(page.tokens()));
    f.state->setSpotlight(false);
    auto* root = new ThemedRoot(*f.state, *f.bridge, new LauncherRootView(*f.state, *f.bridge));
    root->setFixedSize(QSize(720, 480) * currentUIScale());
    page.row(caption)->addWidget(root);
    prepare(f);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void select(Fixture& f, const std::string& name) { f.state->setSelectionID(f.project(name).path); }

void palettePage(Page& page) {
    window(page, "Command palette: a project with two keyed applications and one more", [](Fixture& f) {
        select(f, "website");
        f.state->setOverlay(Overlay{Overlay::CommandPalette{}});
        QCoreApplication::processEvents();
        f.state->setPaletteIndex(2);
    });
    window(page, "A git repository (no git row), the last row highlighted", [](Fixture& f) {
        select(f, "api-server");
        f.state->setOverlay(Overlay{Overlay::CommandPalette{}});
        QCoreApplication::processEvents();
        f.state->setPaletteIndex(9);
    });
}

void sheetsPage(Page& page) {
    window(page, "Project details",
           [](Fixture& f) { f.state->setOverlay(Overlay{Overlay::ProjectDetails{f.project("website")}}); });
    window(page, "Classify folder", [](Fixture& f) {
        f.state->setOverlay(Overlay{Overlay::ClassifyFolder{
            FolderCandidate{.path = "~/Documents/Clients/2024/very long folder name for the middle/Northwind"}}});
    });
    window(page, "Rename",
           [](Fixture& f) { f.state->setOverlay(Overlay{Overlay::Rename{f.project("2024-03-18 launch notes")}}); });
    window(page, "Icon picker for a project", [](Fixture& f) {
        f.state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::project(f.project("website"))}});
    });
}

const SceneRegistrar overlayScenes({
    {.name = "launcher-palette", .build = palettePage, .themes = {"system", "dark", "cobalt"}},
    {.name = "launcher-overlay-sheets", .build = sheetsPage, .themes = {"system", "dark", "cobalt"}},
});

}  // namespace
