// The launcher rebuilds its list on every keystroke. These measure one keystroke over a large
// collection beside the bare listing of the same folders, which is what listing every location
// afresh costs: once with the locations listed afresh at each keystroke (no folder watcher,
// "fresh") and once with their listings kept between keystrokes while watched ("kept"), as the
// app runs; and the relisting of every location that each summon brings. The collection has
// STACKYARD_BENCH_PROJECTS projects (10,000 unless set) in 20 locations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <malloc.h>
#include <string>

#include "FixtureTree.hpp"
#include "core/ConfigStore.hpp"
#include "core/Paths.hpp"
#include "platform/FakeBackgroundWork.hpp"
#include "platform/FakeFolderWatcher.hpp"
#include "state/AppState.hpp"
#include "state/FakeAppServices.hpp"

using namespace stackyard;

namespace {

const std::size_t projectCount = [] {
    const char* set = std::getenv("STACKYARD_BENCH_PROJECTS");
    return set ? std::strtoul(set, nullptr, 10) : 10000;
}();
constexpr std::size_t locationCount = 20;

// A home with 20 locations of 10,000 projects in all, a person's worth of recents and
// favourites, and a launcher state over it; made once, removed at exit.
class LauncherFixture {
public:
    LauncherFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stackyard-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        home_ = pattern;
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ + "/.local/share").c_str(), 1);
        locations_ = bench::writeTree(home_, projectCount, locationCount);

        ConfigStore store(home_ + "/.local/share/Stackyard");
        ConfigStore::ConfigFile config;
        for (std::size_t i = 0; i < locations_.size(); ++i)
            config.roots.push_back(RootConfig{.id = "root" + std::to_string(i),
                                              .name = "Root " + std::to_string(i),
                                              .icon = "folder",
                                              .colorID = "blue",
                                              .rootDir = abbreviatingTilde(locations_[i])});
        store.saveConfig(config);
        ConfigStore::RecentsFile recents;
        const auto names = bench::projectNames(projectCount);
        for (std::size_t i = 0; i < 50; ++i) {
            const std::string path = "~/root" + std::to_string(i % locationCount) + "/" + names[i];
            recents.recents.push_back(RecentEntry{.path = path, .projectName = names[i], .interactionCount = 1});
            recents.overrides[path] = ProjectOverride{.icon = "star"};
        }
        store.saveRecents(recents);
        store_ = std::make_unique<ConfigStore>(store);
        state_ = makeState(false);
        keptState_ = makeState(true);
    }
    // A launcher state over the home with its list built, its listings kept or not.
    std::unique_ptr<AppState> makeState(bool kept) {
        auto state = std::make_unique<AppState>(*store_, fakes_.services());
        if (kept) state->setFolderWatcher(&watcher_);
        state->rebuildItems(true);
        return state;
    }
    ~LauncherFixture() {
        state_.reset();
        keptState_.reset();
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    AppState& state(bool kept = false) { return kept ? *keptState_ : *state_; }
    const std::vector<std::string>& locations() const { return locations_; }

private:
    std::string home_;
    std::vector<std::string> locations_;
    std::unique_ptr<ConfigStore> store_;
    FakeAppServices fakes_;
    FakeFolderWatcher watcher_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<AppState> keptState_;
};

LauncherFixture& fixture() {
    static LauncherFixture f;
    return f;
}

// The floor: one listing of every location with the dates of every entry.
void BM_BareScanOfAllLocations(benchmark::State& state) {
    auto& f = fixture();
    const ProjectScanner scanner;
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& location : f.locations()) total += scanner.scan(location, std::string("root")).size();
        if (total != projectCount) state.SkipWithError("wrong folder count");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(projectCount));
}
BENCHMARK(BM_BareScanOfAllLocations)->Unit(benchmark::kMillisecond);

// One keystroke: the query changes, the list is rebuilt and ranked. Argument 0: locations
// listed afresh; 1: listings kept between keystrokes.
void RunKeystrokes(benchmark::State& state, const std::string& a, const std::string& b) {
    auto& s = fixture().state(state.range(0) != 0);
    bool flip = false;
    for (auto _ : state) {
        s.setQuery(flip ? a : b);
        flip = !flip;
        benchmark::DoNotOptimize(s.cachedItems().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(projectCount));
}

void BM_KeystrokeRankedSearch(benchmark::State& state) { RunKeystrokes(state, "api se", "api ser"); }
BENCHMARK(BM_KeystrokeRankedSearch)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_KeystrokeCommonLetter(benchmark::State& state) { RunKeystrokes(state, "a", "e"); }
BENCHMARK(BM_KeystrokeCommonLetter)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_KeystrokeSections(benchmark::State& state) { RunKeystrokes(state, "", " "); }
BENCHMARK(BM_KeystrokeSections)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A typed path: its parent is matched against every project of every location.
void BM_KeystrokeTypedPath(benchmark::State& state) { RunKeystrokes(state, "demo 12/", "demo 123/"); }
BENCHMARK(BM_KeystrokeTypedPath)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same keystroke and the bare scan taken in turns, so that a machine whose speed drifts
// (a shared one) moves both alike; "ratio" is the keystroke's time over the scan's.
void BM_KeystrokeOverBareScan(benchmark::State& state) {
    auto& f = fixture();
    auto& s = f.state(state.range(0) != 0);
    const ProjectScanner scanner;
    using Clock = std::chrono::steady_clock;
    Clock::duration scanTime{}, keystrokeTime{};
    bool flip = false;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::size_t total = 0;
        for (const auto& location : f.locations()) total += scanner.scan(location, std::string("root")).size();
        benchmark::DoNotOptimize(total);
        const auto scanned = Clock::now();
        s.setQuery(flip ? "api se" : "api ser");
        flip = !flip;
        benchmark::DoNotOptimize(s.cachedItems().data());
        const auto done = Clock::now();
        scanTime += scanned - start;
        keystrokeTime += done - scanned;
        state.SetIterationTime(std::chrono::duration<double>(done - scanned).count());
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["scan_ms"] = ms(scanTime);
    state.counters["keystroke_ms"] = ms(keystrokeTime);
    state.counters["ratio"] = ms(keystrokeTime) / ms(scanTime);
}
BENCHMARK(BM_KeystrokeOverBareScan)->ArgName("kept")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// What a summon reads again, from the reading of every location (on this thread) to the list
// rebuilt with the favourites, taken in turns with the bare scan of the same folders as above;
// "ratio" is the relisting's time over the scan's. Argument 0: nothing changed on disk, as at
// most summons; 1: every location's entries changed, so that every folder is listed afresh.
void BM_SummonRelistingOverBareScan(benchmark::State& state) {
    auto& f = fixture();
    auto& s = f.state(true);
    FakeBackgroundWork worker;
    s.setBackgroundWork(&worker);
    const ProjectScanner scanner;
    using Clock = std::chrono::steady_clock;
    Clock::duration scanTime{}, relistTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        std::size_t total = 0;
        for (const auto& location : f.locations()) total += scanner.scan(location, std::string("root")).size();
        benchmark::DoNotOptimize(total);
        if (state.range(0) != 0) s.retakeListings();
        const auto scanned = Clock::now();
        s.relistLocations();
        worker.runAll();
        benchmark::DoNotOptimize(s.cachedItems().data());
        const auto done = Clock::now();
        scanTime += scanned - start;
        relistTime += done - scanned;
        state.SetIterationTime(std::chrono::duration<double>(done - scanned).count());
    }
    s.setBackgroundWork(nullptr);
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["scan_ms"] = ms(scanTime);
    state.counters["relisting_ms"] = ms(relistTime);
    state.counters["ratio"] = ms(relistTime) / ms(scanTime);
}
BENCHMARK(BM_SummonRelistingOverBareScan)
    ->ArgName("changed")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The heap one launcher state holds once its list is built with its listings kept (the listings,
// the known projects and what is worked out from them, the rows), per project.
void BM_StateBytesPerProject(benchmark::State& state) {
    auto& f = fixture();
    double bytes = 0;
    for (auto _ : state) {
        const auto before = mallinfo2().uordblks;
        const auto s = f.makeState(true);
        s->setQuery("a");
        s->setQuery("");
        bytes = static_cast<double>(mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(s->cachedItems().data());
    }
    state.counters["bytes_per_project"] = bytes / static_cast<double>(projectCount);
}
BENCHMARK(BM_StateBytesPerProject)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
