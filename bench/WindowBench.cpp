// From a key event in the launcher's search field to the end of the window's paint of the
// visible rows, offscreen with the real delegate, at STACKYARD_BENCH_PROJECTS projects (10,000
// unless set) in 20 locations with a full recents list and its favourites, the listings kept
// between keystrokes as the app keeps them; beside one bare scan of every location. Five keys:
// a ranked query, one common letter, back to the empty query (each time after a summon's
// relisting was taken in, as when a person deletes a letter typed after a summon), Down in the
// full list, and one common letter as the first key after a summon, timed as the person waits
// for it at worst: it arrives as the summon's relisting, read on the app's worker thread, is to
// be taken in, and its paint comes after that taking in.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "FixtureTree.hpp"
#include "core/ConfigStore.hpp"
#include "core/Paths.hpp"
#include "core/ProjectScanner.hpp"
#include "launcher/LauncherListView.hpp"
#include "launcher/LauncherRootView.hpp"
#include "launcher/SearchField.hpp"
#include "platform/FakeFolderWatcher.hpp"
#include "platform/qt/QtBackgroundWork.hpp"
#include "state/AppState.hpp"
#include "state/FakeAppServices.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;

namespace {

const std::size_t projectCount = [] {
    const char* set = std::getenv("STACKYARD_BENCH_PROJECTS");
    return set ? std::strtoul(set, nullptr, 10) : 10000;
}();
constexpr std::size_t locationCount = 20;

// The app's worker, telling when a reading has ended (before its result is taken in).
class WatchedWork : public BackgroundWork {
public:
    TaskHandle run(std::function<void()> work, std::function<void()> done) override {
        return worker_.run(
            [this, work = std::move(work)] {
                work();
                ++finished_;
            },
            std::move(done));
    }
    int finished() const { return finished_; }

private:
    QtBackgroundWork worker_;
    std::atomic<int> finished_ = 0;
};

// Counts the paints of the widget it watches.
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

class WindowFixture {
public:
    WindowFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stackyard-window-bench-XXXXXX").string();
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
        store.saveRecents(bench::fullRecents(locations_, projectCount));
        state_ = std::make_unique<AppState>(store, fakes_.services());
        state_->setFolderWatcher(&watcher_);
        state_->setBackgroundWork(&worker_);
        state_->rebuildItems(true);
        bridge_ = std::make_unique<StateBridge>(*state_);
        view_ = std::make_unique<LauncherRootView>(*state_, *bridge_);
        view_->resize(720, 480);
        view_->show();
        view_->listView()->viewport()->installEventFilter(&listPaints_);
        QApplication::processEvents();
    }
    ~WindowFixture() {
        view_.reset();
        bridge_.reset();
        state_.reset();
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    // One key into the search field, the state's update delivered, the window painted: by its
    // own paint, as the app paints it, which the list's rows must be part of.
    void keystroke(int key, const QString& text) {
        const int before = listPaints_.count;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(view_->searchField(), &press);
        QApplication::processEvents();
        if (listPaints_.count == before) std::abort();
    }
    // The selection moved by `delta`, as Down and Up move it, and the window painted.
    void arrow(int delta) {
        const int before = listPaints_.count;
        state_->moveSelection(delta);
        // The state's change reaches the list on a posted event, which posts the paint in turn.
        for (int turn = 0; turn < 10 && listPaints_.count == before; ++turn) QApplication::processEvents();
        if (listPaints_.count == before) std::abort();
    }
    void setText(const QString& text) {
        view_->searchField()->setText(text);
        state_->setQuery(text.toStdString());
        QApplication::processEvents();
    }
    // What a summon does before the first key: every location is read again, away from the
    // keys, as the app reads them; returns once the reading has ended, its result not taken in.
    void summonAndRead() {
        const int before = worker_.finished();
        state_->relistLocations();
        QApplication::processEvents();
        while (worker_.finished() == before) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The summon's relisting, in, before the next one.
    void settleRelisting() {
        while (state_->relistingLocations()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const std::vector<std::string>& locations() const { return locations_; }

private:
    std::string home_;
    std::vector<std::string> locations_;
    FakeAppServices fakes_;
    FakeFolderWatcher watcher_;
    WatchedWork worker_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<StateBridge> bridge_;
    std::unique_ptr<LauncherRootView> view_;
    PaintCounter listPaints_;
};

// Made at the first benchmark and ended in main, while the application still runs.
std::unique_ptr<WindowFixture> theFixture;

WindowFixture& fixture() {
    if (!theFixture) theFixture = std::make_unique<WindowFixture>();
    return *theFixture;
}

using Clock = std::chrono::steady_clock;

// Whether a summon comes before each timed key, untimed: none; its reading ended but not taken
// in, so that the key's paint waits for the reading to be taken in, as a key typed at that
// moment does; or taken in before the untimed key that leads to the timed one, as it is by the
// time a person types a few hundred milliseconds after the summon.
enum class Summon { none, readingPending, takenIn };

// Times `forward` (from `from`) and undoes it untimed with `back`, with one bare scan beside,
// each time after a summon as `summon` says.
void RunKeystroke(benchmark::State& state, const QString& from, int key, const QString& text, int backKey,
                  const QString& backText, Summon summon = Summon::none) {
    auto& f = fixture();
    f.setText(from);
    const ProjectScanner scanner;
    Clock::duration scanTime{}, keyTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        std::size_t total = 0;
        for (const auto& location : f.locations()) total += scanner.scan(location, std::string("root")).size();
        benchmark::DoNotOptimize(total);
        const auto scanEnd = Clock::now();
        if (summon == Summon::readingPending) f.summonAndRead();
        // In the app, by the time a person types after a summon, the allocator has given the
        // memory the relisting freed (listings, tables, rows) back to the system: what the key
        // allocates comes as fresh pages, each a page fault, as it does here after the trim.
        if (summon == Summon::takenIn) malloc_trim(0);
        const auto scanned = Clock::now();
        f.keystroke(key, text);
        const auto painted = Clock::now();
        if (summon == Summon::takenIn) {
            f.summonAndRead();
            f.settleRelisting();
        }
        f.keystroke(backKey, backText);
        if (summon == Summon::readingPending) f.settleRelisting();
        scanTime += scanEnd - start;
        keyTime += painted - scanned;
        state.SetIterationTime(std::chrono::duration<double>(painted - scanned).count());
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["scan_ms"] = ms(scanTime);
    state.counters["keystroke_to_paint_ms"] = ms(keyTime);
}

void BM_WindowRankedQuery(benchmark::State& state) {
    RunKeystroke(state, "api se", Qt::Key_R, "r", Qt::Key_Backspace, {});
}
BENCHMARK(BM_WindowRankedQuery)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowCommonLetter(benchmark::State& state) { RunKeystroke(state, "", Qt::Key_A, "a", Qt::Key_Backspace, {}); }
BENCHMARK(BM_WindowCommonLetter)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowEmptyQuery(benchmark::State& state) {
    RunKeystroke(state, "a", Qt::Key_Backspace, {}, Qt::Key_A, "a", Summon::takenIn);
}
BENCHMARK(BM_WindowEmptyQuery)->UseManualTime()->Unit(benchmark::kMillisecond);

// Down from the first row of the full list (sections, every project) and Up back, untimed.
void BM_WindowDown(benchmark::State& state) {
    auto& f = fixture();
    f.setText("");
    const ProjectScanner scanner;
    Clock::duration scanTime{}, keyTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        std::size_t total = 0;
        for (const auto& location : f.locations()) total += scanner.scan(location, std::string("root")).size();
        benchmark::DoNotOptimize(total);
        const auto scanned = Clock::now();
        f.arrow(1);
        const auto painted = Clock::now();
        f.arrow(-1);
        scanTime += scanned - start;
        keyTime += painted - scanned;
        state.SetIterationTime(std::chrono::duration<double>(painted - scanned).count());
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["scan_ms"] = ms(scanTime);
    state.counters["keystroke_to_paint_ms"] = ms(keyTime);
}
BENCHMARK(BM_WindowDown)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowLetterAfterSummon(benchmark::State& state) {
    RunKeystroke(state, "", Qt::Key_A, "a", Qt::Key_Backspace, {}, Summon::readingPending);
}
BENCHMARK(BM_WindowLetterAfterSummon)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    theFixture.reset();
    benchmark::Shutdown();
    return 0;
}
