// Every mailbox request first finds the folder it names among the projects the launcher
// knows; this measures that road over a large collection with a request that changes nothing
// (a rename to the folder's own name), so no file write blurs the figure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FixtureTree.hpp"
#include "core/ConfigStore.hpp"
#include "core/Paths.hpp"
#include "shell/AutomationBridge.hpp"
#include "shell/FakeMailboxWatcher.hpp"
#include "state/AppState.hpp"
#include "state/FakeAppServices.hpp"

using namespace stackyard;

namespace {

constexpr std::size_t projectCount = 10000;
constexpr std::size_t locationCount = 20;

// A home with 20 locations of 10,000 projects in all and a bridge over its launcher state;
// made once, removed at exit.
class BridgeFixture {
public:
    BridgeFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stackyard-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        home_ = pattern;
        setenv("HOME", home_.c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ + "/.local/share").c_str(), 1);
        const auto locations = bench::writeTree(home_, projectCount, locationCount);
        ConfigStore store(home_ + "/.local/share/Stackyard");
        ConfigStore::ConfigFile config;
        for (std::size_t i = 0; i < locations.size(); ++i)
            config.roots.push_back(RootConfig{.id = "root" + std::to_string(i),
                                              .name = "Root " + std::to_string(i),
                                              .icon = "folder",
                                              .colorID = "blue",
                                              .rootDir = abbreviatingTilde(locations[i])});
        store.saveConfig(config);
        state_ = std::make_unique<AppState>(store, fakes_.services());
        bridge_ = std::make_unique<AutomationBridge>(*state_, watcher_);
        const auto projects = ProjectScanner().scan(locations.back(), std::nullopt);
        if (projects.empty()) std::abort();
        target_ = projects[projects.size() / 2];
    }
    ~BridgeFixture() {
        bridge_.reset();
        state_.reset();
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    AutomationBridge& bridge() { return *bridge_; }
    const ProjectFolder& target() const { return target_; }

private:
    std::string home_;
    FakeAppServices fakes_;
    FakeMailboxWatcher watcher_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<AutomationBridge> bridge_;
    ProjectFolder target_;
};

BridgeFixture& fixture() {
    static BridgeFixture f;
    return f;
}

void BM_BridgeRequestFindsItsFolder(benchmark::State& state) {
    auto& f = fixture();
    const Automation::ActionRequest request{.kind = Automation::ActionRequest::Kind::rename,
                                            .path = f.target().absolutePath,
                                            .newName = f.target().folderName};
    for (auto _ : state) {
        bool unchanged = false;
        f.bridge().performRequest(request, [&](AutomationBridge::Outcome outcome) {
            const auto* report = std::get_if<Automation::ActionReport>(&outcome);
            unchanged = report && report->status == "unchanged";
        });
        if (!unchanged) state.SkipWithError("the request was not answered unchanged");
    }
}
BENCHMARK(BM_BridgeRequestFindsItsFolder)->Unit(benchmark::kMillisecond);

}  // namespace
