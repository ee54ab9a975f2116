// Searching and sorting run on every keystroke in the launcher and on every search command;
// these measure them over a person's worth of projects.
#include <benchmark/benchmark.h>

#include "FixtureTree.hpp"
#include "core/SearchRules.hpp"

using namespace stackyard;

static void BM_MatchTierAll(benchmark::State& state) {
    const auto projects = bench::projectFolders(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Built inside the timed loop, so each pass pays once for preparing the query and then
        // matches it against every project, as one search would.
        const SearchQuery query("laun pl");
        int matches = 0;
        // Counts the projects whose tier is anything but `contains`; the sum gives the loop a
        // result that DoNotOptimize can keep alive.
        for (const auto& p : projects) matches += matchTier(query, p.folderName) != MatchTier::contains;
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MatchTierAll)->Arg(1000)->Arg(5000);

static void BM_SortByRelevance(benchmark::State& state) {
    const auto projects = bench::projectFolders(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Sorting works in place, so each pass needs a fresh copy; without it, later passes would
        // sort an already sorted list. The copy's cost is part of the measured time.
        auto copy = projects;
        sortProjectsByRelevance(copy, "api", {}, {});
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_SortByRelevance)->Arg(1000)->Arg(5000);

static void BM_SortByName(benchmark::State& state) {
    const auto projects = bench::projectFolders(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto copy = projects;
        sortProjectsByName(copy);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_SortByName)->Arg(5000);

static void BM_SortByDate(benchmark::State& state) {
    const auto projects = bench::projectFolders(static_cast<std::size_t>(state.range(0)));
    // The input's dates already descend by one minute per project, so this times an ordered list,
    // not a shuffled one.
    for (auto _ : state) {
        auto copy = projects;
        sortProjectsByDate(copy);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_SortByDate)->Arg(5000);

// Expands to main(), so the program this is linked into can't define another.
BENCHMARK_MAIN();
