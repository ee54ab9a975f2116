// Every list of a location's projects, every search across locations and every create starts
// with a scan of the location's folder; these measure one over a large location.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "FixtureTree.hpp"
#include "core/ProjectScanner.hpp"

using namespace stackyard;

namespace {

// A location of `count` project folders plus some loose files, made once per size and
// removed when the benchmark ends.
class ScanFixture {
public:
    explicit ScanFixture(std::size_t count) {
        std::string pattern = (std::filesystem::temp_directory_path() / "stackyard-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        location_ = bench::writeTree(root_, count, 1).front();
        for (int i = 0; i < 200; ++i) std::filesystem::create_directory(location_ + "/.hidden" + std::to_string(i));
        for (int i = 0; i < 200; ++i)
            std::fclose(std::fopen((location_ + "/file" + std::to_string(i) + ".txt").c_str(), "w"));
    }
    ~ScanFixture() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::string& location() const { return location_; }

private:
    std::string root_;
    std::string location_;
};

const ScanFixture& fixture(std::size_t count) {
    static std::map<std::size_t, std::unique_ptr<ScanFixture>> fixtures;
    auto& f = fixtures[count];
    if (!f) f = std::make_unique<ScanFixture>(count);
    return *f;
}

}  // namespace

static void BM_ScanLocation(benchmark::State& state) {
    const auto& location = fixture(static_cast<std::size_t>(state.range(0))).location();
    const ProjectScanner scanner;
    for (auto _ : state) {
        auto folders = scanner.scan(location, std::string("code"));
        if (folders.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("wrong folder count");
        benchmark::DoNotOptimize(folders.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanLocation)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
