// The scope menu ("All locations" and every location, each with its "Manage" row) from the
// press on the scope's title to the menu painted in the panel, offscreen, with 300 locations
// whose names are as long as a view shows (120 characters of up to 32 code points each): plain names beside
// the costliest shaping there is, Tibetan stacks, combining runs and families of joined emoji.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/ConfigStore.hpp"
#include "core/Unicode.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "launcher/LauncherNavigationBar.hpp"
#include "state/AppState.hpp"
#include "state/FakeAppServices.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;

namespace {

constexpr int locationCount = 300;
constexpr int charactersPerName = 120;

enum class NameKind { plain, tibetanStacks, combiningRuns, joinerFamilies };

// One character of the kind, as many code points as a view keeps of one (32).
std::string heavyCharacter(NameKind kind, int index) {
    std::string out;
    switch (kind) {
        case NameKind::plain: out += static_cast<char>('a' + index % 26); break;
        case NameKind::tibetanStacks:
            unicode::appendUtf8(out, 0x0F40 + index % 20);
            for (int i = 0; i < 31; ++i) unicode::appendUtf8(out, 0x0F90 + (index + i) % 40);
            break;
        case NameKind::combiningRuns:
            out += static_cast<char>('a' + index % 26);
            for (int i = 0; i < 31; ++i) unicode::appendUtf8(out, 0x0300 + (index + i) % 0x70);
            break;
        case NameKind::joinerFamilies:
            for (int i = 0; i < 16; ++i) {
                if (i > 0) unicode::appendUtf8(out, 0x200D);
                unicode::appendUtf8(out, 0x1F468 + (index + i) % 4);
            }
            break;
    }
    return out;
}

std::string heavyName(NameKind kind, int location) {
    std::string name = std::to_string(location) + " ";
    for (int i = 0; i < charactersPerName; ++i) name += heavyCharacter(kind, location + i);
    return name;
}

class MenuFixture {
public:
    explicit MenuFixture(NameKind kind) {
        std::string pattern = (std::filesystem::temp_directory_path() / "stackyard-menu-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        home_ = pattern;
        ConfigStore store(home_ + "/Stackyard");
        ConfigStore::ConfigFile config;
        for (int i = 0; i < locationCount; ++i)
            config.roots.push_back(RootConfig{.id = "root" + std::to_string(i),
                                              .name = heavyName(kind, i),
                                              .icon = "folder",
                                              .colorID = "blue",
                                              .rootDir = home_});
        store.saveConfig(config);
        state_ = std::make_unique<AppState>(store, fakes_.services());
        bridge_ = std::make_unique<StateBridge>(*state_);
        panel_ = std::make_unique<QWidget>();
        panel_->resize(720, 560);
        auto* bar = new LauncherNavigationBar(*state_, panel_.get());
        bar->resize(720, 40);
        bar->setMenuHost(new ContextMenuHost(*state_, *bridge_, panel_.get()));
        bar_ = bar;
        panel_->show();
        QApplication::processEvents();
    }
    ~MenuFixture() {
        panel_.reset();
        bridge_.reset();
        state_.reset();
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    // The press, and the menu laid out and painted as it pops up.
    void openMenu() {
        bar_->pressAccessiblePart(0);
        DesignedMenuView* menu = bar_->scopeMenu();
        if (!menu) std::abort();
        QApplication::processEvents();
        menu->grab();
    }
    void closeMenu() {
        // Escape, as the menu's keys have it: a click beside the card does the same.
        if (auto* host = panel_->findChild<ContextMenuHost*>()) host->closeControlMenu();
        QApplication::processEvents();
    }

private:
    std::string home_;
    FakeAppServices fakes_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<StateBridge> bridge_;
    std::unique_ptr<QWidget> panel_;
    LauncherNavigationBar* bar_ = nullptr;
};

using Clock = std::chrono::steady_clock;

void BM_ScopeMenuOf300Names(benchmark::State& state) {
    MenuFixture fixture(static_cast<NameKind>(state.range(0)));
    for (auto _ : state) {
        const auto start = Clock::now();
        fixture.openMenu();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        fixture.closeMenu();
    }
}
BENCHMARK(BM_ScopeMenuOf300Names)
    ->ArgName("plain0_tibetan1_combining2_joiners3")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
