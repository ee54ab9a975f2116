#pragma once
// A launcher state over a temporary home, with fakes for every platform service and helpers
// that build small folder trees and describe the list's rows as short texts.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/OpenerCatalog.hpp"
#include "state/AppState.hpp"
#include "state/FakeAppServices.hpp"
#include "support/FileTimes.hpp"
#include "support/TempDir.hpp"
#include "support/TestEnvironment.hpp"

namespace stackyard {
inline void PrintTo(StateField field, std::ostream* os) { *os << stateFieldName(field); }
}  // namespace stackyard

namespace stackyard::test {

inline RootConfig location(const std::string& id, const std::string& name, const std::string& rootDir) {
    return RootConfig{.id = id, .name = name, .icon = "folder", .colorID = "blue", .rootDir = rootDir};
}

inline ConnectiveApp opener(const std::string& id, const std::string& compactTitle = "") {
    return ConnectiveApp{.id = id,
                         .title = id + " app",
                         .compactTitle = compactTitle.empty() ? id : compactTitle,
                         .badge = "",
                         .launch = LaunchKind::app(),
                         .bundleID = "com.example." + id};
}

// One row as a short text: "hdr:Primary|Secondary", "create:name|preview|subtitle",
// "path-create:name|rootID|base|preview|subtitle|requiresSelection", "path-folder:~path|completion",
// "add:path", "proj:~path".
std::string describe(const ListItem& item);
std::vector<std::string> describe(const std::vector<ListItem>& items);

class StateTest : public ::testing::Test {
protected:
    TempHome home;
    ScopedTimeZone zone{"Europe/Berlin"};
    FakeAppServices fakes;
    ConfigStore::ConfigFile config;    // written by makeState()
    ConfigStore::RecentsFile recents;  // written by makeState()
    std::unique_ptr<AppState> state;

    // A folder under the home, made with its parents, with an optional modification time.
    std::string folder(const std::string& relative, const char* modified = nullptr) const {
        std::string p = home.dir().makeFolder(relative);
        if (modified) setModified(p, modified);
        return p;
    }
    std::string path(const std::string& relative) const { return home.dir() / relative; }
    std::string link(const std::string& relative, const std::string& target) const {
        std::string p = path(relative);
        EXPECT_EQ(::symlink(target.c_str(), p.c_str()), 0) << p;
        return p;
    }

    AppState& makeState() {
        ConfigStore store(home.dataFolder());
        store.saveConfig(config);
        store.saveRecents(recents);
        state = std::make_unique<AppState>(store, fakes.services());
        return *state;
    }
    // The rows after the launcher is first shown.
    std::vector<std::string> rows() {
        state->rebuildItems(true);
        return describe(state->cachedItems());
    }
    std::vector<std::string> rowsFor(const std::string& query) {
        state->setQuery(query);
        return describe(state->cachedItems());
    }
    // The project with this folder name among the known projects.
    ProjectFolder project(const std::string& absolutePath) {
        auto found = state->makeProjectFolder(absolutePath, std::nullopt);
        EXPECT_TRUE(found) << absolutePath;
        return found.value_or(ProjectFolder{});
    }
    void opened(const std::string& relative, const char* iso) {
        recents.recents.push_back(RecentEntry{
            .path = "~/" + relative, .projectName = relative, .lastOpenedAt = at(iso), .interactionCount = 1});
    }
    void favourite(const std::string& absolutePath, const std::string& icon = "star") {
        recents.overrides[absolutePath] = ProjectOverride{.icon = icon};
    }
    // config.json and recents.json as they are on disk, byte for byte.
    // The files as written, as text and decoded.
    std::string configPath() const { return ConfigStore(home.dataFolder()).configPath(); }
    std::string savedConfig() const { return readTextFile(configPath()); }
    std::string savedRecents() const { return readTextFile(ConfigStore(home.dataFolder()).recentsPath()); }
    ConfigStore::ConfigFile storedConfig() const { return ConfigStore::decodeConfig(savedConfig()); }
    ConfigStore::RecentsFile storedRecents() const { return ConfigStore::decodeRecents(savedRecents()); }
    // Removes config.json, so that whether an operation wrote it can be seen afterwards.
    void forgetConfigFile() const { ::unlink(configPath().c_str()); }
    bool configWritten() const { return ProjectScanner::exists(configPath()); }
    // The toast on show as "ok:message" or "error:message"; "" without one.
    std::string toast() const {
        const auto& feedback = state->feedback();
        if (!feedback) return "";
        return (feedback->kind == Feedback::Kind::success ? "ok:" : "error:") + feedback->message;
    }
    void clearToast() { fakes.scheduler.advance(AppState::feedbackDuration); }
};

}  // namespace stackyard::test
