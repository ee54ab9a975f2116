// The launcher panel's themed root: the summon-mode edge (rounded corners and the outline in
// the theme's border colour) and the pinned window without it, in the page's theme.
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

#include "Gallery.hpp"
#include "app/ThemedRoot.hpp"
#include "core/UIScale.hpp"
#include "launcher/LauncherRootView.hpp"
#include "platform/FakeSystemAppearance.hpp"
#include "state/AppState.hpp"
#include "state/FakeAppServices.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

struct PanelFixture {
    QTemporaryDir home;
    FakeAppServices fakes;
    FakeSystemAppearance appearance;
    std::unique_ptr<AppState> state;
    std::unique_ptr<StateBridge> bridge;

    PanelFixture(ThemePreference theme, bool systemDark) : appearance(systemDark) {
        const std::string root = home.path().toStdString();
        for (const char* folder :
             {"Code/website", "Code/api-server", "Code/2024-03-18 launch notes", "Code/design-system"})
            QDir().mkpath(home.filePath(folder));
        ConfigStore store(root + "/data");
        ConfigStore::ConfigFile config;
        config.roots = {RootConfig{
            .id = "code", .name = "Code Projects", .icon = "folder", .colorID = "teal", .rootDir = root + "/Code"}};
        config.theme = theme;
        store.saveConfig(config);
        const double scale = currentUIScale();
        state = std::make_unique<AppState>(store, fakes.services());
        setCurrentUIScale(scale);
        bridge = std::make_unique<StateBridge>(*state);
    }
};

std::vector<std::unique_ptr<PanelFixture>>& fixtures() {
    static std::vector<std::unique_ptr<PanelFixture>> all;
    return all;
}

// The panel's content at 720 × 480 points, drawn as a picture: the corners outside the
// outline come out clear.
QLabel* panel(const Page& page, bool summonMode, ThemePreference theme = ThemePreference::system) {
    auto& f = *fixtures().emplace_back(std::make_unique<PanelFixture>(theme, page.tokens().isDark));
    f.state->setSpotlight(summonMode);
    f.state->rebuildItems(true);
    auto* content = new LauncherRootView(*f.state, *f.bridge);
    ThemedRoot root(*f.state, *f.bridge, content);
    root.setAttribute(Qt::WA_TranslucentBackground, summonMode);
    root.resize(QSize(720, 480) * currentUIScale());
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QPixmap picture(root.size());
    picture.fill(Qt::transparent);
    root.render(&picture, {}, {}, QWidget::DrawChildren);
    auto* label = new QLabel;
    label->setPixmap(picture);
    return label;
}

void panelPage(Page& page) {
    page.row("Summon mode: corners of 16 and the outline")->addWidget(panel(page, true));
    page.row("Pinned mode: the window's frame surrounds it, no outline")->addWidget(panel(page, false));
    page.row("Sand chosen: its own light tokens on a light or dark desktop")
        ->addWidget(panel(page, true, ThemePreference::sand));
}

const SceneRegistrar launcherPanelScenes({
    {.name = "launcher-panel", .build = panelPage, .themes = {"system", "dark"}},
});

}  // namespace
