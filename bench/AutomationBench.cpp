// The command line and the MCP server list and search every project on each call, reading the
// configuration afresh; one service answering many calls (the MCP server) reads again only the
// dates of a location whose entries are unchanged. These measure that over a person with a large
// collection (STACKYARD_BENCH_PROJECTS projects, 5,000 unless set) spread over three locations,
// with recents and overrides to match.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FixtureTree.hpp"
#include "automation/AutomationService.hpp"
#include "core/ConfigStore.hpp"

using namespace stackyard;

namespace {

const std::size_t projectCount = [] {
    const char* set = std::getenv("STACKYARD_BENCH_PROJECTS");
    return set ? std::strtoul(set, nullptr, 10) : 5000;
}();

// A home with three locations of projects and a configuration pointing at them, made once and
// removed at exit. HOME and XDG_DATA_HOME point into it for the whole run.
class AutomationFixture {
public:
    AutomationFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stackyard-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        home_ = pattern;
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ + "/.local/share").c_str(), 1);
        const auto locations = bench::writeTree(home_, projectCount, 3);
        store_ = std::make_unique<ConfigStore>(home_ + "/.local/share/Stackyard");

        ConfigStore::ConfigFile config;
        for (std::size_t i = 0; i < locations.size(); ++i)
            config.roots.push_back(RootConfig{.id = "root" + std::to_string(i),
                                              .name = "Root " + std::to_string(i),
                                              .icon = "folder",
                                              .colorID = "blue",
                                              .rootDir = locations[i]});
        store_->saveConfig(config);

        // A person's worth of recents and favourites, some of them by "~/" path.
        ConfigStore::RecentsFile recents;
        const auto names = bench::projectNames(projectCount);
        for (std::size_t i = 0; i < 50; ++i) {
            const std::string path = "~/root" + std::to_string(i % 3) + "/" + names[i];
            recents.recents.push_back(RecentEntry{.path = path, .projectName = names[i]});
            recents.overrides[path] = ProjectOverride{.icon = "star"};
        }
        store_->saveRecents(recents);
        service_ = std::make_unique<AutomationService>(*store_);
    }
    ~AutomationFixture() {
        service_.reset();
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    AutomationService& service() { return *service_; }

private:
    std::string home_;
    std::unique_ptr<ConfigStore> store_;
    std::unique_ptr<AutomationService> service_;
};

AutomationService& service() {
    static AutomationFixture fixture;
    return fixture.service();
}

void BM_ListAllProjects(benchmark::State& state) {
    auto& s = service();
    for (auto _ : state) benchmark::DoNotOptimize(s.listProjects(std::nullopt, 50));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(projectCount));
}
BENCHMARK(BM_ListAllProjects)->Unit(benchmark::kMillisecond);

void BM_ListOneLocation(benchmark::State& state) {
    auto& s = service();
    for (auto _ : state) benchmark::DoNotOptimize(s.listProjects("root1"));
}
BENCHMARK(BM_ListOneLocation)->Unit(benchmark::kMillisecond);

void BM_SearchAllProjects(benchmark::State& state) {
    auto& s = service();
    for (auto _ : state) benchmark::DoNotOptimize(s.searchProjects("api ser", std::nullopt, false, 25));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(projectCount));
}
BENCHMARK(BM_SearchAllProjects)->Unit(benchmark::kMillisecond);

void BM_SearchCommonWord(benchmark::State& state) {
    auto& s = service();
    for (auto _ : state) benchmark::DoNotOptimize(s.searchProjects("a", std::nullopt, false, 25));
}
BENCHMARK(BM_SearchCommonWord)->Unit(benchmark::kMillisecond);

// A query megabytes long (an agent's mistake, or a hostile one) costs its length once, not once
// per project.
void BM_SearchLongQuery(benchmark::State& state) {
    auto& s = service();
    std::string query;
    while (query.size() < (4u << 20)) query += "launch plan api ";
    for (auto _ : state) benchmark::DoNotOptimize(s.searchProjects(query, std::nullopt, false, 25));
}
BENCHMARK(BM_SearchLongQuery)->Unit(benchmark::kMillisecond);

void BM_ResolveProjectByName(benchmark::State& state) {
    auto& s = service();
    const std::string name = bench::projectNames(8)[7];
    for (auto _ : state) {
        const auto config = s.loadConfiguration();
        benchmark::DoNotOptimize(s.resolveProject(name, std::nullopt, config, s.readRecentsFile()));
    }
}
BENCHMARK(BM_ResolveProjectByName)->Unit(benchmark::kMillisecond);

}  // namespace
