// The launcher panel's themed root in a real window: the summon-mode edge (rounded corners and
// the outline in the theme's border colour) without a compositor, and the pinned window
// without it.
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include "Gallery.hpp"
#include "GalleryFixture.hpp"
#include "core/UIScale.hpp"
#include "launcher/LauncherRootView.hpp"
#include "shell/ThemedRoot.hpp"
#include "state/AppState.hpp"
#include "theme/ThemeResolver.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

struct PanelFixture : GalleryFixture {
    PanelFixture() {
        makeFolders({"Code/website", "Code/api-server", "Code/2024-03-18 launch notes", "Code/design-system"});
        ConfigStore::ConfigFile config;
        config.roots = {RootConfig{
            .id = "code", .name = "Code Projects", .icon = "folder", .colorID = "teal", .rootDir = root() + "/Code"}};
        start(config);
    }
};

std::vector<std::unique_ptr<PanelFixture>>& fixtures() {
    static std::vector<std::unique_ptr<PanelFixture>> all;
    return all;
}

// The panel at 720 × 480 points as the desktop shows it without a compositor: in summon mode
// its window is shaped to the rounded outline, so the desktop shows in the corners.
QLabel* panel(bool summonMode) {
    auto& f = *fixtures().emplace_back(std::make_unique<PanelFixture>());
    f.state->setSpotlight(summonMode);
    f.state->rebuildItems(true);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setAttribute(Qt::WA_TranslucentBackground, summonMode);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ThemedRoot(*f.state, *f.bridge, new LauncherRootView(*f.state, *f.bridge)));
    window.resize(QSize(720, 480) * currentUIScale());
    return windowPicture(window);
}

void panelPage(Page& page) {
    page.row("Summon mode without a compositor: shaped to its corners of 16, the outline")->addWidget(panel(true));
    page.row("Pinned mode: the window's frame surrounds it, no outline")->addWidget(panel(false));
    // A theme of its own stands whatever the desktop's appearance.
    ThemeResolver& theme = *ThemeResolver::application();
    const ThemeInputs before = theme.inputs();
    theme.setTheme(ThemePreference::sand);
    page.row("Sand chosen: its own light tokens on any desktop")->addWidget(panel(true));
    theme.setTheme(before.theme);
}

const SceneRegistrar launcherPanelScenes({
    {.name = "launcher-panel", .build = panelPage, .themes = {"system", "dark"}},
});

}  // namespace
